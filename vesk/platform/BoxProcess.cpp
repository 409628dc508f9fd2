#include "vesk/platform/BoxProcess.h"

#include "vesk/platform/FatalError.h"
#include "vesk/platform/QuitSignals.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform
{
namespace
{

// A request is one packet: kind, whether it is the last box, the owner's X window, then the
// owner's X class and the text, the class ended by a zero byte.
constexpr size_t kHeaderSize = 2 + sizeof(uint64_t);
// Far more than a box can show; a longer text is cut.
constexpr size_t kMaxRequest = 32 * 1024;

struct Request
{
    BoxKind kind = BoxKind::Information;
    bool last = false;
    unsigned long ownerWindow = 0;
    std::string ownerClass;
    std::string text;
};

std::string Pack(const Request& request)
{
    std::string packet(kHeaderSize, '\0');
    packet[0] = static_cast<char>(request.kind);
    packet[1] = static_cast<char>(request.last);
    const uint64_t window = request.ownerWindow;
    std::memcpy(&packet[2], &window, sizeof window);
    packet += request.ownerClass;
    packet += '\0';
    packet += request.text;
    if (packet.size() > kMaxRequest)
        packet.resize(kMaxRequest);
    return packet;
}

std::optional<Request> Unpack(const std::string& packet)
{
    const size_t classEnd = packet.find('\0', kHeaderSize);
    if (packet.size() < kHeaderSize || classEnd == std::string::npos)
        return std::nullopt;
    Request request;
    request.kind = static_cast<BoxKind>(packet[0]);
    request.last = packet[1] != 0;
    uint64_t window = 0;
    std::memcpy(&window, &packet[2], sizeof window);
    request.ownerWindow = static_cast<unsigned long>(window);
    request.ownerClass = packet.substr(kHeaderSize, classEnd - kHeaderSize);
    request.text = packet.substr(classEnd + 1);
    return request;
}

// In a child just forked: it goes when its parent goes, even killed.
void EndWithParent(pid_t parent)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) // gone before the request
        _exit(0);
}

// The box process: shows each request in a process of its own, so that boxes stand side by
// side, until the program closes its end or asks for its last box.
[[noreturn]] void Serve(int requests, const std::string& title)
{
    // Boxes end on their own: the kernel reaps them.
    std::signal(SIGCHLD, SIG_IGN);
    std::string packet(kMaxRequest, '\0');
    for (;;)
    {
        const ssize_t size = recv(requests, packet.data(), packet.size(), 0);
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0)
            _exit(0);
        const std::optional<Request> request = Unpack(packet.substr(0, static_cast<size_t>(size)));
        if (!request)
            continue;
        if (!request->last)
        {
            const pid_t server = getpid();
            if (fork() != 0)
                continue; // the server, or no box for want of a process
            EndWithParent(server);
        }
        close(requests);
        // SDL waits for the process it draws the box in.
        std::signal(SIGCHLD, SIG_DFL);
        ShowMessageBox(request->kind, title, request->text, request->ownerWindow,
                       request->ownerClass);
        _exit(0);
    }
}

unsigned long XWindowOf(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<unsigned long>(info.info.x11.window);
}

} // namespace

BoxProcess::~BoxProcess()
{
    End();
}

void BoxProcess::Start(const std::string& title)
{
    if (m_process > 0 || title.empty() || ShowsNothing(std::getenv("SDL_VIDEODRIVER")))
        return;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    const pid_t program = getpid();
    const pid_t process = fork();
    if (process == 0)
    {
        close(ends[0]);
        EndWithParent(program);
        Serve(ends[1], title);
    }
    close(ends[1]);
    if (process < 0)
    {
        close(ends[0]);
        return;
    }
    m_process = process;
    m_requests = ends[0];
}

void BoxProcess::Queue(const std::string& text)
{
    core::MutexLock lock(m_mutex);
    if (m_process <= 0)
        return;
    m_queued.push_back(text);
    m_hasQueued = true;
}

void BoxProcess::ShowQueued(SDL_Window* window)
{
    if (!m_hasQueued || !window || (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0)
        return;
    std::vector<std::string> queued;
    {
        core::MutexLock lock(m_mutex);
        queued.swap(m_queued);
        m_hasQueued = false;
    }
    const unsigned long owner = XWindowOf(window);
    for (const std::string& text : queued)
        Send(BoxKind::Warning, false, owner, "", text);
}

void BoxProcess::ShowAndWait(BoxKind kind, const std::string& text, const std::string& ownerClass)
{
    // Handlers of their own from before the box shows: before the run loop the signals would
    // kill the program where it stands, and within it they only raise the loop's flag, which
    // nobody reads meanwhile.
    QuitSignals quitSignals;
    if (m_process > 0 && Send(kind, true, 0, ownerClass, text))
        WaitForEnd();
    End();
}

bool BoxProcess::Send(BoxKind kind, bool last, unsigned long ownerWindow,
                      const std::string& ownerClass, const std::string& text) const
{
    if (m_requests < 0)
        return false;
    const std::string packet = Pack({kind, last, ownerWindow, ownerClass, text});
    // Never blocks the game: a notice that does not fit is in the log and on standard error.
    return send(m_requests, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) ==
           static_cast<ssize_t>(packet.size());
}

void BoxProcess::WaitForEnd()
{
    while (!QuitSignals::Take())
    {
        int status = 0;
        const pid_t ended = waitpid(m_process, &status, WNOHANG);
        if (ended == m_process || (ended < 0 && errno != EINTR))
        {
            m_process = 0;
            return;
        }
        // A signal cuts the pause short.
        const timespec pause = {0, 50'000'000};
        nanosleep(&pause, nullptr);
    }
}

void BoxProcess::End()
{
    core::MutexLock lock(m_mutex);
    if (m_requests >= 0)
        close(m_requests);
    m_requests = -1;
    if (m_process <= 0)
        return;
    // Its boxes go with it: each ends with its parent.
    kill(m_process, SIGKILL);
    int status = 0;
    while (waitpid(m_process, &status, 0) < 0 && errno == EINTR)
    {
    }
    m_process = 0;
}

} // namespace platform
