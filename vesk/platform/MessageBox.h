#pragma once

#include <string>

namespace platform
{

// A message box of SDL's that waits for its answer. Over the top-level window of the X class
// given (the copy of the program already running), when one is on show: window managers keep a
// box made for a window above it, full screen included. SDL draws the box in a process it forks;
// that process ends with this one, so a box whose program was killed does not stay open.
void ShowMessageBox(bool error, const std::string& title, const std::string& text,
                    const std::string& ownerClass = "");

} // namespace platform
