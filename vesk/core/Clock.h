#pragma once

#include "vesk/core/Singleton.h"

#include <cstdint>
#include <functional>

namespace core
{

// The frame clock: advanced once per frame, read everywhere. It moves smoothly between the coarse
// steps of the system timer and never runs backwards, also across the 32-bit wrap.
class Clock : public Singleton<Clock>
{
public:
    using TimeSource = std::function<uint32_t()>;
    using Sleeper = std::function<void(uint32_t)>;

    Clock();

    // Monotonic milliseconds since the process started, plus 65536, so that 0 never names a real
    // moment and a first frame is never counted as recent. Wraps after about 49 days.
    static uint32_t SystemTime();
    // Replaces where SystemTime reads from (tests inject time); an empty source restores the
    // system's. Returns the previous source.
    static TimeSource SetTimeSource(TimeSource source);
    // Gives the processor away for the milliseconds: the frame limiter's wait. The thread sleeps
    // unless a sleeper is set (tests move a fake time instead).
    static void Sleep(uint32_t milliseconds);
    // Replaces what Sleep does; an empty sleeper restores the thread's sleep. Returns the previous.
    static Sleeper SetSleeper(Sleeper sleeper);

    // Called once per frame before anything reads the frame time.
    void Update();
    uint32_t Now() const { return m_now; }

private:
    uint32_t m_now;
    uint32_t m_last;
    uint32_t m_sample;
    uint32_t m_calls = 0;
    uint32_t m_step = 1;
};

// True when time a lies after time b, reading their distance modulo 2^32 (valid within 24 days).
inline bool TimeAfter(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) > 0;
}

} // namespace core
