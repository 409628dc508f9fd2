#include "vesk/render/VertexBufferD3D8.h"

#include "compat/d3d8/IVertexBuffer.h"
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

VertexBufferD3D8::~VertexBufferD3D8()
{
    Unlock();
}

void VertexBufferD3D8::Lock()
{
    if (!m_buffer || m_locked)
        return;
    uint8_t* data = nullptr;
    if (d3d8::Succeeded(m_buffer->Lock(0, 0, &data, d3d8::Lock::Discard)) && data)
    {
        m_vertices = data;
        m_locked = true;
    }
}

void VertexBufferD3D8::Unlock()
{
    if (!m_buffer || !m_locked)
        return;
    m_buffer->Unlock();
    m_locked = false;
    m_vertices = nullptr;
}

void VertexBufferD3D8::SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                                 const math::Color& color)
{
    if (!m_locked || index < 0 || index >= m_capacity)
        return;
    const float xyz[3] = {position.x, position.y, position.z};
    const uint32_t argb = color.ToArgb();
    const float texture[2] = {uv.x, uv.y};
    uint8_t* vertex = m_vertices + static_cast<ptrdiff_t>(index) * kVertexSize;
    std::memcpy(vertex, xyz, sizeof xyz);
    std::memcpy(vertex + 12, &argb, sizeof argb);
    std::memcpy(vertex + 16, texture, sizeof texture);
}

} // namespace render
