#pragma once

#include <signal.h>

namespace platform
{

// While it lives, SIGINT and SIGTERM only raise a flag that the run loop takes as a quit
// message, so an interrupted game still shuts down and saves like a closed window.
class QuitSignals
{
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once for each arrival of either signal since the last call.
    static bool Take();

private:
    struct sigaction m_previousInterrupt;
    struct sigaction m_previousTerminate;
};

} // namespace platform
