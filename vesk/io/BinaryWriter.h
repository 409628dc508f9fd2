#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <string>

namespace io
{

// Writes little-endian fields, one stream Write each; a stream that is not open takes nothing.
class BinaryWriter
{
public:
    explicit BinaryWriter(core::ptr<IStream> stream);

    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteFloat(float value);
    void WriteString(const std::string& text);

private:
    bool IsOpen() const { return m_stream && m_stream->IsOpen(); }

    core::ptr<IStream> m_stream;
};

} // namespace io
