#include "tests/support/FakeClock.h"

#include "vesk/core/Clock.h"

namespace test
{

FakeClock::FakeClock(uint32_t start) : m_now(start)
{
    core::Clock::SetTimeSource([this] { return m_now; });
    core::Clock::Destroy();
}

FakeClock::~FakeClock()
{
    core::Clock::SetTimeSource({});
    core::Clock::Destroy();
}

} // namespace test
