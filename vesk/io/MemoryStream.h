#pragma once

#include "vesk/io/IStream.h"

namespace io
{

// A read-only stream over bytes the creator keeps alive; the write form swallows what it is given.
class MemoryStream final : public IStream
{
public:
    MemoryStream(const void* data, uint32_t size, std::string name = {});
    MemoryStream();

    bool IsOpen() override { return true; }
    bool CanRead() override { return (m_mode & 1) != 0; }
    bool CanWrite() override { return (m_mode & 2) != 0; }
    uint32_t Size() override { return m_size; }
    bool Eof() override { return m_position >= m_size; }
    uint32_t Seek(uint32_t position) override;
    uint32_t Tell() override { return m_position; }
    uint32_t Read(void* buffer, uint32_t length) override;
    void Write(const void* /*data*/, uint32_t /*length*/) override {}
    std::string Name() override { return m_name; }

private:
    uint32_t m_mode;
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
    std::string m_name;
};

} // namespace io
