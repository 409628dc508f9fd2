#pragma once

#include <string>

namespace platform
{

// True for SDL's video drivers that show nothing (tests ask for them); false for none.
bool ShowsNothing(const char* videoDriver);

// Ends the program for a fault it cannot run on, loudly rather than with a black or invisible
// window: "Error: <text>" in the log, "<program>: <text>" as one line on standard error, the
// message box (BoxProcess) unless told otherwise (a box on a display that still runs would wait for
// a click nobody may give), then exit status 1 (the exit handlers save what the stores hold).
[[noreturn]] void ExitWithError(const std::string& text, bool showBox = true);

// Tells the player of a fault the game goes on past (a file of theirs it leaves alone):
// "<program>: <text>" as one line on standard error, and a warning box over the game's window
// once it is on show (BoxProcess), which the game does not wait on.
void ShowWarning(const std::string& text);

} // namespace platform
