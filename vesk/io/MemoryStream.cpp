/*
 * The form with a buffer reads those bytes in place without copying them. The default form holds
 * no bytes, so its reads return 0.
 */
#include "vesk/io/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace io
{

MemoryStream::MemoryStream(const void* data, uint32_t size, std::string name)
    : m_mode(1), m_data(static_cast<const uint8_t*>(data)), m_size(size), m_name(std::move(name))
{
}

MemoryStream::MemoryStream() : m_mode(2), m_data(nullptr), m_size(0) {}

uint32_t MemoryStream::Seek(uint32_t position)
{
    // Seeks stop at the end: Seek(50) on 10 bytes returns 10.
    m_position = std::min(position, m_size);
    return m_position;
}

uint32_t MemoryStream::Read(void* buffer, uint32_t length)
{
    if (m_position >= m_size)
        return 0;
    // With 10 bytes and the position at 8, a 5-byte read copies 2 bytes and leaves the position at
    // 10.
    const uint32_t count = std::min(length, m_size - m_position);
    std::memcpy(buffer, m_data + m_position, count);
    m_position += count;
    return count;
}

} // namespace io
