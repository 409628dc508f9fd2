#pragma once

namespace players
{

// Puts the script functions over players, level sets and scores into the interpreter's table at
// their places. The program calls it before it starts the interpreter; calling it again adds
// nothing.
void AddGameFunctions();

} // namespace players
