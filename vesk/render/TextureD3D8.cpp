/*
 * Keeps a device texture with CPU access to its top level. Lock maps level 0 and records its size.
 * Pixel reads, writes, fills and row copies work only between Lock and Unlock, and are clipped to
 * that size. Unlock releases the mapping and also runs on replacing the device texture and on
 * destruction. Each pixel is m_bytesPerPixel bytes, low byte of the value first, using at most
 * four bytes of a value.
 */
#include "vesk/render/TextureD3D8.h"

#include "compat/d3d8/ITexture.h"
#include "vesk/core/Log.h"
#include "vesk/math/Color.h"

#include <cstring>

namespace render
{

TextureD3D8::TextureD3D8(int bytesPerPixel) : m_bytesPerPixel(bytesPerPixel)
{
    // Depth and mip levels stay zero until the loader fills them through Info().
    m_info.depth = 0;
    m_info.mipLevels = 0;
}

TextureD3D8::~TextureD3D8()
{
    Unlock();
}

void TextureD3D8::SetD3DTexture(std::unique_ptr<d3d8::ITexture> texture)
{
    Unlock();
    m_texture = std::move(texture);
}

void TextureD3D8::SetScale(float u, float v)
{
    m_scaleU = u;
    m_scaleV = v;
}

void TextureD3D8::Lock(bool readOnly)
{
    // A second lock would fail on the device and lose the first.
    if (!m_texture || m_locked)
        return;
    // A read-only lock leaves contents untouched; a writable one asks the device to discard the
    // old contents.
    const d3d8::Lock flags = readOnly ? d3d8::Lock::ReadOnly : d3d8::Lock::Discard;
    d3d8::SurfaceDesc desc;
    if (!d3d8::Succeeded(m_texture->GetLevelDesc(0, desc)) ||
        !d3d8::Succeeded(m_texture->LockRect(0, m_lockedRect, nullptr, flags)))
    {
        core::Log::Get().Write("Can't lock texture");
        return;
    }
    // A lock that succeeds without memory is undone, so m_locked never stands for memory that
    // cannot be used.
    if (!m_lockedRect.bits)
    {
        m_texture->UnlockRect(0);
        core::Log::Get().Write("Can't lock texture");
        return;
    }
    m_lockedWidth = static_cast<int>(desc.width);
    m_lockedHeight = static_cast<int>(desc.height);
    m_locked = true;
}

void TextureD3D8::Unlock()
{
    if (!m_locked)
        return;
    m_texture->UnlockRect(0);
    m_locked = false;
}

uint8_t* TextureD3D8::PixelAddress(int x, int y) const
{
    if (!m_locked || x < 0 || y < 0 || x >= m_lockedWidth || y >= m_lockedHeight)
        return nullptr;
    // Each row starts pitch bytes after the last: with pitch 256 and 4 bytes per pixel, (3, 2)
    // lies at 2 × 256 + 3 × 4 = 524.
    return static_cast<uint8_t*>(m_lockedRect.bits) +
           static_cast<ptrdiff_t>(y) * m_lockedRect.pitch +
           static_cast<ptrdiff_t>(x) * m_bytesPerPixel;
}

uint32_t TextureD3D8::GetPixel(int x, int y)
{
    const uint8_t* pixel = PixelAddress(x, y);
    if (!pixel)
        return 0;
    uint32_t value = 0;
    // With 2 bytes per pixel only the low 16 bits are read: bytes 0x34, 0x12 give 0x1234.
    for (int i = 0; i < m_bytesPerPixel && i < 4; ++i)
        value |= static_cast<uint32_t>(pixel[i]) << (8 * i);
    return value;
}

void TextureD3D8::SetPixel(int x, int y, const math::Color& color)
{
    SetPixelValue(x, y, color.ToArgb());
}

void TextureD3D8::SetPixelValue(int x, int y, uint32_t value)
{
    uint8_t* pixel = PixelAddress(x, y);
    if (!pixel)
        return;
    for (int i = 0; i < m_bytesPerPixel && i < 4; ++i)
        pixel[i] = static_cast<uint8_t>(value >> (8 * i));
}

void TextureD3D8::Fill(const math::Color& color)
{
    if (!m_locked || m_lockedRect.pitch <= 0)
        return;
    const uint32_t value = color.ToArgb();
    uint8_t* bits = static_cast<uint8_t*>(m_lockedRect.bits);
    // The whole of every row, the bytes past the image width included.
    const size_t total =
        static_cast<size_t>(m_lockedRect.pitch) * static_cast<size_t>(m_lockedHeight);
    const size_t step = static_cast<size_t>(m_bytesPerPixel);
    // With pitch 16, height 2 and 4 bytes per pixel, total is 32 and eight pixels are written at
    // offsets 0 to 28.
    for (size_t offset = 0; offset + step <= total; offset += step)
        for (size_t i = 0; i < step && i < 4; ++i)
            bits[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void TextureD3D8::CopyRow(int row, const void* source, int length)
{
    // Capping length at the pitch keeps the copy inside its own row's bytes.
    if (!m_locked || row < 0 || row >= m_lockedHeight || length <= 0 || length > m_lockedRect.pitch)
        return;
    std::memcpy(static_cast<uint8_t*>(m_lockedRect.bits) +
                    static_cast<ptrdiff_t>(row) * m_lockedRect.pitch,
                source, static_cast<size_t>(length));
}

} // namespace render
