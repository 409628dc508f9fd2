#include "vesk/platform/DisplayLoss.h"

#include "vesk/platform/FatalError.h"

#include <X11/Xlib.h>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace platform
{
namespace
{

std::atomic<bool> g_lost = false;

// Time enough to save the player's files.
constexpr unsigned kSecondsToExit = 5;

void EndNow(int /*signal*/)
{
    _exit(1);
}

// Xlib ends the process itself if this returns.
int OnConnectionLost(Display* /*display*/)
{
    g_lost = true;
    // The exit path saves what it can; should a step of it still wait on something the lost
    // display held, the game ends all the same instead of hanging on.
    std::signal(SIGALRM, &EndNow);
    alarm(kSecondsToExit);
    ExitWithError("the connection to the display was lost", false);
}

} // namespace

void DisplayLoss::Watch()
{
    // The library SDL loaded for its window is this one: the handler is the process's.
    XSetIOErrorHandler(&OnConnectionLost);
}

bool DisplayLoss::HasHappened()
{
    return g_lost;
}

} // namespace platform
