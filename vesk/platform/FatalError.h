#pragma once

#include <string>

namespace platform
{

// The title of the message box that shows a fatal error where a display exists. None is shown
// until the program sets one: tools and tests only log and print.
void SetErrorBoxTitle(const std::string& title);

// True for SDL's video drivers that show nothing (tests ask for them); false for none.
bool ShowsNothing(const char* videoDriver);

// Ends the program for a fault it cannot run on, loudly rather than with a black or invisible
// window: "Error: <text>" in the log, "<program>: <text>" as one line on standard error, the
// message box unless told otherwise (a box on a display that still runs would wait for a click
// nobody may give), then exit status 1 (the exit handlers save what the stores hold).
[[noreturn]] void ExitWithError(const std::string& text, bool showBox = true);

// Tells the player of a fault the game goes on past (a file of theirs it leaves alone):
// "<program>: <text>" as one line on standard error, and a warning box over the game's window
// where a display shows one.
void ShowWarning(const std::string& text);

} // namespace platform
