#pragma once

#include <cstdint>

namespace math
{
struct Color;
}

namespace render
{

// A picture in video memory, made only by the renderer and shared through core::ptr. A texture
// made from an image file is padded to a power-of-two square; the scales say how much of it the
// image covers, so callers address the image from 0 to 1.
class ITexture
{
public:
    virtual ~ITexture() = default;

    // Bytes per pixel times height times width.
    virtual int GetByteSize() { return 0; }
    virtual int GetWidth() { return 0; }
    virtual int GetHeight() { return 0; }
    virtual int GetDepth() { return 0; }
    virtual float GetScaleU() = 0;
    virtual float GetScaleV() = 0;

    // Pixel access works only between Lock and Unlock; outside it, reads give 0 and writes do
    // nothing, as do coordinates outside the texture.
    virtual void Lock(bool readOnly) = 0;
    virtual void Unlock() = 0;
    // The pixel's raw bytes as a little-endian value (upper bytes 0 for 16-bit textures).
    virtual uint32_t GetPixel(int x, int y) = 0;
    // The colour packed as A8R8G8B8, cut to the texture's bytes per pixel.
    virtual void SetPixel(int x, int y, const math::Color& color) = 0;
    virtual void SetPixelValue(int x, int y, uint32_t value) = 0;
    // Every pixel, including the padding at the end of each row.
    virtual void Fill(const math::Color& color) = 0;
};

} // namespace render
