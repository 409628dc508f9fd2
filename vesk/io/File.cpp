/*
 * Opens a path as a POSIX descriptor, checks that it is a regular file, and only then wraps it in
 * a stdio stream. The open flags come from the mode bits. Size, Seek and Tell go through ftell and
 * fseek on that stream. Once SetXorKey has been called, every byte read or written passes through
 * an XOR with the one key byte. Each Write flushes the stream before it returns.
 */
#include "vesk/io/File.h"

#include "vesk/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace io
{

File::File(const std::string& path, uint32_t mode) : m_mode(mode), m_path(path)
{
    if (path.empty())
    {
        core::Log::Get().Printf("Empty filename was given!");
        return;
    }
    Open();
}

File::File(const char* path, uint32_t mode) : m_mode(mode), m_path(path ? path : "")
{
    Open();
}

File::~File()
{
    if (m_handle)
        std::fclose(m_handle);
}

void File::Open()
{
    const bool read = (m_mode & MODE_READ) != 0;
    // Read wins when several bits are set: MODE_READ|MODE_WRITE opens read-only, and a mode with
    // neither read nor write falls through to append.
    const int access = read                    ? O_RDONLY
                       : (m_mode & MODE_WRITE) ? O_WRONLY | O_CREAT | O_TRUNC
                                               : O_WRONLY | O_CREAT | O_APPEND;
    // Without O_NONBLOCK, opening a pipe would wait for its other end, which may never come; a
    // plain file does not heed the flag.
    const int descriptor = open(m_path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return;
    // Linux opens a folder for reading; only regular files are streams.
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(descriptor);
        return;
    }
    // The fdopen mode matches the open flags chosen above. The stream then owns the descriptor, so
    // from here only fclose closes it.
    m_handle = fdopen(descriptor, read ? "rb" : (m_mode & MODE_WRITE) ? "wb" : "ab");
    if (!m_handle)
    {
        close(descriptor);
        return;
    }
    // m_open becomes true only when every step succeeded; each failure above closes the descriptor
    // and returns with it false.
    m_open = true;
}

uint32_t File::Size()
{
    if (!m_handle)
        return 0;
    // The position is saved and restored, so Size can be called in the middle of reading.
    const long position = std::ftell(m_handle);
    std::fseek(m_handle, 0, SEEK_END);
    const long size = std::ftell(m_handle);
    std::fseek(m_handle, position, SEEK_SET);
    return static_cast<uint32_t>(size);
}

bool File::Eof()
{
    return !m_handle || std::feof(m_handle) != 0;
}

uint32_t File::Seek(uint32_t position)
{
    if (!m_handle)
        return 0;
    std::fseek(m_handle, static_cast<long>(position), SEEK_SET);
    return static_cast<uint32_t>(std::ftell(m_handle));
}

uint32_t File::Tell()
{
    return m_handle ? static_cast<uint32_t>(std::ftell(m_handle)) : 0;
}

uint32_t File::Read(void* buffer, uint32_t length)
{
    if (!m_handle || length == 0)
        return 0;
    auto* bytes = static_cast<uint8_t*>(buffer);
    const size_t count = std::fread(bytes, 1, length, m_handle);
    // Only the bytes actually read are unscrambled: a 10-byte request that gets 4 bytes changes
    // those 4.
    if (m_xorMode)
        for (size_t i = 0; i < count; ++i)
            bytes[i] ^= m_xorKey;
    return static_cast<uint32_t>(count);
}

void File::Write(const void* data, uint32_t length)
{
    if (!m_handle || length == 0)
        return;
    if (m_xorMode)
    {
        // The caller's bytes stay as they are.
        std::vector<uint8_t> scrambled(static_cast<const uint8_t*>(data),
                                       static_cast<const uint8_t*>(data) + length);
        for (uint8_t& byte : scrambled)
            byte ^= m_xorKey;
        std::fwrite(scrambled.data(), 1, length, m_handle);
    }
    else
    {
        std::fwrite(data, 1, length, m_handle);
    }
    std::fflush(m_handle);
}

void File::SetXorKey(uint8_t key)
{
    // The key applies to every later Read and Write; bytes already written or read are left as
    // they were.
    m_xorMode = true;
    m_xorKey = key;
}

} // namespace io
