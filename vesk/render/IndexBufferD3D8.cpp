/*
 * Writes one index at a time into the device buffer at the width fixed at creation, 2 or 4 bytes.
 * Writes made outside a lock or outside the capacity are dropped without notice.
 */
#include "vesk/render/IndexBufferD3D8.h"

#include <cstring>

namespace render
{

IndexBufferD3D8::IndexBufferD3D8(std::unique_ptr<d3d8::IIndexBuffer> buffer, int capacity,
                                 int indexSize)
    : m_buffer(std::move(buffer)), m_capacity(capacity), m_indexSize(indexSize)
{
}

void IndexBufferD3D8::SetIndex(int position, int vertex)
{
    if (!m_buffer.IsLocked() || position < 0 || position >= m_capacity)
        return;
    // The position is widened before it is multiplied. Position 10 with 2-byte indices starts at
    // byte 20.
    uint8_t* target = m_buffer.Data() + static_cast<ptrdiff_t>(position) * m_indexSize;
    if (m_indexSize == 2)
    {
        const uint16_t value = static_cast<uint16_t>(static_cast<uint32_t>(vertex) & 0xFFFFu);
        std::memcpy(target, &value, sizeof value);
    }
    else
    {
        const uint32_t value = static_cast<uint32_t>(vertex);
        std::memcpy(target, &value, sizeof value);
    }
}

} // namespace render
