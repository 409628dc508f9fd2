#pragma once

#include "vesk/io/IStream.h"

#include <cstdio>

namespace io
{

// A stream over a regular file on disk. Every write goes through to the disk at once. Anything
// else in its place (a pipe, a device, a folder) leaves it closed, without waiting on it.
class File final : public IStream
{
public:
    enum Mode : uint32_t
    {
        MODE_READ = 1,   // "rb"
        MODE_WRITE = 2,  // "wb": created or truncated
        MODE_APPEND = 4, // "ab": created if missing, writes land at the end
    };

    // An empty path is logged and leaves the file closed.
    File(const std::string& path, uint32_t mode);
    File(const char* path, uint32_t mode);
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool IsOpen() override { return m_open; }
    bool CanRead() override { return (m_mode & MODE_READ) != 0; }
    bool CanWrite() override { return (m_mode & MODE_WRITE) != 0; }
    uint32_t Size() override;
    bool Eof() override;
    uint32_t Seek(uint32_t position) override;
    uint32_t Tell() override;
    uint32_t Read(void* buffer, uint32_t length) override;
    void Write(const void* data, uint32_t length) override;
    std::string Name() override { return m_path; }
    void SetXorKey(uint8_t key) override;

private:
    void Open();

    uint32_t m_mode;
    std::FILE* m_handle = nullptr;
    bool m_open = false;
    std::string m_path;
    bool m_xorMode = false;
    uint8_t m_xorKey = 0;
};

} // namespace io
