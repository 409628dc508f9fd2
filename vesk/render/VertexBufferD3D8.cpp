/*
 * Writes engine vertices into the locked device buffer at 24-byte strides; writes while unlocked
 * or outside the capacity are dropped.
 */
#include "vesk/render/VertexBufferD3D8.h"

#include "vesk/math/Color.h"
#include "vesk/math/Vec2.h"
#include "vesk/math/Vec3.h"

#include <cstring>

namespace render
{

VertexBufferD3D8::VertexBufferD3D8(std::unique_ptr<d3d8::IVertexBuffer> buffer, int capacity)
    : m_buffer(std::move(buffer)), m_capacity(capacity)
{
}

void VertexBufferD3D8::SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                                 const math::Color& color)
{
    if (!m_buffer.IsLocked() || index < 0 || index >= m_capacity)
        return;
    const float xyz[3] = {position.x, position.y, position.z};
    const uint32_t argb = color.ToArgb();
    const float texture[2] = {uv.x, uv.y};
    // Position fills bytes 0 to 11, the colour 12 to 15 and uv 16 to 23; index 3 starts at byte
    // 72.
    uint8_t* vertex = m_buffer.Data() + static_cast<ptrdiff_t>(index) * kVertexSize;
    std::memcpy(vertex, xyz, sizeof xyz);
    std::memcpy(vertex + 12, &argb, sizeof argb);
    std::memcpy(vertex + 16, texture, sizeof texture);
}

} // namespace render
