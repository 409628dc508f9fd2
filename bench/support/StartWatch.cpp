#include "bench/support/StartWatch.h"

#include "bench/support/ExitStatus.h"
#include "bench/support/HeldDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr auto kLongestStart = std::chrono::seconds(60);
constexpr auto kLongestExit = std::chrono::seconds(10);
constexpr int kPollMilliseconds = 1;

// environ with the additions, each replacing a variable of its name.
std::vector<std::string>
EnvironmentWith(const std::vector<std::pair<std::string, std::string>>& additions)
{
    std::vector<std::string> result;
    for (char** variable = environ; *variable; ++variable)
    {
        const std::string entry = *variable;
        bool replaced = false;
        for (const auto& [name, value] : additions)
            replaced = replaced || entry.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            result.push_back(entry);
    }
    for (const auto& [name, value] : additions)
        result.push_back(name + "=" + value);
    return result;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

bool MarkerShown(const ScreenMarker& marker)
{
    if (marker.text.empty())
        return access(marker.file.c_str(), F_OK) == 0;
    std::ifstream in(marker.file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find(marker.text) != std::string::npos;
}

double ResidentMegabytesOf(int pid)
{
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The holder of a mapping by its name; the program is the process's executable.
std::string HolderOf(const std::string& name, const std::string& program)
{
    if (name == "[heap]")
        return "heap";
    if (name.empty() || name[0] == '[' || Contains(name, "/SYSV"))
        return "anonymous";
    if (name == program)
        return "program";
    for (const char* driver : {"/dri/", "libLLVM", "libGL", "libglapi", "libEGL", "libgbm",
                               "libdrm", "libz3", "mesa_shader_cache"})
        if (Contains(name, driver))
            return "driver";
    if (Contains(name, "libruby") || Contains(name, "libluajit") || Contains(name, "/ruby/"))
        return "interpreter";
    return "libraries";
}

// SIGTERM, and SIGKILL when it has not ended within ten seconds.
void End(pid_t pid)
{
    kill(pid, SIGTERM);
    const Clock::time_point asked = Clock::now();
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid)
    {
        if (Clock::now() - asked > kLongestExit)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        usleep(1000);
    }
}

StartRun Failed(const std::string& why)
{
    StartRun run;
    run.failure = why;
    return run;
}

// The last part of a program's path, as a reader names it.
std::string ProgramName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::map<std::string, double> ResidentParts(int pid)
{
    const std::string proc = "/proc/" + std::to_string(pid);
    char link[4096] = {};
    const ssize_t length = readlink((proc + "/exe").c_str(), link, sizeof link - 1);
    const std::string program = length > 0 ? std::string(link, static_cast<size_t>(length)) : "";
    std::map<std::string, double> parts;
    std::ifstream smaps(proc + "/smaps");
    std::string line, holder;
    while (std::getline(smaps, line))
    {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:")
        {
            double kilobytes = 0.0;
            fields >> kilobytes;
            parts[holder] += kilobytes / 1024.0;
        }
        else if (first.find('-') != std::string::npos && first.back() != ':')
        {
            // "start-end perms offset device inode [name]"
            std::string perms, offset, device, inode, name;
            fields >> perms >> offset >> device >> inode;
            std::getline(fields >> std::ws, name);
            holder = HolderOf(name, program);
        }
    }
    return parts;
}

StartRun WatchStart(const std::vector<std::string>& argv,
                    const std::vector<std::pair<std::string, std::string>>& environment,
                    const ScreenMarker& marker)
{
    StartRun run;
    const std::string program = ProgramName(argv.at(0));
    const DisplayConnection& connection = HeldDisplay();
    Display* display = connection.display;
    if (!display)
        return Failed(connection.failure);
    int damageEvents = 0, damageErrors = 0;
    if (!XDamageQueryExtension(display, &damageEvents, &damageErrors))
        return Failed("the X display '" + std::string(DisplayString(display)) +
                      "' has no DAMAGE extension");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // What an earlier start left on the connection (its windows' ends) is no news of this one.
    XSync(display, True);

    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = EnvironmentWith(environment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> variablePointers = Pointers(variables);
    // Left from an earlier start it would mark this one at once.
    unlink(marker.file.c_str());
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argumentPointers[0], nullptr, nullptr,
                                        argumentPointers.data(), variablePointers.data());
    if (spawnError == ENOENT && argv[0].find('/') == std::string::npos)
        return Failed(program + " is not installed");
    if (spawnError != 0)
        return Failed("cannot start " + program + ": " + std::strerror(spawnError));
    const auto seconds = [&]
    { return std::chrono::duration<double>(Clock::now() - start).count(); };
    std::set<Window> made; // windows created since the start: the program's
    Window shown = 0;
    Damage damage = 0;
    bool marked = false;
    int status = 0;
    bool ended = false;
    while (!run.Ran() && !ended && Clock::now() - start < kLongestStart)
    {
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify)
                made.insert(event.xcreatewindow.window);
            else if (event.type == MapNotify && !shown && made.count(event.xmap.window) != 0)
            {
                shown = event.xmap.window;
                run.windowSeconds = seconds();
                // Every drawing reports, the window's contents so far too: a level that reports
                // only when the damage was empty needs a subtract after each report, and a
                // program drawing between the report and the server's subtract (a bare window
                // presenting its one picture while a loaded machine holds the watch back) had its
                // picture merged into the report before it and cleared unseen, and the start
                // waited out the minute.
                damage = XDamageCreate(display, shown, XDamageReportRawRectangles);
            }
            else if (event.type == damageEvents + XDamageNotify)
            {
                // The marker is written before the picture is drawn: looked for at each picture,
                // the first picture after it is never taken for one before.
                marked = marked || MarkerShown(marker);
                if (marked && !run.Ran())
                {
                    run.firstScreenSeconds = seconds();
                    run.residentMegabytes = ResidentMegabytesOf(pid);
                    run.residentParts = ResidentParts(pid);
                }
            }
        }
        ended = waitpid(pid, &status, WNOHANG) == pid;
        pollfd events{ConnectionNumber(display), POLLIN, 0};
        poll(&events, 1, kPollMilliseconds);
    }
    // Its window may be gone already: the error that destroying its damage then raises is
    // ignored on the held connection.
    if (damage)
        XDamageDestroy(display, damage);
    XSync(display, False);
    if (!ended)
        End(pid);
    if (run.Ran())
        return run;
    if (ended)
        return Failed(program + " ended before its first screen (" + ExitStatus(status) + ")");
    return Failed(program + (shown ? " drew no first screen" : " showed no window") + " within " +
                  std::to_string(kLongestStart.count()) + " s");
}

} // namespace bench
