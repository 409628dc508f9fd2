#include "app/shell/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app
{

bool InstanceLock::Take(const std::string& path)
{
    // Never closed: the lock goes with the process.
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return true;
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(descriptor);
    return !heldElsewhere;
}

} // namespace app
