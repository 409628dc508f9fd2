#pragma once

namespace platform
{

// The end of the X display connection (the server died, the window was killed, the session
// ended). Xlib's own handler exits, and the exit handlers' window and OpenGL teardown then waits
// for ever on the dead connection, so the game would spin until killed.
class DisplayLoss
{
public:
    // From now on a lost connection ends the process at once through ExitWithError (status 1,
    // no message box), its exit handlers saving what the stores hold.
    static void Watch();
    // True once the connection was lost: nothing may talk to the display any more.
    static bool HasHappened();
};

} // namespace platform
