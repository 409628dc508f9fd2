#pragma once

#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/TempDir.h"
#include "tests/vesk/gui/Probe.h"
#include "vesk/core/ptr.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/Window.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdint>
#include <deque>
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
    core::ptr<ProbeWindow> MakeWindow(const std::string& name, const math::Rect& rect = {}) const;
    core::ptr<ProbeContainer> MakeContainer(const std::string& name,
                                            const math::Rect& rect = {}) const;
    // The journal's entries so far, then empties it.
    std::vector<std::string> Take();
    // The names of the window's children, newest first.
    static std::vector<std::string> ChildNames(const gui::Window& window);
    // Moves the fake clock and lets the frame clock see it.
    void Advance(uint32_t milliseconds);

    test::FakeClock m_clock;
    test::LogCapture m_log;
    test::RecordingRender m_render;
    test::RecordingScriptEngine m_script;
    Journal m_journal = NewJournal();
};

// The GUI fixture with a temporary data folder as the working directory, the framework's window
// types registered in a fresh factory, and fresh caches of documents and styles.
class XmlFixture : public GuiFixture
{
protected:
    XmlFixture();

    // The root element of the text, parsed into a document that lives as long as the test.
    const TiXmlElement* Element(const std::string& text);
    // The log lines so far, then empties it.
    std::vector<std::string> TakeLog();

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};

private:
    std::deque<TiXmlDocument> m_documents;
};

} // namespace test
