#pragma once

#include "compat/d3d8/IVertexBuffer.h"
#include "vesk/render/DeviceBuffer.h"
#include "vesk/render/IVertexBuffer.h"

#include <cstdint>
#include <memory>

namespace render
{

// Vertices in a managed-pool device buffer, so a device reset keeps them. Without a device buffer
// (creation failed) locking and writing do nothing and drawing draws nothing.
class VertexBufferD3D8 final : public IVertexBuffer
{
public:
    // The engine vertex: x, y, z, A8R8G8B8 colour, u, v.
    static constexpr int kVertexSize = 24;

    VertexBufferD3D8(std::unique_ptr<d3d8::IVertexBuffer> buffer, int capacity);
    VertexBufferD3D8(const VertexBufferD3D8&) = delete;
    VertexBufferD3D8& operator=(const VertexBufferD3D8&) = delete;

    void SetCount(int count) override { m_count = count; }
    int GetCount() override { return m_count; }
    int GetCapacity() override { return m_capacity; }
    void Lock() override { m_buffer.Lock(); }
    void Unlock() override { m_buffer.Unlock(); }
    void SetVertex(int index, const math::Vec3& position, const math::Vec2& uv,
                   const math::Color& color) override;

    d3d8::IVertexBuffer* GetD3DBuffer() const { return m_buffer.Get(); }
    bool IsLocked() const { return m_buffer.IsLocked(); }

private:
    DeviceBuffer<d3d8::IVertexBuffer> m_buffer;
    int m_count = 0;
    int m_capacity;
};

} // namespace render
