/*
 * Runs an X display for tests: the constructor claims the first free number from 500 to 999 with a
 * lock file and an abstract listening socket, then starts an accepting thread. That thread closes
 * the first connections it gets and joins each later one to the target display's file-system
 * socket through two copying threads, one per direction. The destructor stops the acceptor, wakes
 * and joins the copiers, closes every socket and removes the lock file.
 */
#include "tests/support/RefusingDisplay.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace test
{
namespace
{

// Numbers far above those servers and xvfb-run usually take.
constexpr int kFirstNumber = 500;
constexpr int kLastNumber = 999;

std::string SocketPath(const std::string& display)
{
    // Keeps what follows the first ':', so ":0" gives "/tmp/.X11-unix/X0"; with no ':' the whole
    // string is used, since npos + 1 is 0.
    return "/tmp/.X11-unix/X" + display.substr(display.find(':') + 1);
}

// The socket's address: abstract (a leading NUL) or in the file system.
sockaddr_un AddressOf(const std::string& path, bool abstract, socklen_t& length)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // An abstract name starts after the NUL already in sun_path[0] of the zeroed address, and the
    // length counts that NUL but no terminator.
    const size_t start = abstract ? 1 : 0;
    std::memcpy(address.sun_path + start, path.data(), path.size());
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + start + path.size());
    return address;
}

// Without SIGPIPE when the other end is gone.
void SendAll(int descriptor, const char* bytes, size_t length)
{
    while (length > 0)
    {
        const ssize_t done = send(descriptor, bytes, length, MSG_NOSIGNAL);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return;
        bytes += done;
        length -= static_cast<size_t>(done);
    }
}

} // namespace

RefusingDisplay::RefusingDisplay(const std::string& target, int refusals)
    : m_targetSocket(SocketPath(target)), m_refusals(refusals)
{
    // Stops at the first number Listen takes; if none is free, m_name stays empty and no thread
    // starts.
    for (int number = kFirstNumber; number <= kLastNumber && m_listener < 0; ++number)
        if (Listen(number))
            m_name = ":" + std::to_string(number);
    if (m_listener >= 0)
        m_acceptor = std::thread([this] { Accept(); });
}

RefusingDisplay::~RefusingDisplay()
{
    if (m_listener >= 0)
    {
        shutdown(m_listener, SHUT_RDWR); // wakes the accepting thread
        m_acceptor.join();
        close(m_listener);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Shutting the sockets wakes passers blocked in read; the descriptors are closed only
        // after the joins, so no number is reused while a thread still reads it.
        for (const int descriptor : m_sockets)
            shutdown(descriptor, SHUT_RDWR);
    }
    for (std::thread& passer : m_passers)
        passer.join();
    for (const int descriptor : m_sockets)
        close(descriptor);
    if (!m_lockFile.empty())
        unlink(m_lockFile.c_str());
}

bool RefusingDisplay::Listen(int number)
{
    const std::string lockFile = "/tmp/.X" + std::to_string(number) + "-lock";
    const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(number);
    if (access(socketPath.c_str(), F_OK) == 0)
        return false;
    // O_EXCL makes creation fail when the lock file already exists, so two processes cannot both
    // claim the number.
    const int lock = open(lockFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (lock < 0)
        return false;
    char pid[16];
    // The pid right-aligned in ten characters and a newline: eleven bytes.
    const int length = std::snprintf(pid, sizeof(pid), "%10d\n", static_cast<int>(getpid()));
    const bool written = write(lock, pid, static_cast<size_t>(length)) == length;
    close(lock);
    if (!written)
    {
        unlink(lockFile.c_str());
        return false;
    }

    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t size = 0;
    const sockaddr_un address = AddressOf(socketPath, true, size);
    // Binding fails when the abstract name is already taken, and the lock file is then removed so
    // the number is left free.
    if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        listen(listener, 16) != 0)
    {
        if (listener >= 0)
            close(listener);
        unlink(lockFile.c_str());
        return false;
    }
    m_listener = listener;
    m_lockFile = lockFile;
    return true;
}

void RefusingDisplay::Accept()
{
    for (;;)
    {
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
        {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // shut down
        }
        // With refusals 2, the first two connections are closed unanswered and the third is passed
        // on.
        if (m_refused < m_refusals)
        {
            ++m_refused;
            close(client);
            continue;
        }
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t size = 0;
        const sockaddr_un address = AddressOf(m_targetSocket, false, size);
        // If the target display cannot be reached, the client is dropped and the loop waits for
        // the next connection.
        if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), size) != 0)
        {
            if (server >= 0)
                close(server);
            close(client);
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sockets.push_back(client);
        m_sockets.push_back(server);
        m_passers.emplace_back([client, server] { Pass(client, server); });
        m_passers.emplace_back([client, server] { Pass(server, client); });
    }
}

void RefusingDisplay::Pass(int from, int to)
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t got = read(from, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        SendAll(to, buffer, static_cast<size_t>(got));
    }
    // Half-closes the other side so its reader sees end of input, while the opposite direction may
    // still run.
    shutdown(to, SHUT_WR);
}

} // namespace test
