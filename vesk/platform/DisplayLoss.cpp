#include "vesk/platform/DisplayLoss.h"

#include "vesk/platform/FatalError.h"

#include <X11/Xlib.h>
#include <atomic>

namespace platform
{
namespace
{

std::atomic<bool> g_lost = false;

// Xlib ends the process itself if this returns.
int OnConnectionLost(Display* /*display*/)
{
    g_lost = true;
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
