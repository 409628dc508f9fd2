#pragma once

#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/vesk/gui/Probe.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/Window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace test
{

using ProbeWindow = Probe<gui::Window>;
using ProbeContainer = Probe<gui::Container>;

// A recording renderer and script engine, a fake frame clock, a captured log and a fresh root
// window for every test.
class GuiFixture : public ::testing::Test
{
protected:
    GuiFixture();
    ~GuiFixture() override;

    core::ptr<ProbeWindow> MakeWindow(const std::string& name, const math::Rect& rect = {}) const;
    core::ptr<ProbeContainer> MakeContainer(const std::string& name,
                                            const math::Rect& rect = {}) const;
    // The journal's entries so far, then empties it.
    std::vector<std::string> Take();
    // Moves the fake clock and lets the frame clock see it.
    void Advance(uint32_t milliseconds);

    test::FakeClock m_clock;
    test::LogCapture m_log;
    test::RecordingRender m_render;
    test::RecordingScriptEngine m_script;
    Journal m_journal = NewJournal();
};

} // namespace test
