#include "vesk/io/AppendFile.h"

#include "vesk/core/Log.h"

#include <cerrno>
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
// unreadable. -1 for a link, a file that is not regular, or one that cannot be written.
int OpenRegular(const std::string& path, bool& readable, bool& made)
{
    struct stat before;
    const bool found = lstat(path.c_str(), &before) == 0;
    made = !found && errno == ENOENT;
    if (found && !S_ISREG(before.st_mode))
        return -1; // not even opened: a device or a pipe could act on it
    readable = true;
    int descriptor = open(path.c_str(), O_RDWR | kFlags, 0666);
    if (descriptor < 0 && errno == EACCES)
    {
        readable = false;
        descriptor = open(path.c_str(), O_WRONLY | kFlags, 0666);
    }
    struct stat info;
    if (descriptor >= 0 && (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)))
    {
        close(descriptor); // swapped for something else since the look
        return -1;
    }
    return descriptor;
}

// Nothing of a write the disk took only in part stays behind.
bool WriteWhole(int descriptor, const std::string& bytes, off_t size)
{
    struct statvfs space;
    if (fstatvfs(descriptor, &space) == 0 &&
        static_cast<unsigned long long>(space.f_bavail) * space.f_frsize < bytes.size())
        return false;
    ssize_t done = -1;
    do
        done = write(descriptor, bytes.data(), bytes.size());
    while (done < 0 && errno == EINTR);
    if (done == static_cast<ssize_t>(bytes.size()) && fsync(descriptor) == 0)
        return true;
    if (done > 0 && ftruncate(descriptor, size) == 0)
        fsync(descriptor);
    return false;
}

} // namespace

bool AppendFile::Append(const std::string& path, const std::string& record)
{
    bool readable = false;
    bool made = false;
    const int descriptor = OpenRegular(path, readable, made);
    bool appended = false;
    struct stat info;
    if (descriptor >= 0 && fstat(descriptor, &info) == 0)
    {
        char last = '\n';
        if (readable && info.st_size > 0 && pread(descriptor, &last, 1, info.st_size - 1) != 1)
            last = '\n';
        appended = WriteWhole(descriptor, last == '\n' ? record : "\r\n" + record, info.st_size);
    }
    if (descriptor >= 0)
        close(descriptor);
    if (!appended && made && descriptor >= 0)
        unlink(path.c_str()); // the empty file this call made
    if (!appended)
        core::Log::Get().Printf("Warning: %s could not be added to; it is left as it was",
                                path.c_str());
    return appended;
}

} // namespace io
