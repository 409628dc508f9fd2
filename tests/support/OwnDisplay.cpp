/*
 * Runs a private Xvfb server and lists the windows mapped on it. The constructor spawns Xvfb and
 * polls a file in a temp folder until the server writes its display number there. ViewableWindows
 * opens an Xlib connection on first use and keeps it. End closes that connection before killing
 * the server and is safe to call again, since the destructor calls it too.
 */
#include "tests/support/OwnDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace test
{
namespace
{

// A window may go between the listing and the question: Xlib's own handler would end the test.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

OwnDisplay::OwnDisplay()
{
    // Xvfb writes its display number into this file once it is ready.
    const std::string number = m_folder.File("display");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, fd 3 is opened on that file, so "-displayfd 3" writes the number there.
    posix_spawn_file_actions_addopen(&actions, 3, number.c_str(), O_WRONLY | O_CREAT, 0600);
    std::string program = "Xvfb";
    // With Width at 1024 this gives "1024x768x24".
    const std::string screen = std::to_string(Width) + "x768x24";
    // The "-nolisten tcp" option keeps the server off TCP, reachable only locally.
    std::vector<std::string> words = {program, "-displayfd", "3",         "-screen",
                                      "0",     screen,       "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // A failed spawn leaves m_pid at -1, so the wait loop, End and ViewableWindows all do nothing.
    if (posix_spawnp(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Polls every 20 ms for up to 20 seconds. If the file is never completed, m_name stays empty.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (m_pid > 0 && m_name.empty() && std::chrono::steady_clock::now() < deadline)
    {
        std::ifstream file(number);
        const std::string text((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
        // The number counts as written only when the newline arrives. For example, "1\n" gives
        // ":1", while a partial "1" is polled again.
        if (!text.empty() && text.back() == '\n')
            m_name = ":" + text.substr(0, text.size() - 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

OwnDisplay::~OwnDisplay()
{
    End();
}

void OwnDisplay::End()
{
    // Before the server goes: Xlib ends a process whose connection is lost.
    if (m_client)
        XCloseDisplay(m_client);
    m_client = nullptr;
    if (m_pid <= 0)
        return;
    // SIGKILL followed by waitpid reaps the server, so no zombie remains.
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
    // Resetting the pid makes a second End, or the destructor after End, a no-op.
    m_pid = -1;
}

OwnDisplay::Windows OwnDisplay::ViewableWindows()
{
    Windows found;
    // The connection is opened lazily on the first query and reused. After End, m_pid <= 0
    // prevents reconnecting.
    if (!m_client && m_pid > 0 && !m_name.empty())
        m_client = XOpenDisplay(m_name.c_str());
    if (!m_client)
        return found;
    const XErrorHandler previous = XSetErrorHandler(&IgnoreError);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_client, DefaultRootWindow(m_client), &root, &parent, &children, &count) == 0)
        count = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes{};
        // Windows that cannot be queried, are not viewable, or are override-redirect are skipped.
        if (XGetWindowAttributes(m_client, children[i], &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.override_redirect)
            continue;
        Window owner = 0;
        // The owner stays 0 when the window has no WM_TRANSIENT_FOR hint.
        XGetTransientForHint(m_client, children[i], &owner);
        found.push_back({children[i], owner, attributes.width});
    }
    if (children)
        XFree(children);
    // Syncing makes any errors from these requests arrive while IgnoreError is still installed.
    XSync(m_client, False);
    XSetErrorHandler(previous);
    return found;
}

bool OwnDisplay::WaitForWindows(const std::function<bool(const Windows&)>& check)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Rechecks every 50 ms, and gives up once 30 seconds have passed without the check passing.
    while (!check(ViewableWindows()))
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace test
