#pragma once

#include <string>

namespace app
{

// One copy of the game per user: exclusive locks (flock) on the save folder itself and on the file
// "instance.lock" in it, taken at start and held until the process ends, exit handlers included
// (they still write files). The folder's lock needs no right to write there; the file's holds
// where a folder cannot be locked (some network file systems) and against older copies.
class InstanceLock
{
public:
    static constexpr const char* FileName = "instance.lock";

    enum class Outcome
    {
        Taken,         // this process holds every lock it could make
        HeldElsewhere, // another copy holds one of them
        Impossible,    // neither could be made: a folder that may be neither read nor written
    };

    // The folder ends in "/".
    static Outcome Take(const std::string& folder);
};

} // namespace app
