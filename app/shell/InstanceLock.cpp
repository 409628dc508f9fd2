#include "app/shell/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app
{
namespace
{

enum class Lock
{
    Held,
    HeldElsewhere,
    NotMade,
};

// Locks what the descriptor opened; a held lock's descriptor is never closed: the lock goes with
// the process.
Lock LockOn(int descriptor)
{
    if (descriptor < 0)
        return Lock::NotMade;
    int result = 0;
    do
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return Lock::Held;
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(descriptor);
    return heldElsewhere ? Lock::HeldElsewhere : Lock::NotMade;
}

} // namespace

InstanceLock::Outcome InstanceLock::Take(const std::string& folder)
{
    const std::string folderName = folder.empty() ? std::string(".") : folder;
    const Lock onFolder = LockOn(open(folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Without O_NONBLOCK a pipe of that name would hold the start.
    const Lock onFile = LockOn(open((folder + FileName).c_str(),
                                    O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (onFolder == Lock::HeldElsewhere || onFile == Lock::HeldElsewhere)
        return Outcome::HeldElsewhere;
    if (onFolder == Lock::NotMade && onFile == Lock::NotMade)
        return Outcome::Impossible;
    return Outcome::Taken;
}

} // namespace app
