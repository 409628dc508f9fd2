#pragma once

#include "vesk/platform/Application.h"

#include <functional>
#include <string>
#include <vector>

namespace test
{

// An application that records every hook the platform calls, in order ("Init", "Tick", ...), and
// stops itself after a set number of ticks (never when 0).
class TestApplication : public platform::Application
{
public:
    explicit TestApplication(int stopAfterTicks = 0);

    void Init() override;
    void Tick() override;
    void Shutdown() override;
    void Quit() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDisplayChange() override;

    int Count(const std::string& hook) const;

    std::vector<std::string> m_calls;
    int m_stopAfterTicks;
    // Runs inside every Tick, after it is recorded.
    std::function<void()> m_onTick;

private:
    int m_ticks = 0;
};

} // namespace test
