#pragma once

#include "vesk/io/IStream.h"

#include <string>

namespace fuzz
{

// A write stream that keeps what it is given, for writing a form back and reading it again.
class ByteSink final : public io::IStream
{
public:
    bool IsOpen() override { return true; }
    bool CanRead() override { return false; }
    bool CanWrite() override { return true; }
    uint32_t Size() override { return static_cast<uint32_t>(m_bytes.size()); }
    bool Eof() override { return true; }
    uint32_t Seek(uint32_t /*position*/) override { return Size(); }
    uint32_t Tell() override { return Size(); }
    uint32_t Read(void* /*buffer*/, uint32_t /*length*/) override { return 0; }
    void Write(const void* data, uint32_t length) override;
    std::string Name() override { return "sink"; }

    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

} // namespace fuzz
