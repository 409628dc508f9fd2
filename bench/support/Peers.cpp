/*
 * Starts and measures peer programs for comparison: checks they are installed, runs LÖVE games
 * from temporary folders, and samples a process's memory and processor time from /proc. RunLove
 * puts Lua helpers ahead of the caller's text that write figures and a window marker into files in
 * the game folder, spawns love, and polls every millisecond for the marker and for the exit,
 * killing the game after 60 seconds and then reading the figures back. SampleIdleProgram spawns a
 * program, waits, and takes two /proc samples around an idle interval to derive its processor
 * share.
 */
#include "bench/support/Peers.h"

#include "bench/support/ExitStatus.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Passed to each spawned child, so it inherits the benchmark's environment, including DISPLAY and
// variables set earlier with setenv.
extern char** environ;

namespace bench
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr auto kPoll = std::chrono::milliseconds(1);
// A game that never quits is killed after this long.
constexpr auto kLongestRun = std::chrono::seconds(60);

// Lua spelling of a path: the temporary folders hold no quotes or backslashes.
std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

pid_t Spawn(char* const argv[])
{
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0]; -1 stands for a failed start.
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Whether the child has ended; reaps it when it has.
bool Ended(pid_t pid, int& status)
{
    return waitpid(pid, &status, WNOHANG) == pid;
}

int Reap(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

bool Executable(const std::filesystem::path& path)
{
    // access alone accepts a searchable directory, so directories are excluded.
    return access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path);
}

} // namespace

bool PeerInstalled(const std::string& program, const std::string& leftOut)
{
    bool found = false;
    // A name with a slash is a path and is not searched for on PATH.
    if (program.find('/') != std::string::npos)
        found = Executable(program);
    else if (const char* path = std::getenv("PATH"))
    {
        std::istringstream folders(path);
        std::string folder;
        while (!found && std::getline(folders, folder, ':'))
            found = !folder.empty() && Executable(std::filesystem::path(folder) / program);
    }
    if (!found)
        std::fprintf(stderr, "%s is not installed; left out: %s\n", program.c_str(),
                     leftOut.c_str());
    return found;
}

bool WriteLoveGame(const std::string& folder, const std::string& mainLua)
{
    const std::filesystem::path dir = folder;
    std::ofstream conf(dir / "conf.lua");
    conf << "function love.conf(t)\n  t.window.width = 800\n  t.window.height = 600\n"
         << "  t.window.vsync = 0\n  t.modules.audio = false\n  t.modules.sound = false\n"
         << "  t.modules.joystick = false\nend\n";
    std::ofstream main(dir / "main.lua");
    main << mainLua;
    return conf.good() && main.good();
}

PeerRun RunLove(const std::string& mainLua)
{
    PeerRun run;
    // mkdtemp rewrites the Xs in place, so folder then holds the created path.
    char folder[] = "/tmp/vesk-love-XXXXXX";
    if (!mkdtemp(folder))
        return run;
    const std::filesystem::path dir = folder;
    const std::string figures = (dir / "figures").string();
    const std::string window = (dir / "window").string();
    // The helpers come before the caller's text so its love.load or love.run can call them: report
    // appends a "name value" line with six decimals, and mark_window creates an empty file whose
    // appearance is the signal.
    WriteLoveGame(folder, "function report(name, value)\n"
                          "  local file = io.open(" +
                              Quoted(figures) +
                              ", 'a')\n"
                              "  file:write(name, ' ', string.format('%.6f', value), '\\n')\n"
                              "  file:close()\nend\n"
                              "function mark_window()\n"
                              "  io.open(" +
                              Quoted(window) + ", 'w'):close()\nend\n" + mainLua);
    char program[] = "love";
    char* argv[] = {program, folder, nullptr};
    // Taken before the spawn, so toWindowSeconds includes the process's own start-up.
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(argv);
    if (pid <= 0)
        run.failure = "love is not installed";
    else
    {
        bool marked = false;
        int status = 0;
        while (!Ended(pid, status))
        {
            // The marker is looked for once per poll, so the time it gives is late by up to about
            // kPoll.
            if (!marked && std::filesystem::exists(window))
            {
                marked = true;
                run.toWindowSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            }
            if (Clock::now() - start > kLongestRun)
            {
                kill(pid, SIGKILL);
                // The blocking reap leaves no zombie, and status then reports signal 9.
                status = Reap(pid);
                break;
            }
            std::this_thread::sleep_for(kPoll);
        }
        std::ifstream in(figures);
        std::string name;
        double value = 0.0;
        // Figures written before a kill are kept; a name reported twice keeps its last value.
        while (in >> name >> value)
            run.figures[name] = value;
        // Ran is true with any figure, so the failure is set only when none were written.
        if (!run.Ran())
            run.failure = "love ended without its figures (" + ExitStatus(status) + ")";
    }
    std::filesystem::remove_all(dir);
    return run;
}

