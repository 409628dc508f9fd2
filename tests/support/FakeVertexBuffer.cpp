/*
 * Stores vertices in a vector sized to the capacity. Lock resets them to default Vertex values,
 * SetVertex writes only while locked, and InUse copies the first GetCount entries.
 */
#include "tests/support/FakeVertexBuffer.h"

#include <algorithm>

namespace test
{

FakeVertexBuffer::FakeVertexBuffer(int capacity)
    : m_vertices(static_cast<size_t>(std::max(capacity, 0)))
{
}

void FakeVertexBuffer::Lock()
{
    // A second Lock while locked keeps the contents; only the first one resets them.
    if (m_locked)
        return;
    m_locked = true;
    std::fill(m_vertices.begin(), m_vertices.end(), Vertex{});
}

void FakeVertexBuffer::SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                                 const math::Color& color)
{
    // Writes while unlocked or outside 0..capacity-1 are dropped without notice.
    if (!m_locked || index < 0 || index >= GetCapacity())
        return;
    m_vertices[static_cast<size_t>(index)] = Vertex{position, uv, color, color.ToArgb()};
}

std::vector<FakeVertexBuffer::Vertex> FakeVertexBuffer::InUse() const
{
    // The count is clamped to the vector, so a count of 50 on a capacity of 10 yields 10 vertices.
    size_t count = static_cast<size_t>(std::clamp(m_count, 0, static_cast<int>(m_vertices.size())));
    return {m_vertices.begin(), m_vertices.begin() + static_cast<std::ptrdiff_t>(count)};
}

} // namespace test
