#pragma once

#include "app/shell/PreloadQueue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app
{

// The files a list names, loaded into their caches between frames while the player is elsewhere:
// their pictures and sounds decode on worker threads, and a step loads only those already decoded,
// so that no frame waits. At the list's end the board's ball and effect resources load, their
// pictures found in the cache by then.
class Prefetch
{
public:
    // Reads the list ("\r\n"-separated names, as the preload list); a missing list leaves only
    // the board's resources to load.
    explicit Prefetch(const std::string& listName);

    bool Done() const { return m_done; }
    // Loads the entries ready to load, for about the given milliseconds at most.
    void Step(uint32_t milliseconds);

private:
    std::unique_ptr<PreloadQueue> m_queue;
    bool m_done = false;
};

} // namespace app
