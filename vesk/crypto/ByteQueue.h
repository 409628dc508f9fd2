#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace crypto
{

// A first-in first-out byte buffer that starts at 64 KiB, so short messages never reallocate, and
// doubles (or grows to the needed size) when full.
class ByteQueue
{
public:
    static constexpr uint32_t kGrowth = 65536;

    ByteQueue();
    ByteQueue(const ByteQueue&) = delete;
    ByteQueue& operator=(const ByteQueue&) = delete;

    void Append(const uint8_t* bytes, uint32_t n);
    void Append(const std::string& bytes);
    void AppendByte(uint8_t byte);

    // Removes up to n bytes from the front into destination (dropped when it is null); returns
    // how many.
    uint32_t Take(uint8_t* destination, uint32_t n);
    // Copies up to n bytes that start position bytes after the front, removing nothing.
    uint32_t Peek(uint32_t position, uint8_t* destination, uint32_t n) const;
    std::string TakeAll();
    void Clear();

    uint32_t Length() const { return m_length; }
    uint32_t Capacity() const { return m_capacity; }

private:
    void Reserve(uint32_t n);

    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_readOffset = 0;
    uint32_t m_length = 0;
    uint32_t m_capacity = kGrowth;
};

} // namespace crypto
