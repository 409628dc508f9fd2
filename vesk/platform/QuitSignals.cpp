/*
 * Installs one handler that only sets a shared flag on SIGINT, SIGTERM and, unless already
 * ignored, SIGHUP, keeping the previous actions to put back on destruction; Take reads and clears
 * the flag.
 */
#include "vesk/platform/QuitSignals.h"

#include <csignal>

namespace platform
{
namespace
{

volatile std::sig_atomic_t g_quitRequested = 0;

void OnQuitSignal(int)
{
    g_quitRequested = 1;
}

} // namespace

QuitSignals::QuitSignals()
{
    struct sigaction action = {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &m_previousInterrupt);
    sigaction(SIGTERM, &action, &m_previousTerminate);
    // Read first, without changing it, so an ignored SIGHUP is left ignored.
    sigaction(SIGHUP, nullptr, &m_previousHangUp);
    if (m_previousHangUp.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &action, nullptr);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
    sigaction(SIGHUP, &m_previousHangUp, nullptr);
    g_quitRequested = 0; // one that came during the shut-down belongs to this run
}

bool QuitSignals::Take()
{
    if (!g_quitRequested)
        return false;
    g_quitRequested = 0;
    return true;
}

} // namespace platform
