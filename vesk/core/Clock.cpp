/*
 * Supplies milliseconds from the steady clock and lets tests replace both the time source and the
 * sleep. It also keeps a smoothed frame time. Update samples SystemTime once per frame. Between
 * timer ticks it extrapolates with a learned per-call step; on each tick it nudges that step
 * toward the real milliseconds per call. The result only moves forward, judged by wrap-aware
 * comparison.
 */
#include "vesk/core/Clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace core
{
namespace
{
uint32_t SteadyMilliseconds()
{
    using namespace std::chrono;
    static const steady_clock::time_point start = steady_clock::now();
    const auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
    return static_cast<uint32_t>(elapsed) + 65536u;
}

Clock::TimeSource& CurrentSource()
{
    static Clock::TimeSource source;
    return source;
}

Clock::Sleeper& CurrentSleeper()
{
    static Clock::Sleeper sleeper;
    return sleeper;
}

// Starts the count when the program loads rather than at the first reading.
[[maybe_unused]] const uint32_t g_startup = SteadyMilliseconds();
} // namespace

uint32_t Clock::SystemTime()
{
    const TimeSource& source = CurrentSource();
    return source ? source() : SteadyMilliseconds();
}

Clock::TimeSource Clock::SetTimeSource(TimeSource source)
{
    return std::exchange(CurrentSource(), std::move(source));
}

void Clock::Sleep(uint32_t milliseconds)
{
    const Sleeper& sleeper = CurrentSleeper();
    if (sleeper)
        sleeper(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Clock::Sleeper Clock::SetSleeper(Sleeper sleeper)
{
    return std::exchange(CurrentSleeper(), std::move(sleeper));
}

Clock::Clock() : m_now(SystemTime()), m_last(m_now), m_sample(m_now) {}

void Clock::Update()
{
    const uint32_t t = SystemTime();
    uint32_t candidate;
    if (t == m_sample)
    {
        // Between ticks the time is guessed forward: the nth repeat of the same reading adds n
        // steps to it.
        candidate = m_sample + m_calls * m_step;
        ++m_calls;
    }
    else
    {
        // The average milliseconds per Update over the last tick, e.g. 12 ms across 3 calls gives
        // 4. The step moves one toward it per tick and never drops below 1. The guard covers a
        // tick seen on the very first Update, when m_calls is still 0.
        const uint32_t q = (t - m_sample) / (m_calls == 0 ? 1 : m_calls);
        if (m_step < q)
            ++m_step;
        else if (m_step > q && m_step > 1)
            --m_step;
        m_sample = t;
        m_calls = 1;
        candidate = t;
    }
    // A plain unsigned maximum would hold the clock at its pre-wrap value for 49 days.
    m_now = m_last = TimeAfter(candidate, m_last) ? candidate : m_last;
}

} // namespace core
