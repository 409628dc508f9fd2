#pragma once

#include <signal.h>

namespace platform
{

// While it lives, SIGINT, SIGTERM and SIGHUP (a closed terminal, a logout) only raise a flag that
// the run loop takes as a quit message, so an interrupted game still shuts down and saves like a
// closed window. A SIGHUP the starting process ignored (nohup) stays ignored.
class QuitSignals
{
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once for each arrival of any of them since the last call.
    static bool Take();

private:
    struct sigaction m_previousInterrupt;
    struct sigaction m_previousTerminate;
    struct sigaction m_previousHangUp;
};

} // namespace platform
