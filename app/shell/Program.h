#pragma once

class OrlApp;

namespace app
{

struct Places;

// The program entry's first steps, in order: the log into the state folder's "log.txt"
// (truncated), the configuration file in the configuration folder, the player's files in the save
// folder, data from the data folder alone, the SDL platform with its link to the renderer, the
// graphics-layer renderer. The renderer is never destroyed, as the render facade leaves its
// implementation alone; a global keeps it reachable.
void InstallSystem(const Places& places);

// Runs the application on the installed platform until it stops, then finishes it (window tree
// and board tables released, jump page opened). The program's exit status.
int Run(OrlApp& application);

} // namespace app
