#pragma once

#include "compat/d3d8/Types.h"

#include <cstdint>
#include <memory>

namespace render
{

// A device vertex or index buffer (Buffer is d3d8::IVertexBuffer or d3d8::IIndexBuffer) with the
// locking both kinds share: a lock discards the contents and a failed one leaves it unlocked;
// the buffer is unlocked before it goes. Without a device buffer nothing locks.
template <class Buffer> class DeviceBuffer
{
public:
    explicit DeviceBuffer(std::unique_ptr<Buffer> buffer) : m_buffer(std::move(buffer)) {}
    ~DeviceBuffer() { Unlock(); }
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    void Lock()
    {
        uint8_t* data = nullptr;
        if (m_buffer && !m_data &&
            d3d8::Succeeded(m_buffer->Lock(0, 0, &data, d3d8::Lock::Discard)))
            m_data = data;
    }

    void Unlock()
    {
        if (!m_data)
            return;
        m_buffer->Unlock();
        m_data = nullptr;
    }

    bool IsLocked() const { return m_data != nullptr; }
    // The bytes while locked; null otherwise.
    uint8_t* Data() const { return m_data; }
    Buffer* Get() const { return m_buffer.get(); }

private:
    std::unique_ptr<Buffer> m_buffer;
    uint8_t* m_data = nullptr;
};

} // namespace render
