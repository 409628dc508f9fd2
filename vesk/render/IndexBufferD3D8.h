#pragma once

#include "compat/d3d8/IIndexBuffer.h"
#include "vesk/render/DeviceBuffer.h"
#include "vesk/render/IIndexBuffer.h"

#include <cstdint>
#include <memory>

namespace render
{

// Indices in a managed-pool device buffer, 16-bit where the device takes them, else 32-bit.
// Without a device buffer locking and writing do nothing and indexed drawing draws nothing.
class IndexBufferD3D8 final : public IIndexBuffer
{
public:
    IndexBufferD3D8(std::unique_ptr<d3d8::IIndexBuffer> buffer, int capacity, int indexSize);
    IndexBufferD3D8(const IndexBufferD3D8&) = delete;
    IndexBufferD3D8& operator=(const IndexBufferD3D8&) = delete;

    void SetCount(int count) override { m_count = count; }
    int GetCount() override { return m_count; }
    int GetCapacity() override { return m_capacity; }
    void Lock() override { m_buffer.Lock(); }
    void Unlock() override { m_buffer.Unlock(); }
    void SetIndex(int position, int vertex) override;

    d3d8::IIndexBuffer* GetD3DBuffer() const { return m_buffer.Get(); }
    // 2 or 4 bytes.
    int GetIndexSize() const { return m_indexSize; }
    bool IsLocked() const { return m_buffer.IsLocked(); }

private:
    DeviceBuffer<d3d8::IIndexBuffer> m_buffer;
    int m_count = 0;
    int m_capacity;
    int m_indexSize;
};

} // namespace render
