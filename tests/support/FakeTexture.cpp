/*
 * Keeps pixels as packed 32-bit values in a row-major vector. Lock and Unlock only flip a flag and
 * count locks; reads and writes check that flag, and Peek bypasses it for assertions.
 */
#include "tests/support/FakeTexture.h"

#include "vesk/math/Color.h"

#include <algorithm>

namespace test
{

// Width and height are clamped to zero first; m_pixels is declared after them, so it is sized from
// the clamped values.
FakeTexture::FakeTexture(int width, int height, std::string name, int bytesPerPixel)
    : m_name(std::move(name)), m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_bytesPerPixel(bytesPerPixel),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0u)
{
}

void FakeTexture::Lock(bool readOnly)
{
    m_locked = true;
    m_lastLockReadOnly = readOnly;
    ++m_lockCount;
}

void FakeTexture::Unlock()
{
    m_locked = false;
}

uint32_t FakeTexture::GetPixel(int x, int y)
{
    // An unlocked read gives 0 rather than the stored pixel.
    return m_locked ? Peek(x, y) : 0u;
}

void FakeTexture::SetPixel(int x, int y, const math::Color& color)
{
    SetPixelValue(x, y, color.ToArgb());
}

void FakeTexture::SetPixelValue(int x, int y, uint32_t value)
{
    if (!m_locked || !Inside(x, y))
        return;
    // With 2 bytes per pixel the mask is 0xFFFF, so ARGB 0xFF336699 is stored as 0x6699.
    uint32_t mask = m_bytesPerPixel >= 4 ? 0xFFFFFFFFu : (1u << (8 * m_bytesPerPixel)) - 1u;
    // Row-major: pixel (3, 2) in a 10-wide texture is entry 2*10+3 = 23.
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] =
        value & mask;
}

void FakeTexture::Fill(const math::Color& color)
{
    // Each pixel goes through SetPixel, so Fill applies the same packing and mask as single
    // writes.
    if (!m_locked)
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, color);
}

uint32_t FakeTexture::Peek(int x, int y) const
{
    if (!Inside(x, y))
        return 0u;
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

} // namespace test
