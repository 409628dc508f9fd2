#pragma once

#include <cstdint>
#include <string>

namespace io
{

// The byte stream every read and write of the engine goes through. Positions are absolute.
class IStream
{
public:
    virtual ~IStream() = default;
    virtual bool IsOpen() = 0;
    virtual bool CanRead() = 0;
    virtual bool CanWrite() = 0;
    virtual uint32_t Size() = 0;
    virtual bool Eof() = 0;
    virtual uint32_t Seek(uint32_t position) = 0;
    virtual uint32_t Tell() = 0;
    virtual uint32_t Read(void* buffer, uint32_t length) = 0;
    virtual void Write(const void* data, uint32_t length) = 0;
    virtual std::string Name() = 0;
    // Only files scramble; every other stream ignores the key.
    virtual void SetXorKey(uint8_t /*key*/) {}
};

} // namespace io
