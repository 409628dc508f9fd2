#pragma once

#include "compat/d3d8/ISurface.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/ResourceLink.h"

#include <vector>

namespace d3d8
{

// The device-independent half of a texture: the system copy made at the first lock, its locking,
// whole writes and the one surface. Devices derive, upload in OnUnlocked and OnWritten, and fill a
// new system copy with what the card holds in ReadInto.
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
    Result Write(const void* pixels, uint32_t pitch) override;

    uint32_t Width() const { return m_width; }
    uint32_t Height() const { return m_height; }
    Format GetFormat() const { return m_format; }
    uint32_t Pitch() const;
    // The system copy; empty until the first lock.
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    size_t ByteSize() const;
    bool IsLocked() const { return m_locked; }

protected:
    // Lock and unlock of level 0, through the texture or through its surface.
    virtual Result LockLevel(LockedRect& locked, const Rect* rect, Lock flags, bool viaSurface);
    virtual Result UnlockLevel();
    // After an unlock that may have changed the pixels.
    virtual void OnUnlocked() {}
    // After a whole write that made no system copy: rows top first, pitch bytes apart.
    virtual void OnWritten(const uint8_t* pixels, uint32_t pitch) = 0;
    // Fills a new system copy of ByteSize() bytes (rows of Pitch()) with the texture's pixels.
    virtual void ReadInto(uint8_t* copy) = 0;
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
