#pragma once

#include <cstdint>

namespace core
{

// An interval timer on the system time (not the frame clock), copied freely. Every operation that
// takes a time reads 0 as "now" (Clock::SystemTime). A time before the start counts as no time
// elapsed, so a start taken from the system time and checks made with frame-clock times agree.
class Timer
{
public:
    Timer();
    explicit Timer(uint32_t period);

    void Reset(uint32_t time = 0);
    bool IsExpired(uint32_t time = 0) const;
    // When a full period has passed, restarts at the time of the check and returns true.
    bool Tick(uint32_t time = 0);
    uint32_t Elapsed(uint32_t time = 0) const;
    // 0 once the period has fully elapsed.
    uint32_t Remaining(uint32_t time = 0) const;

    uint32_t GetStart() const { return m_start; }
    uint32_t GetPeriod() const { return m_period; }
    void SetPeriod(uint32_t period) { m_period = period; }

private:
    uint32_t m_start;
    uint32_t m_period;
};

} // namespace core
