/*
 * Reads a player's file whole, classing it as missing, read, too large or unreadable, and keeps
 * damaged files aside under numbered names beside the file a save replaces. The constructor opens,
 * checks and reads the file; Refuse is the one path to Unreadable and drops any bytes read.
 * KeepAside calls MoveAside for a TooLarge file, whose bytes were never read, and CopyAside
 * otherwise; both give back the chosen name and a reason for the notice.
 */
#include "vesk/io/PlayerFile.h"

#include "vesk/core/Notices.h"
#include "vesk/io/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace io
{
namespace
{
constexpr const char* kNoFreeName = "every name for a copy is taken";

// DamagedName of the file a save replaces, found already.
std::string DamagedNameOf(const std::string& target, int number)
{
    const std::string name = target + ".damaged";
    return number == 0 ? name : name + "." + std::to_string(number);
}
} // namespace

PlayerFile::PlayerFile(std::string path, uint64_t maxSize) : m_path(std::move(path))
{
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int descriptor = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // A missing file is no error: the status stays Missing and no reason is set.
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
        Refuse(kNotPlain);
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
            // A file that shrank since fstat ends early, and the block is cut to what was read.
            m_bytes.resize(done);
            return;
        }
        if (!intoBlock)
            m_bytes.append(more, static_cast<size_t>(got));
        done += static_cast<size_t>(got);
        // done counts every byte, in the block and appended alike, so a file that grows past
        // maxSize while it is read is still TooLarge.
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
    // Swapping frees the buffer, so an unreadable file holds no memory.
    std::string().swap(m_bytes);
}

void PlayerFile::TellUnreadable() const
{
    core::Notices::Get().Tell(m_path + " cannot be read (" + m_reason +
                              "); it is left untouched and nothing is saved over it");
}

std::string PlayerFile::DamagedName(const std::string& path, int number)
{
    return DamagedNameOf(AtomicFile::TargetOf(path), number);
}

bool PlayerFile::KeepAside(const std::string& problem, const std::string& used) const
{
    // Followed once: each name tried would follow the links again.
    const std::string target = AtomicFile::TargetOf(m_path);
    std::string aside;
    std::string reason;
    // A TooLarge file was never read into memory, so it can only be moved; any other file is
    // copied from the bytes already held.
    const bool kept = m_status == Status::TooLarge ? MoveAside(target, aside, reason)
                                                   : CopyAside(target, aside, reason);
    if (kept)
        core::Notices::Get().Tell(m_path + " " + problem + "; it is kept as " + aside + "; " +
                                  used);
    else
        core::Notices::Get().Tell(m_path + " " + problem + " and cannot be kept aside (" + reason +
                                  "); it is left untouched and nothing is saved over it");
    return kept;
}

// Read at every visit, such a file would be copied whole each time; moved, it is kept once.
bool PlayerFile::MoveAside(const std::string& target, std::string& aside, std::string& reason) const
{
    int error = EEXIST;
    // Names are tried in order while each one is taken, and any other error ends the search.
    // Example: with ".damaged" and ".damaged.1" present, the file lands at ".damaged.2".
    for (int number = 0; number < kMaxDamagedCopies && error == EEXIST; ++number)
    {
        aside = DamagedNameOf(target, number);
        if (AtomicFile::Move(target, aside, AtomicFile::Existing::Keep))
            return true;
        error = errno;
    }
    reason = error == EEXIST ? kNoFreeName : std::strerror(error);
    return false;
}

bool PlayerFile::CopyAside(const std::string& target, std::string& aside, std::string& reason) const
{
    std::string free;
    reason = kNoFreeName;
    // Every name is scanned, because a copy with the same bytes may lie past the first free name;
    // the first free name is remembered for a new copy.
    for (int number = 0; number < kMaxDamagedCopies; ++number)
    {
        const std::string name = DamagedNameOf(target, number);
        struct stat info;
        // lstat does not follow a link, so a link at a damaged name counts as not plain and is
        // passed over.
        if (lstat(name.c_str(), &info) != 0)
        {
            if (errno != ENOENT)
                reason = std::strerror(errno);
            else if (free.empty())
                free = name;
            continue;
        }
        // A file found damaged at every visit is copied once.
        if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) != m_bytes.size())
            continue;
        // The copy is read with a limit of the held size, so a copy that has grown since comes out
        // TooLarge and does not match.
        const PlayerFile copy(name, m_bytes.size());
        if (copy.GetStatus() == Status::Read && copy.Bytes() == m_bytes)
        {
            aside = name;
            return true;
        }
    }
    if (free.empty())
        return false;
    AtomicFile file(free, AtomicFile::Existing::Keep);
    file.Write(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()));
    if (!file.Commit())
    {
        reason = file.Reason();
        return false;
    }
    aside = free;
    return true;
}

} // namespace io
