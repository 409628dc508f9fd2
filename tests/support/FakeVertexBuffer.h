#pragma once

#include "vesk/math/Color.h"
#include "vesk/math/Vec2.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/IVertexBuffer.h"

#include <cstdint>
#include <vector>

namespace test
{

// A vertex buffer in main memory with the renderer's rules: writes only while locked and within
// the capacity; a lock discards the contents (every vertex goes back to zero).
class FakeVertexBuffer : public render::IVertexBuffer
{
public:
    struct Vertex
    {
        math::Vec3 position;
        math::Vec2 uv;
        math::Color color;
        // The colour as the device receives it.
        uint32_t argb = 0;
    };

    explicit FakeVertexBuffer(int capacity);

    void SetCount(int count) override { m_count = count; }
    int GetCount() override { return m_count; }
    int GetCapacity() override { return static_cast<int>(m_vertices.size()); }
    void Lock() override;
    void Unlock() override { m_locked = false; }
    void SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                   const math::Color& color) override;

    bool IsLocked() const { return m_locked; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    // The vertices in use (at most the capacity).
    std::vector<Vertex> InUse() const;

private:
    std::vector<Vertex> m_vertices;
    int m_count = 0;
    bool m_locked = false;
};

} // namespace test
