#pragma once

#include "vesk/io/File.h"

#include <memory>

namespace pak
{

// A file to be packed. It is opened only while it is being read, so a folder of thousands of
// files never holds more than one of them open.
class FileContent final : public io::IStream
{
public:
    FileContent(std::string path, uint32_t size);

    bool IsOpen() override { return true; }
    bool CanRead() override { return true; }
    bool CanWrite() override { return false; }
    uint32_t Size() override { return m_size; }
    bool Eof() override { return m_position >= m_size; }
    uint32_t Seek(uint32_t position) override;
    uint32_t Tell() override { return m_position; }
    uint32_t Read(void* buffer, uint32_t length) override;
    void Write(const void* /*data*/, uint32_t /*length*/) override {}
    std::string Name() override { return m_path; }

    // The file could not be opened or gave fewer bytes than it had when it was listed.
    bool Failed() const { return m_failed; }

private:
    std::string m_path;
    uint32_t m_size;
    uint32_t m_position = 0;
    std::unique_ptr<io::File> m_file;
    bool m_failed = false;
};

} // namespace pak
