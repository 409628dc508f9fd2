/*
 * Decodes little-endian integers, floats and length-prefixed strings from a shared stream. Every
 * field goes through ReadBytes, so one short read sets the failure flag for good. After that, each
 * later field comes back as 0 or "" and the stream is not read again.
 */
#include "vesk/io/BinaryReader.h"

#include <cstring>
#include <vector>

namespace io
{
namespace
{
uint32_t FromLittleEndian(const uint8_t bytes[4])
{
    // Byte 0 is the lowest: the bytes 01 02 00 00 give 0x0201, which is 513.
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}
} // namespace

BinaryReader::BinaryReader(core::ptr<IStream> stream) : m_stream(std::move(stream)) {}

uint32_t BinaryReader::Remaining() const
{
    if (!m_stream)
        return 0;
    const uint32_t size = m_stream->Size();
    const uint32_t position = m_stream->Tell();
    // A position past the end, as after a Seek beyond it, counts as nothing left rather than
    // wrapping to a huge count.
    return position < size ? size - position : 0;
}

bool BinaryReader::ReadBytes(void* buffer, uint32_t length)
{
    if (!m_failed && m_stream && m_stream->Read(buffer, length) == length)
        return true;
    m_failed = true;
    // Zero-filling makes a short or skipped read yield 0, never partial bytes or whatever the
    // caller's buffer held before.
    std::memset(buffer, 0, length);
    return false;
}

uint32_t BinaryReader::ReadUInt()
{
    uint8_t bytes[4];
    ReadBytes(bytes, 4);
    return FromLittleEndian(bytes);
}

int32_t BinaryReader::ReadInt()
{
    return static_cast<int32_t>(ReadUInt());
}

float BinaryReader::ReadFloat()
{
    const uint32_t bits = ReadUInt();
    float value;
    // Copying the bits keeps the four bytes' pattern exactly without breaking aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int8_t BinaryReader::ReadChar()
{
    uint8_t byte = 0;
    ReadBytes(&byte, 1);
    return static_cast<int8_t>(byte);
}

std::string BinaryReader::ReadString()
{
    const int32_t count = ReadInt();
    if (m_failed)
        return {};
    // The count is checked before anything is allocated: a count of 0x7FFFFFFF in a stream with
    // 100 bytes left fails here.
    if (count < 0 || static_cast<uint32_t>(count) > Remaining())
    {
        m_failed = true;
        return {};
    }
    // The extra byte stays zero, so the buffer always ends in a terminator for the conversion
    // below.
    std::vector<char> buffer(static_cast<size_t>(count) + 1, '\0');
    if (!ReadBytes(buffer.data(), static_cast<uint32_t>(count)))
        return {};
    return std::string(buffer.data()); // up to the first zero byte, as the format has it
}

} // namespace io
