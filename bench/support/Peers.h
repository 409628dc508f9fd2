#pragma once

#include <map>
#include <string>

namespace bench
{

// What one run of a peer program reported: its own figures by name and, when it marked its first
// shown frame, the seconds from its start to that mark. Without figures only the failure says why.
struct PeerRun
{
    std::map<std::string, double> figures;
    double toWindowSeconds = 0.0;
    // "love ended without its figures (exit status 1)", ...
    std::string failure;

    bool Ran() const { return !figures.empty(); }
};

// Whether a peer program is installed: found on PATH, or at the path given. Where it is not, says
// so on standard error with the benchmarks left out for it, as a peer missing is no fault of the
// run; benchmarks of a peer are registered only where this is true.
bool PeerInstalled(const std::string& program, const std::string& leftOut);

// Writes into the folder a LÖVE game of an 800 by 600 window without vertical sync or sound whose
// main.lua is the given Lua text; false when it cannot be written.
bool WriteLoveGame(const std::string& folder, const std::string& mainLua);

// Runs LÖVE on a game of an 800 by 600 window without vertical sync or sound whose main.lua is
// the given Lua text. Besides LÖVE's own functions the text may call report(name, number), kept
// in PeerRun::figures, and mark_window(), which stamps PeerRun::toWindowSeconds; it must quit.
PeerRun RunLove(const std::string& mainLua);

// A love.run of one frame after another with neither the stock loop's 1 ms sleep nor anything
// but events, love.draw, a clear and a present; after 10 frames it counts for seconds and reports
// "fps".
std::string LoveLoopWithoutSleep(double seconds);

// The resident memory in megabytes and the processor seconds (all threads) so far of a process;
// false when it has gone.
bool SampleProcess(int pid, double& residentMegabytes, double& cpuSeconds);

// Starts a program with no arguments, lets it settle for settleSeconds, then samples its memory
// and its processor share over idleSeconds and ends it; figures "resident_MB" and "cpu_percent".
// Empty when it cannot be started or ends by itself.
PeerRun SampleIdleProgram(const std::string& program, double settleSeconds, double idleSeconds);

} // namespace bench
