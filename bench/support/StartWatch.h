#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench
{

// A program's start seen from outside, on the X display the benchmark runs under: from its exec
// to its window's first map, and to the first picture it draws once a marker file shows that its
// first screen is there; its resident memory at that picture, whole and by holder. Without that
// picture only the failure says why.
struct StartRun
{
    double windowSeconds = 0.0;
    double firstScreenSeconds = 0.0;
    double residentMegabytes = 0.0;
    // "heap", "anonymous" (other private blocks: thread stacks, shared images, the interpreter's
    // own pages), "driver" (the OpenGL driver's code and data), "interpreter", "program" and
    // "libraries" (every other file).
    std::map<std::string, double> residentParts;
    // "cannot connect to the X display ':7'", "love is not installed", "bare_window ended before
    // its first screen (exit status 1)", ...
    std::string failure;

    bool Ran() const { return firstScreenSeconds > 0.0; }
};

// What marks the first screen: a line in a file, or (empty text) the file's appearance. The file
// is removed before the start.
struct ScreenMarker
{
    std::string file;
    std::string text;
};

// Starts argv[0] (looked for on PATH) with the environment's additions, watches its first
// top-level window on the held display, and ends it with SIGTERM once the first screen is drawn.
StartRun WatchStart(const std::vector<std::string>& argv,
                    const std::vector<std::pair<std::string, std::string>>& environment,
                    const ScreenMarker& marker);

// The resident megabytes of a running process by holder, as StartRun::residentParts.
std::map<std::string, double> ResidentParts(int pid);

} // namespace bench
