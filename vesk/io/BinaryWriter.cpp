/*
 * Encodes fields little-endian, in the layout BinaryReader decodes. Strings go out as a signed
 * 32-bit byte count followed by the bytes, with no terminator.
 */
#include "vesk/io/BinaryWriter.h"

#include <cstring>

namespace io
{

BinaryWriter::BinaryWriter(core::ptr<IStream> stream) : m_stream(std::move(stream)) {}

void BinaryWriter::WriteUInt(uint32_t value)
{
    if (!IsOpen())
        return;
    // 513 goes out as the bytes 01 02 00 00.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    m_stream->Write(bytes, 4);
}

void BinaryWriter::WriteInt(int32_t value)
{
    WriteUInt(static_cast<uint32_t>(value));
}

void BinaryWriter::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteUInt(bits);
}

void BinaryWriter::WriteString(const std::string& text)
{
    if (!IsOpen())
        return;
    // The count is the byte size, not a character count.
    WriteInt(static_cast<int32_t>(text.size()));
    m_stream->Write(text.data(), static_cast<uint32_t>(text.size()));
}

} // namespace io