std::string LoveLoopWithoutSleep(double seconds)
{
    std::ostringstream lua;
    // The function returned by love.run is called once per frame, and returning 0 quits. The first
    // 10 frames are left out as start-up: 610 frames with 2.0 s since frame 10 report (610 - 10) /
    // 2.0 = 300 fps.
    lua << "function love.run()\n"
        << "  if love.load then love.load() end\n"
        << "  local frames, started = 0, nil\n"
        << "  return function()\n"
        << "    love.event.pump()\n"
        << "    for name in love.event.poll() do\n"
        << "      if name == 'quit' then return 0 end\n"
        << "    end\n"
        << "    love.graphics.origin()\n"
        << "    love.graphics.clear(love.graphics.getBackgroundColor())\n"
        << "    if love.draw then love.draw() end\n"
        << "    love.graphics.present()\n"
        << "    frames = frames + 1\n"
        << "    if frames == 10 then started = love.timer.getTime() end\n"
        << "    if started and love.timer.getTime() - started > " << seconds << " then\n"
        << "      report('fps', (frames - 10) / (love.timer.getTime() - started))\n"
        << "      return 0\n"
        << "    end\n"
        << "  end\n"
        << "end\n";
    return lua.str();
}

bool SampleProcess(int pid, double& residentMegabytes, double& cpuSeconds)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    std::ifstream statm(proc + "/statm");
    long pages = 0, resident = 0;
    // statm begins with total and resident pages: 25,600 resident pages of 4096 bytes give 100 MB.
    if (!(statm >> pages >> resident))
        return false;
    residentMegabytes =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
    // The command name in parentheses may hold spaces: the fields are counted after its end.
    std::ifstream stat(proc + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    // The last ')' is used because the command name itself may contain one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos)
        return false;
    // Skipping ") " leaves the state, field 3, first; utime and stime are fields 14 and 15, in
    // clock ticks.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
    {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    // 250 ticks at 100 ticks per second give 2.5 s.
    cpuSeconds = static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return true;
}

PeerRun SampleIdleProgram(const std::string& program, double settleSeconds, double idleSeconds)
{
    PeerRun run;
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    const pid_t pid = Spawn(argv);
    if (pid <= 0)
    {
        run.failure = "cannot start " + program;
        return run;
    }
    // Settling keeps the program's start-up work out of the idle sample.
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    double resident = 0.0, before = 0.0, after = 0.0;
    int status = 0;
    // Ended has reaped the child here, so there is nothing to kill.
    if (Ended(pid, status))
    {
        run.failure = program + " ended by itself (" + ExitStatus(status) + ")";
        return run;
    }
    if (SampleProcess(pid, resident, before))
    {
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        if (SampleProcess(pid, resident, after))
        {
            run.figures["resident_MB"] = resident;
            // Resident memory comes from the second sample; 0.05 s of processor time over 5 s of
            // wall time is 1%.
            run.figures["cpu_percent"] = 100.0 * (after - before) / wall;
        }
    }
    if (!run.Ran())
        run.failure = program + " ended while it was measured";
    // SIGTERM gives the program an orderly quit (SDL turns it into a quit event), and Reap waits
    // for it to end.
    kill(pid, SIGTERM);
    Reap(pid);
    return run;
}

} // namespace bench
