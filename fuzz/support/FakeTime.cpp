/*
 * A counter, starting at 100000, stands in for system time.
 */
#include "fuzz/support/FakeTime.h"

#include "vesk/core/Clock.h"

namespace fuzz
{

namespace
{
uint32_t g_now = 100000;
} // namespace

void AdvanceTime(uint32_t milliseconds)
{
    // Installs the time source once, on the first call, before the counter first moves.
    static const bool installed = []
    {
        core::Clock::SetTimeSource([] { return g_now; });
        return true;
    }();
    static_cast<void>(installed);
    g_now += milliseconds;
    core::Clock::Get().Update();
}

} // namespace fuzz
