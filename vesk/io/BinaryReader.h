#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <string>

namespace io
{

// Reads the little-endian fields every binary file of the engine is made of. A field the stream
// cannot supply whole, or a string length beyond the bytes left, fails the reader: that field and
// every later one read as 0 or "", and the stream is not touched again.
class BinaryReader
{
public:
    explicit BinaryReader(core::ptr<IStream> stream);

    int32_t ReadInt();
    uint32_t ReadUInt();
    float ReadFloat();
    int8_t ReadChar();
    std::string ReadString();

    bool Failed() const { return m_failed; }
    // Bytes between the stream's position and its end; callers check counts against it.
    uint32_t Remaining() const;

private:
    bool ReadBytes(void* buffer, uint32_t length);

    core::ptr<IStream> m_stream;
    bool m_failed = false;
};

} // namespace io
