#pragma once

#include <string>

namespace app
{

class OrlApp;

struct Places;

// The program's first step on the machine: the places of its files, the one-copy lock, the
// leftovers of saves cut short removed. Ends the process when it cannot go on: status 1 with an
// error when there is no folder for the player's files or no lock can be made in it, status 0
// with a notice (standard error, and a message box where a display exists) when another copy of
// the game runs for this user.
Places Prepare();

// The program entry's first steps, in order: the log into the state folder's "log.txt"
// (truncated), the configuration file in the configuration folder, the player's files in the save
// folder, data from the data folder alone, the SDL platform with its link to the renderer, the
// graphics-layer renderer. The renderer is never destroyed, as the render facade leaves its
// implementation alone; a global keeps it reachable.
void InstallSystem(const Places& places);

// Ends the process with an error unless the data folder holds a whole data.pak; later, the same way
// when a file the game cannot run without fails to load (io::RequiredData). A file it can go
// without that is there but does not load (io::DamagedData) is said once, and the game goes on.
void RequireDataPack(const std::string& dataFolder);

// Runs the application on the installed platform until it stops, then finishes it (window tree
// and board tables released, jump page opened). The program's exit status.
int Run(OrlApp& application);

} // namespace app
