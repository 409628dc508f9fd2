/*
 * Byte FIFO over one growable array: the live bytes sit between a read offset and offset plus
 * length. Append writes after them, Take and TakeAll consume from the front, and Reserve regrows
 * by copying the live bytes to the start.
 */
#include "vesk/crypto/ByteQueue.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace crypto
{

ByteQueue::ByteQueue() : m_data(new uint8_t[kGrowth]) {}

void ByteQueue::Append(const uint8_t* bytes, uint32_t n)
{
    if (n == 0)
        return;
    Reserve(n);
    std::memcpy(m_data.get() + m_readOffset + m_length, bytes, n);
    m_length += n;
}

void ByteQueue::Append(const std::string& bytes)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("byte queue limited to 4 GiB");
    Append(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

void ByteQueue::AppendByte(uint8_t byte)
{
    Append(&byte, 1);
}

uint32_t ByteQueue::Take(uint8_t* destination, uint32_t n)
{
    const uint32_t count = std::min(n, m_length);
    // A null destination discards count bytes without copying.
    if (destination && count > 0)
        std::memcpy(destination, m_data.get() + m_readOffset, count);
    m_length -= count;
    // An emptied queue starts again at the front, so steady short traffic never grows it.
    m_readOffset = m_length == 0 ? 0 : m_readOffset + count;
    return count;
}

uint32_t ByteQueue::Peek(uint32_t position, uint8_t* destination, uint32_t n) const
{
    // Reads relative to the front without consuming; a position at or past the end gives 0.
    if (position >= m_length)
        return 0;
    const uint32_t count = std::min(n, m_length - position);
    std::memcpy(destination, m_data.get() + m_readOffset + position, count);
    return count;
}

std::string ByteQueue::TakeAll()
{
    std::string bytes(reinterpret_cast<const char*>(m_data.get() + m_readOffset), m_length);
    Clear();
    return bytes;
}

void ByteQueue::Clear()
{
    m_readOffset = 0;
    m_length = 0;
}

void ByteQueue::Reserve(uint32_t n)
{
    const uint64_t needed = uint64_t(m_readOffset) + m_length + n;
    // Room is counted from the read offset, so bytes already taken are reclaimed only when the
    // array is regrown or the queue empties.
    if (needed <= m_capacity)
        return;
    constexpr uint64_t kLimit = std::numeric_limits<uint32_t>::max();
    if (needed > kLimit)
        throw std::length_error("byte queue limited to 4 GiB");
    // Doubling keeps a long run of appends linear; the new bytes are written before being read.
    const uint64_t capacity =
        std::min(std::max<uint64_t>(uint64_t(m_capacity) * 2, needed), kLimit);
    // E.g. capacity 16 with offset 10, length 5 and 20 new bytes needs 35, more than the doubled
    // 32, so 35 bytes are allocated.
    std::unique_ptr<uint8_t[]> data(new uint8_t[capacity]);
    if (m_length > 0)
        std::memcpy(data.get(), m_data.get() + m_readOffset, m_length);
    m_data = std::move(data);
    m_capacity = static_cast<uint32_t>(capacity);
    m_readOffset = 0;
}

} // namespace crypto
