/*
 * Every time argument goes through OrNow, so 0 means the current system time; elapsed time is
 * clamped at 0 and compared with the period.
 */
#include "vesk/core/Timer.h"

#include "vesk/core/Clock.h"

namespace core
{
namespace
{
uint32_t OrNow(uint32_t time)
{
    return time == 0 ? Clock::SystemTime() : time;
}
} // namespace

Timer::Timer() : Timer(0) {}

Timer::Timer(uint32_t period) : m_start(Clock::SystemTime()), m_period(period) {}

void Timer::Reset(uint32_t time)
{
    m_start = OrNow(time);
}

bool Timer::IsExpired(uint32_t time) const
{
    return Elapsed(time) >= m_period;
}

bool Timer::Tick(uint32_t time)
{
    time = OrNow(time);
    if (Elapsed(time) < m_period)
        return false;
    // The restart is at the check time, not at start plus period, so a late check delays every
    // later period.
    m_start = time;
    return true;
}

uint32_t Timer::Elapsed(uint32_t time) const
{
    // Read as unsigned, a time just before the start would seem 49 days later.
    const uint32_t elapsed = OrNow(time) - m_start;
    // With start 1000 and time 990, the difference wraps to 4294967286, which is -10 as int32_t,
    // so 0 is returned.
    return static_cast<int32_t>(elapsed) < 0 ? 0 : elapsed;
}

uint32_t Timer::Remaining(uint32_t time) const
{
    const uint32_t elapsed = Elapsed(time);
    return elapsed <= m_period ? m_period - elapsed : 0;
}

} // namespace core
