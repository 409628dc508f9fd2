#pragma once

#include <string>

namespace app
{

// One copy of the game per user: an exclusive lock (flock) on a file in the save folder, taken
// at start and held until the process ends, exit handlers included (they still write files).
class InstanceLock
{
public:
    // True when this process holds the lock now; false when another copy holds it. A lock file
    // that cannot be opened holds nothing back: the game runs as it would without it.
    static bool Take(const std::string& path);
};

} // namespace app
