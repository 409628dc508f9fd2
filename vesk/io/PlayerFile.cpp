#include "vesk/io/PlayerFile.h"

#include "vesk/core/Notices.h"
#include "vesk/io/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io
{
PlayerFile::PlayerFile(std::string path, uint64_t maxSize) : m_path(std::move(path))
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int descriptor = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        if (errno != ENOENT)
            Refuse(std::strerror(errno));
        return;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0)
        Refuse(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        Refuse("it is not a plain file");
    else if (static_cast<uint64_t>(info.st_size) > maxSize)
        m_status = Status::TooLarge;
    else
        ReadFrom(descriptor, static_cast<uint64_t>(info.st_size), maxSize);
    close(descriptor);
}

void PlayerFile::ReadFrom(int descriptor, uint64_t size, uint64_t maxSize)
{
    m_status = Status::Read;
    // One block of the measured size; a file that grew since is read on in small steps.
    m_bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    char more[4096];
    for (;;)
    {
        const bool intoBlock = done < m_bytes.size();
        const ssize_t got = intoBlock ? read(descriptor, &m_bytes[done], m_bytes.size() - done)
                                      : read(descriptor, more, sizeof more);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Refuse(std::strerror(errno));
        if (got == 0)
        {
            m_bytes.resize(done);
            return;
        }
        if (!intoBlock)
            m_bytes.append(more, static_cast<size_t>(got));
        done += static_cast<size_t>(got);
        if (done > maxSize)
        {
            m_status = Status::TooLarge;
            std::string().swap(m_bytes);
            return;
        }
    }
}

void PlayerFile::Refuse(std::string reason)
{
    m_status = Status::Unreadable;
    m_reason = std::move(reason);
    std::string().swap(m_bytes);
}

void PlayerFile::TellUnreadable() const
{
    core::Notices::Get().Tell(m_path + " cannot be read (" + m_reason +
                              "); it is left untouched and nothing is saved over it");
}

std::string PlayerFile::DamagedName(const std::string& path)
{
    return path + ".damaged";
}

bool PlayerFile::KeepDamagedCopy(const std::string& path, const std::string& bytes)
{
    const std::string copy = DamagedName(path);
    const PlayerFile kept(copy, bytes.size());
    if (kept.GetStatus() == Status::Read && kept.Bytes() == bytes)
        return true;
    return AtomicFile::Replace(copy, bytes);
}

bool PlayerFile::MoveToDamaged(const std::string& path)
{
    return std::rename(path.c_str(), DamagedName(path).c_str()) == 0;
}

} // namespace io
