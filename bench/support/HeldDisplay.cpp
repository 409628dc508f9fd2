/*
 * Keeps one X connection per DISPLAY value for the whole process, in a function-local static map
 * filled at the first call for that value. Failures are stored as well, so later calls for the
 * same DISPLAY return the same reason without trying again. The first successful connection
 * installs an error handler that drops errors of held displays and passes the rest to the handler
 * it replaced.
 */
#include "bench/support/HeldDisplay.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <map>
#include <optional>

namespace bench
{

namespace
{

// By DISPLAY's value, none when it is not set.
using Connections = std::map<std::optional<std::string>, DisplayConnection>;

Connections& HeldConnections()
{
    static Connections connections;
    return connections;
}

XErrorHandler g_otherHandler = nullptr;

int IgnoreErrorsOfHeld(Display* display, XErrorEvent* error)
{
    for (const auto& [name, connection] : HeldConnections())
        if (connection.display == display)
            return 0;
    return g_otherHandler ? g_otherHandler(display, error) : 0;
}

DisplayConnection Connect(const char* name)
{
    DisplayConnection connection;
    if (!name)
        connection.failure = "no X display: DISPLAY is not set (run under xvfb-run)";
    else if (!name[0])
        connection.failure = "no X display: DISPLAY is empty (run under xvfb-run)";
    else if (!(connection.display = XOpenDisplay(name)))
        connection.failure = "cannot connect to the X display '" + std::string(name) + "'";
    else if (!g_otherHandler)
        g_otherHandler = XSetErrorHandler(IgnoreErrorsOfHeld);
    return connection;
}

} // namespace

const DisplayConnection& HeldDisplay()
{
    const char* name = std::getenv("DISPLAY");
    // The optional key keeps an unset DISPLAY apart from an empty one, each with its own stored
    // failure.
    const std::optional<std::string> key = name ? std::optional<std::string>(name) : std::nullopt;
    auto found = HeldConnections().find(key);
    if (found == HeldConnections().end())
        found = HeldConnections().emplace(key, Connect(name)).first;
    return found->second;
}

} // namespace bench
