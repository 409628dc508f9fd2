#pragma once

#include "tests/support/ScriptedKeyboard.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "tests/vesk/gui/LogProbe.h"
#include "vesk/gui/RootWindow.h"

#include <string>
#include <vector>

namespace test
{

// The XML fixture with a scripted mouse and keyboard and the element "probe" registered.
class RootFixture : public XmlFixture
{
protected:
    RootFixture();

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }
    // One frame of the root; what it logged, without the loader's lines.
    std::vector<std::string> Frame();
    // Presses the key for one frame and releases it in the next; what both frames logged.
    std::vector<std::string> Tap(int key);
    // Writes the screen file, loads it and forgets what that logged.
    void Load(const std::string& name, const std::string& text, bool clear = true);
    // The log so far without the loader's lines (and the probes' updates unless m_updates is
    // set), then empties it.
    std::vector<std::string> Lines();
    // The probe of that path below the root.
    LogProbe& Probe(const std::string& path);
    // The names of the root's children, newest first.
    static std::vector<std::string> Names() { return ChildNames(Root()); }
    // For tests of whole screens: the pointer away from every window, updates in the lines.
    void WatchScreens();

    bool m_updates = false;
    test::ScriptedMouse m_mouse;
    test::ScriptedKeyboard m_keyboard;
};

} // namespace test
