/*
 * Records each platform hook by name in m_calls, in the order the hooks are called. Tick also runs
 * the optional callback and calls Stop once the tick count reaches m_stopAfterTicks.
 */
#include "tests/support/TestApplication.h"

#include <algorithm>

namespace test
{

TestApplication::TestApplication(int stopAfterTicks) : m_stopAfterTicks(stopAfterTicks) {}

void TestApplication::Init()
{
    m_calls.push_back("Init");
}

void TestApplication::Tick()
{
    m_calls.push_back("Tick");
    if (m_onTick)
        m_onTick();
    // Ticks are counted only while a limit is set. With a limit of 3, the third Tick calls Stop
    // after the callback has run.
    if (m_stopAfterTicks > 0 && ++m_ticks >= m_stopAfterTicks)
        Stop();
}

void TestApplication::Shutdown()
{
    m_calls.push_back("Shutdown");
}

void TestApplication::Quit()
{
    m_calls.push_back("Quit");
    // After it is recorded, Quit is still handled by the base class.
    Application::Quit();
}

void TestApplication::OnActivate()
{
    m_calls.push_back("OnActivate");
}

void TestApplication::OnDeactivate()
{
    m_calls.push_back("OnDeactivate");
}

void TestApplication::OnDisplayChange()
{
    m_calls.push_back("OnDisplayChange");
}

int TestApplication::Count(const std::string& hook) const
{
    // The number of times the name was recorded, for example 3 after three Ticks.
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), hook));
}

} // namespace test
