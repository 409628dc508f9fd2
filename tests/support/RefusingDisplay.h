#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test
{

// An X display of a number of its own that closes its first connections unanswered, as a server
// under load now and then does, and passes every later one on to a running display's local
// socket. It holds the number as X servers do (a lock file) and listens on the abstract socket,
// which X clients try first.
class RefusingDisplay
{
public:
    // The display to pass on to, ":<number>", and how many connections to close first.
    RefusingDisplay(const std::string& target, int refusals);
    ~RefusingDisplay();
    RefusingDisplay(const RefusingDisplay&) = delete;
    RefusingDisplay& operator=(const RefusingDisplay&) = delete;

    // ":<number>", or "" when no number could be had.
    const std::string& Name() const { return m_name; }
    // The connections closed so far.
    int Refused() const { return m_refused; }

private:
    bool Listen(int number);
    void Accept();
    // Copies one direction of a connection until its end.
    static void Pass(int from, int to);

    std::string m_targetSocket;
    const int m_refusals;
    std::atomic<int> m_refused{0};
    std::string m_name;
    std::string m_lockFile;
    int m_listener = -1;
    std::thread m_acceptor;
    std::mutex m_mutex;
    std::vector<int> m_sockets;
    std::vector<std::thread> m_passers;
};

} // namespace test
