#pragma once

#include <string>

namespace platform
{

enum class BoxKind
{
    Error,
    Warning,
    Information,
};

// A message box of SDL's that waits for its answer. Over the X window given, or else over the
// top-level window of the X class given when one is on show (the copy of the program already
// running): window managers keep a box made for a window above it, full screen included. SDL
// draws the box in a process it forks; that process ends with this one, so a box whose program
// was killed does not stay open. The program itself shows its boxes through BoxProcess.
void ShowMessageBox(BoxKind kind, const std::string& title, const std::string& text,
                    unsigned long ownerWindow = 0, const std::string& ownerClass = "");

} // namespace platform
