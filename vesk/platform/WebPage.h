#pragma once

#include <string>

namespace platform
{

// Opens an http or https address in the user's browser through xdg-open, started directly with
// the address as its one argument (never through a shell). Anything else is refused with a log
// line. True when xdg-open was started.
bool OpenWebPage(const std::string& address);

} // namespace platform
