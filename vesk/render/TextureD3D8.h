#pragma once

#include "compat/d3d8/Types.h"
#include "vesk/render/ITexture.h"

#include <memory>

namespace d3d8
{
class ITexture;
}

namespace render
{

// A texture of one level in the managed pool, so a device reset keeps it. Without a device
// texture (creation failed) it still answers its size; locking then does nothing.
class TextureD3D8 final : public ITexture
{
public:
    explicit TextureD3D8(int bytesPerPixel = 4);
    ~TextureD3D8() override;
    TextureD3D8(const TextureD3D8&) = delete;
    TextureD3D8& operator=(const TextureD3D8&) = delete;

    int GetByteSize() override { return m_bytesPerPixel * GetHeight() * GetWidth(); }
    int GetWidth() override { return static_cast<int>(m_info.width); }
    int GetHeight() override { return static_cast<int>(m_info.height); }
    int GetDepth() override { return static_cast<int>(m_info.depth); }
    float GetScaleU() override { return m_scaleU; }
    float GetScaleV() override { return m_scaleV; }
    void Lock(bool readOnly) override;
    void Unlock() override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, const math::Color& color) override;
    void SetPixelValue(int x, int y, uint32_t value) override;
    void Fill(const math::Color& color) override;
    // Copies length bytes to the start of a row; only while locked, never past the row's pitch.
    void CopyRow(int row, const void* source, int length);

    d3d8::ITexture* GetD3DTexture() const { return m_texture.get(); }
    void SetD3DTexture(std::unique_ptr<d3d8::ITexture> texture);
    // What the image file held; for a padded square or an empty texture only its own size.
    d3d8::ImageInfo& Info() { return m_info; }
    void SetScale(float u, float v);
    bool IsLocked() const { return m_locked; }
    int GetBytesPerPixel() const { return m_bytesPerPixel; }

private:
    uint8_t* PixelAddress(int x, int y) const;

    std::unique_ptr<d3d8::ITexture> m_texture;
    d3d8::ImageInfo m_info;
    d3d8::LockedRect m_lockedRect;
    // The size of the locked level: pixel access never leaves it.
    int m_lockedWidth = 0;
    int m_lockedHeight = 0;
    bool m_locked = false;
    float m_scaleU = 1.0f;
    float m_scaleV = 1.0f;
    int m_bytesPerPixel;
};

} // namespace render
