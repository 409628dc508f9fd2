#pragma once

#include "compat/d3d8/ISurface.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/ResourceLink.h"

#include <vector>

namespace d3d8
{

// The device-independent half of a texture: the zero-filled pixel shadow, its locking and its one
// surface. Devices derive and upload in OnUnlocked.
class TextureBase : public ITexture
{
public:
    TextureBase(ResourceLinkPtr link, uint32_t width, uint32_t height, Format format, Usage usage,
                Pool pool);
    ~TextureBase() override;
    TextureBase(const TextureBase&) = delete;
    TextureBase& operator=(const TextureBase&) = delete;

    uint32_t GetLevelCount() const override { return 1; }
    Result GetLevelDesc(uint32_t level, SurfaceDesc& desc) const override;
    Result LockRect(uint32_t level, LockedRect& locked, const Rect* rect, Lock flags) override;
    Result UnlockRect(uint32_t level) override;
    ISurface* GetSurfaceLevel(uint32_t level) override;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    uint32_t Pitch() const;
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    bool IsLocked() const { return m_locked; }

protected:
    // Lock and unlock of level 0, through the texture or through its surface.
    virtual Result LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool viaSurface);
    virtual Result UnlockLevel();
    // After an unlock that may have changed the pixels.
    virtual void OnUnlocked() {}
    ResourceOwner* Owner() const { return m_link->owner; }

private:
    class Level : public ISurface
    {
    public:
        explicit Level(TextureBase& texture) : m_texture(texture) {}
        Result GetDesc(SurfaceDesc& desc) const override { return m_texture.GetLevelDesc(0, desc); }
        Result LockRect(LockedRect& locked, const Rect* rect, Lock flags) override
        {
            return m_texture.LockLevel(locked, rect, flags, true);
        }
        Result UnlockRect() override { return m_texture.UnlockLevel(); }

    private:
        TextureBase& m_texture;
    };

    ResourceLinkPtr m_link;
    uint32_t m_width;
    uint32_t m_height;
    Format m_format;
    Usage m_usage;
    Pool m_pool;
    std::vector<uint8_t> m_pixels;
    bool m_locked = false;
    bool m_lockedReadOnly = false;
    Level m_level;
};

} // namespace d3d8
