#include "vesk/io/AppendFile.h"

#include "vesk/core/Notices.h"
#include "vesk/io/PlayerFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace io
{
namespace
{

constexpr int kFlags = O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// Read and write, so that the last byte can be seen; write alone for a file the player made
// unreadable; size is what the file holds. -1 for a link, a file that is not regular, or one that
// cannot be written, with the reason.
int OpenRegular(const std::string& path, bool& readable, bool& made, off_t& size,
                std::string& reason)
{
    struct stat before;
    const bool found = lstat(path.c_str(), &before) == 0;
    made = !found && errno == ENOENT;
    if (found && !S_ISREG(before.st_mode))
    {
        reason = PlayerFile::kNotPlain; // not even opened: a device or a pipe could act on it
        return -1;
    }
    readable = true;
    int descriptor = open(path.c_str(), O_RDWR | kFlags, 0666);
    if (descriptor < 0 && errno == EACCES)
    {
        readable = false;
        descriptor = open(path.c_str(), O_WRONLY | kFlags, 0666);
    }
    if (descriptor < 0)
    {
        // ELOOP: O_NOFOLLOW met a link.
        reason = errno == ELOOP ? PlayerFile::kNotPlain : std::strerror(errno);
        return -1;
    }
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
    {
        reason = PlayerFile::kNotPlain;
        close(descriptor); // swapped for something else since the look
        return -1;
    }
    size = info.st_size;
    return descriptor;
}

// Nothing of a write the disk took only in part stays behind.
bool WriteWhole(int descriptor, const std::string& bytes, off_t size, std::string& reason)
{
    struct statvfs space;
    if (fstatvfs(descriptor, &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < bytes.size())
    {
        reason = std::strerror(ENOSPC);
        return false;
    }
    ssize_t done = -1;
    do
        done = write(descriptor, bytes.data(), bytes.size());
    while (done < 0 && errno == EINTR);
    if (done == static_cast<ssize_t>(bytes.size()) && fsync(descriptor) == 0)
        return true;
    // A short write sets no errno; the next one would say why.
    reason = done >= 0 && done < static_cast<ssize_t>(bytes.size()) ? std::strerror(ENOSPC)
                                                                    : std::strerror(errno);
    if (done > 0 && ftruncate(descriptor, size) == 0)
        fsync(descriptor);
    return false;
}

} // namespace

bool AppendFile::Append(const std::string& path, const std::string& record)
{
    bool readable = false;
    bool made = false;
    off_t size = 0;
    std::string reason;
    const int descriptor = OpenRegular(path, readable, made, size, reason);
    bool appended = false;
    if (descriptor >= 0)
    {
        char last = '\n';
        if (readable && size > 0 && pread(descriptor, &last, 1, size - 1) != 1)
            last = '\n';
        appended = WriteWhole(descriptor, last == '\n' ? record : "\r\n" + record, size, reason);
        close(descriptor);
    }
    if (!appended && made && descriptor >= 0)
        unlink(path.c_str()); // the empty file this call made
    if (!appended)
        core::Notices::Get().Tell(path + " could not be added to (" + reason +
                                  "); it is left as it was");
    return appended;
}

} // namespace io
