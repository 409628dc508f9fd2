#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace bench
{

// A connection to an X display, or why there is none.
struct DisplayConnection
{
    Display* display = nullptr;
    // "no X display: DISPLAY is not set", "cannot connect to the X display ':7'", ...
    std::string failure;
};

// The connection to the display that DISPLAY names, made at the first call for that name and
// held until the process ends. An X server started as xvfb-run starts it resets when its last
// client leaves, and cuts off a client that connects during the reset: a benchmark that holds
// this connection lets the programs it starts and its own windows come and go while the server
// keeps a client throughout. Errors of the connection (a window gone before it was watched) are
// ignored; those of any other connection go to the handler there was before.
const DisplayConnection& HeldDisplay();

} // namespace bench
