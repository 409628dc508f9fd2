/*
 * Tests the script functions that act on windows of the RootWindow singleton. It covers lookup by
 * slash-separated paths, show, hide, enable and disable, replacing handler code, and handlers that
 * clear the screen or fail. Before each test the fixture adds container "a", holding window "b",
 * to the root.
 */
#include "tests/support/ruby/RubyTest.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/RootWindow.h"

#include <gmock/gmock.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The root holds the container "a" with the window "b".
class ScreenFunctions : public test::RubyTest
{
protected:
    ScreenFunctions()
    {
        const auto a = core::make_ptr<gui::Container>("a", math::Rect(0, 0, 100, 100));
        a->AddChild(core::make_ptr<gui::Window>("b", math::Rect(0, 0, 10, 10)));
        m_root.AddChild(a);
    }

    // Paths name one window per step, so "a/b" is b inside a.
    core::ptr<gui::Window> Find(const std::string& path) { return m_root.FindWindow(path); }

    gui::RootWindow& m_root = gui::RootWindow::Get();
};

TEST_F(ScreenFunctions, APathWhoseSecondStepNamesNothingChangesNothing)
{
    const bool aEnabled = Find("a")->IsEnabled();
    const bool bEnabled = Find("a/b")->IsEnabled();
    // Misses at the first step, at the second step, and one step too deep all change nothing and
    // log nothing.
    Eval("window_hide('a/nothing')\nwindow_hide('nothing/b')\nwindow_hide('a/b/c')\n"
         "window_disable('a/nothing')\nwindow_enable('a/nothing')");
    EXPECT_TRUE(Find("a")->IsVisible());
    EXPECT_TRUE(Find("a/b")->IsVisible());
    EXPECT_EQ(Find("a")->IsEnabled(), aEnabled);
    EXPECT_EQ(Find("a/b")->IsEnabled(), bEnabled);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(ScreenFunctions, TheLastFlagOfOneHandlerHolds)
{
    // Calls in one evaluation apply in order, so the last show or hide and the last enable or
    // disable decide.
    Eval("window_show('a/b')\nwindow_hide('a/b')\nwindow_disable('a/b')\nwindow_enable('a/b')");
    EXPECT_FALSE(Find("a/b")->IsVisible());
    EXPECT_TRUE(Find("a/b")->IsEnabled());
    Eval("window_hide('a/b')\nwindow_show('a/b')\nwindow_enable('a/b')\nwindow_disable('a/b')");
    EXPECT_TRUE(Find("a/b")->IsVisible());
    EXPECT_FALSE(Find("a/b")->IsEnabled());
}

TEST_F(ScreenFunctions, SetHandlerCodeGivesTheWindowCodeForItsNextEvent)
{
    Find("a/b")->SetHandlerFunction("on_click", "old_function");
    // The new code replaces the function set before. It is evaluated when the event fires, so
    // value_of_click can be defined afterwards.
    Eval("window_set_handler_code('a/b', 'on_click', '$clicked = value_of_click')");
    Eval("def value_of_click\n 'clicked'\nend");
    Find("a/b")->FireHandler("on_click");
    EXPECT_EQ(Inspect("$clicked"), "\"clicked\"");
}

TEST_F(ScreenFunctions, AHandlerMayClearTheScreenThatHoldsItsWindow)
{
    // A raw pointer is taken because the handler removes every strong reference to b held by the
    // root.
    gui::Window* b = Find("a/b").Get();
    b->SetHandlerCode("on_click", "gui_clear\n$cleared = true");
    // gui_clear empties the root, yet the rest of the handler still runs.
    b->FireHandler("on_click"); // b dies while its handler runs
    EXPECT_EQ(Inspect("$cleared"), "true");
    EXPECT_EQ(m_root.GetChildren().Size(), 0u);
}

TEST_F(ScreenFunctions, AWrongArgumentCountInAHandlerEndsInTheLogLine)
{
    // gui_load with two arguments raises; the rest of the handler is skipped and the window stays.
    Find("a/b")->SetHandlerCode("on_click", "gui_load('a.xml', 'b.xml')\n$went_on = true");
    Find("a/b")->FireHandler("on_click");
    EXPECT_THAT(m_log.Lines(), ElementsAre("EngineRuby: Error..."));
    EXPECT_EQ(Inspect("$went_on"), "nil");
    EXPECT_TRUE(Find("a/b"));
}

} // namespace
