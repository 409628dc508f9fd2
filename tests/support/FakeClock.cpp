/*
 * Points core::Clock's time source at m_now and its sleeper at a lambda that logs each sleep and
 * adds it to m_now; the destructor clears both before Destroy.
 */
#include "tests/support/FakeClock.h"

#include "vesk/core/Clock.h"

namespace test
{

FakeClock::FakeClock(uint32_t start) : m_now(start)
{
    core::Clock::SetTimeSource([this] { return m_now; });
    core::Clock::SetSleeper(
        [this](uint32_t milliseconds)
        {
            m_sleeps.push_back(milliseconds);
            m_now += milliseconds;
        });
    core::Clock::Destroy();
}

FakeClock::~FakeClock()
{
    core::Clock::SetTimeSource({});
    core::Clock::SetSleeper({});
    core::Clock::Destroy();
}

} // namespace test
