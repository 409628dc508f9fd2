#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/RootFixture.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/gui/ListBox.h"
#include "vesk/input/Mouse.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Placements = std::vector<std::pair<int, int>>;

// A full-screen probe under the pointer at (100, 200), and a tab stop away from it whose centre
// (351, 426.5) truncates to (351, 426).
class RootInput : public test::RootFixture
{
protected:
    RootInput()
    {
        // The screen's on_esc runs the script code "esc", which the last step of this constructor
        // binds to a log line; the code is only looked up when Escape fires, so binding it after
        // the load works.
        Load("screen.xml", R"(<gui><handlers><handler name="on_esc" code="esc"/></handlers>
                                <probe id="screen" w="800" h="600"/>
                                <probe id="stop" tabstop="1" x="301" y="401" w="100" h="51"/>
                              </gui>)");
        m_mouse.MoveTo(100, 200);
        // Settles a first frame so tests begin with the screen already hovered: their first frame
        // logs a Move and no Enter.
        Frame();
        m_script.On("esc", [] { core::Log::Get().Write("on_esc ran"); });
    }
};

TEST_F(RootInput, MovesEveryFrameAndReportsButtonsOnlyWhenTheyChange)
{
    // A resting pointer still gives a Move each frame, while a held button gives ButtonDown only
    // in the frame it went down.
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200"));
    m_mouse.Press(0);
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "screen ButtonDown 0 at 100,200"));
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200"));
    m_mouse.Release(0);
    m_mouse.Press(2);
    m_mouse.MoveTo(110, 210);
    // A release, a new press and a move made before one frame all reach the window in that frame,
    // the Move before either button change.
    EXPECT_THAT(Frame(), ElementsAre("screen Move 110,210", "screen ButtonUp 0 at 110,210",
                                     "screen ButtonDown 2 at 110,210"));
}

TEST_F(RootInput, TheWheelsTurnGoesOnceToTheWindowUnderThePointer)
{
    // The turn is made before the press, yet the Wheel line follows the ButtonDown line, and the
    // next frame carries no wheel at all.
    m_mouse.Turn(2);
    m_mouse.Press(0);
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "screen ButtonDown 0 at 100,200",
                                     "screen Wheel 2 at 100,200"));
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200"));
    // Moving onto the stop's truncated centre hands the hover over before the wheel goes there.
    m_mouse.MoveTo(351, 426);
    m_mouse.Turn(-1);
    EXPECT_THAT(Frame(), ElementsAre("screen Leave", "stop Enter", "stop Move 351,426",
                                     "stop Wheel -1 at 351,426"));
}

TEST_F(RootInput, OneFramesEventsComeInOrderAndTypedCharactersInTypingOrder)
{
    m_mouse.Press(1);
    m_keyboard.Type("xyz");
    m_keyboard.Press(65);
    // Characters go to the hovered screen in typing order, the key to the highlighted stop, and
    // the KEYDOWN line comes before the stop's KeyDown.
    EXPECT_THAT(Frame(),
                ElementsAre("screen Move 100,200", "screen ButtonDown 1 at 100,200",
                            "screen Char x at 0,0", "screen Char y at 0,0", "screen Char z at 0,0",
                            "KEYDOWN 65", "stop KeyDown 65 at 0,0"));
    // Two frames have run, the constructor's and this one, at 256 reads each, however many events
    // this frame carried.
    EXPECT_EQ(m_keyboard.Reads(), 2 * 256);
}

TEST_F(RootInput, AHeldKeyGivesOneKeyDownToTheHighlightedStop)
{
    m_keyboard.Press(65);
    // KeyDown only in the key's first frame and KeyUp in the frame after its release, both to the
    // highlighted stop, while the screen under the pointer still gets its Moves.
    EXPECT_THAT(Frame(),
                ElementsAre("screen Move 100,200", "KEYDOWN 65", "stop KeyDown 65 at 0,0"));
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200"));
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200"));
    m_keyboard.Release(65);
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "stop KeyUp 65 at 0,0"));
}

TEST_F(RootInput, TabMovesThePointerToTheNextStopOnItsReleaseBeforeKeyUp)
{
    // Logs the pointer when the stop gets KeyUp, so the lines show the pointer was already placed
    // by then.
    Probe("stop").m_onEvent = [](const gui::Event& event)
    {
        if (event.type == gui::Event::KeyUp)
            core::Log::Get().Write("pointer " + core::IntToString(input::Mouse::Get().GetX()) +
                                   "," + core::IntToString(input::Mouse::Get().GetY()));
    };
    EXPECT_THAT(Tap(9),
                ElementsAre("screen Move 100,200", "KEYDOWN 9", "stop KeyDown 9 at 0,0",
                            "screen Move 100,200", "stop KeyUp 9 at 0,0", "pointer 351,426"));
    // Exactly one placement, at the stop's centre truncated to whole pixels; Tab from the only
    // stop wraps back to it.
    EXPECT_EQ(m_mouse.Placements(), (Placements{{351, 426}}));
    // The tab index is the reached stop's tabstop value.
    EXPECT_EQ(Root().GetTabIndex(), 1);
    // The hover follows in the next frame.
    EXPECT_THAT(Frame(), ElementsAre("screen Leave", "stop Enter", "stop Move 351,426"));
}

// Each test runs once per key of the instantiation below, 13 and 32.
class ButtonKeys : public RootInput, public ::testing::WithParamInterface<int>
{
};

TEST_P(ButtonKeys, PressButtonZeroAtThePointerAroundTheirOwnKeyEvents)
{
    const std::string key = core::IntToString(GetParam());
    // (310, 410) lies inside the stop, which spans 301 to 401 across and 401 to 452 down, so the
    // press lands at the pointer and nothing is placed.
    m_mouse.MoveTo(310, 410);
    Frame();
    // The press frame gives ButtonDown before the key's own KeyDown; the release frame gives
    // ButtonUp before KeyUp.
    EXPECT_THAT(Tap(GetParam()),
                ElementsAre("stop Move 310,410", "stop ButtonDown 0 at 310,410", "KEYDOWN " + key,
                            "stop KeyDown " + key + " at 0,0", "stop Move 310,410",
                            "stop ButtonUp 0 at 310,410", "stop KeyUp " + key + " at 0,0"));
    EXPECT_THAT(m_mouse.Placements(), IsEmpty());
}

TEST_P(ButtonKeys, PressTheHighlightedStopOnTheFirstPressWhereverThePointerIs)
{
    const std::string key = core::IntToString(GetParam());
    // The load highlights the stop although the pointer rests over the screen.
    ASSERT_EQ(Root().GetHighlighted(), Root().FindWindow("stop")) << "a screen's first stop";
    // Straight to the stop at its centre, the pointer left where it is; the hover light that
    // the key's release leaves goes with the press.
    EXPECT_THAT(Tap(GetParam()),
                ElementsAre("screen Move 100,200", "stop ButtonDown 0 at 351,426.5",
                            "KEYDOWN " + key, "stop KeyDown " + key + " at 0,0",
                            "screen Move 100,200", "stop ButtonUp 0 at 351,426.5", "stop Leave",
                            "stop KeyUp " + key + " at 0,0"));
    EXPECT_THAT(m_mouse.Placements(), IsEmpty());
}

TEST_P(ButtonKeys, PressNothingWhileAWindowHoldsTheKeyboard)
{
    // With the screen holding the keyboard the key is typed, not turned into a press of button 0.
    Root().SetFocus(&Probe("screen"));
    const auto lines = Tap(GetParam());
    EXPECT_THAT(lines, ::testing::Not(::testing::Contains("screen ButtonDown 0 at 100,200")));
    EXPECT_THAT(m_mouse.Placements(), IsEmpty()) << "typing a space never moves the pointer";
    Root().RemoveFocus(&Probe("screen"));
}

// Enter and Space both act as a press of button 0.
INSTANTIATE_TEST_SUITE_P(EnterAndSpace, ButtonKeys, ::testing::Values(13, 32));

// Stops 1 and 2 with centres (5, 5) and (105, 5) on a full-screen probe.
class Highlight : public test::RootFixture
{
protected:
    Highlight()
    {
        Load("two.xml", R"(<gui><probe id="screen" w="800" h="600"/>
                              <probe id="a" tabstop="1" x="0" y="0" w="10" h="10"/>
                              <probe id="b" tabstop="2" x="100" y="0" w="10" h="10"/></gui>)");
        // The pointer rests at (400, 300), over the screen and away from both stops.
        m_mouse.MoveTo(400, 300);
        Frame();
    }
    // The highlighted window's name, or empty when nothing is highlighted.
    std::string Highlighted() const
    {
        return Root().GetHighlighted() ? Root().GetHighlighted()->GetName() : "";
    }
    // Taps the key and keeps only the ButtonUp lines, one for each press the key made.
    std::vector<std::string> Presses(int key)
    {
        std::vector<std::string> presses;
        for (const std::string& line : Tap(key))
            if (line.find("ButtonUp") != std::string::npos)
                presses.push_back(line);
        return presses;
    }
};

TEST_F(Highlight, FollowsAMoveOrAClickOfThePointerOntoAStopAndStaysWhenItLeaves)
{
    // Moving onto b highlights it; moving to bare screen leaves b highlighted, and Enter then
    // presses b at its centre.
    m_mouse.MoveTo(105, 5);
    Frame();
    EXPECT_EQ(Highlighted(), "b");
    m_mouse.MoveTo(300, 300);
    Frame();
    EXPECT_EQ(Highlighted(), "b") << "the pointer left for no stop";
    EXPECT_THAT(Presses(13), ElementsAre("b ButtonUp 0 at 105,5"));
    // A screen loaded under a resting pointer keeps its first stop until the pointer moves or
    // clicks.
    m_mouse.MoveTo(104, 4);
    Frame();
    // Reloading rebuilds the screen under the still pointer, so the highlight goes to the first
    // stop, a, though the pointer is over b.
    Root().LoadGui("two.xml", true);
    Frame();
    ASSERT_EQ(Highlighted(), "a");
    // A click with no move puts the highlight under the pointer, on b.
    m_mouse.Press(0);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_EQ(Highlighted(), "b");
}

// The ring's extent: what the root fills after the tree, united.
math::Rect RingAround(const test::RecordingRender& render)
{
    // Starts inverted so the first FillRect sets every side; with no FillRect the result stays
    // inverted, left above right.
    math::Rect ring(1e9f, 1e9f, -1e9f, -1e9f);
    for (const test::RenderCall& call : render.Calls())
        if (call.name == "FillRect")
            ring = math::Rect(
                std::min(ring.left, call.rect.left), std::min(ring.top, call.rect.top),
                std::max(ring.right, call.rect.right), std::max(ring.bottom, call.rect.bottom));
    return ring;
}

TEST_F(Highlight, IsRingedOverTheTreeOnceTheScreenHasFadedIn)
{
    // Waits out the fade-in, then keeps only the draw calls of a single Draw.
    Advance(500);
    m_render.ClearCalls();
    Root().Draw();
    // a spans 0 to 10 on both axes, so a margin of 4 gives -4 to 14.
    EXPECT_EQ(RingAround(m_render), math::Rect(-4.0f, -4.0f, 14.0f, 14.0f)) << "around a";
    // The ring's fills carry alpha 0.95, which RingBars uses to tell them from other fills.
    EXPECT_EQ(m_render.Last("FillRect").color.a, 0.95f);
    Tap(9);
    m_render.ClearCalls();
    Root().Draw();
    // b spans 100 to 110 across, hence 96 to 114.
    EXPECT_EQ(RingAround(m_render), math::Rect(96.0f, -4.0f, 114.0f, 14.0f)) << "around b";
    // None around an edit box, whose caret shows it.
    Load("box.xml", R"(<gui><editbox id="e" tabstop="1" w="50" h="10"/></gui>)");
    m_render.ClearCalls();
    Root().Draw();
    // No fill at all: the box is the new screen's highlighted stop and gets no ring.
    EXPECT_EQ(m_render.Count("FillRect"), 0);
}

// The ring's bars drawn, told from other fills by its colour.
int RingBars(const test::RecordingRender& render)
{
    int bars = 0;
    // Counts fills whose alpha is exactly 0.95; a ringed stop gives 8 in the tests below.
    for (const test::RenderCall& call : render.Calls("FillRect"))
        bars += call.color.a == 0.95f ? 1 : 0;
    return bars;
}

TEST_F(Highlight, OneWindowHasTheKeyboardShownOnceWhereverClicksAndThePointerGo)
{
    // The font and the listbox element must exist before the load that names them.
    test::FixedFont::Install("fixed");
    gui::ListBox::Register();
    Load("box.xml", R"(<gui><probe id="screen" w="800" h="600"/>
                         <editbox id="e" font="fixed" value_key="name" tabstop="1"
                                  x="0" y="50" w="100" h="20"><handlers>
                           <handler name="on_enter" code="entered"/></handlers></editbox>
                         <probe id="add" tabstop="2" x="100" y="0" w="10" h="10"/>
                         <listbox id="list" tabstop="3" x="200" y="0" w="100" h="100"/></gui>)");
    const gui::Window* box = Root().FindWindow("e").Get();
    // A click is a press frame then a release frame at (x, y); it returns the release frame's
    // lines.
    const auto click = [this](int x, int y)
    {
        m_mouse.MoveTo(x, y);
        m_mouse.Press(0);
        Frame();
        m_mouse.Release(0);
        return Frame();
    };
    // Draws once after the fade-in and counts the ring's bars.
    const auto ringBars = [this]
    {
        Advance(500);
        m_render.ClearCalls();
        Root().Draw();
        return RingBars(m_render);
    };
    // (105, 5) lies inside add, which spans 100 to 110 across.
    click(105, 5);
    ASSERT_EQ(Highlighted(), "add");
    EXPECT_EQ(ringBars(), 8);
    // (50, 60) lies inside the box, 0 to 100 across and 50 to 70 down; the click gives it both the
    // highlight and the keyboard.
    click(50, 60);
    EXPECT_EQ(Highlighted(), "e") << "the click in the box";
    EXPECT_TRUE(Root().HasFocus(box));
    EXPECT_EQ(ringBars(), 0) << "the caret alone";
    // Over Add and on it the pointer leaves the highlight and the keyboard with the box; the
    // button still takes the click, and Enter is the box's.
    m_mouse.MoveTo(105, 5);
    Frame();
    EXPECT_EQ(Highlighted(), "e");
    EXPECT_THAT(click(105, 5), ::testing::Contains("add ButtonUp 0 at 105,5"));
    EXPECT_EQ(Highlighted(), "e");
    EXPECT_TRUE(Root().HasFocus(box));
    EXPECT_EQ(ringBars(), 0);
    // Clears earlier runs so only what Enter runs is checked: the box's on_enter code.
    m_script.Clear();
    Tap(13);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval entered"));
    // A click on the list, whose rows the keys walk, takes the keyboard with the highlight.
    click(250, 50);
    // (250, 50) lies inside the list, 200 to 300 across.
    EXPECT_EQ(Highlighted(), "list");
    EXPECT_FALSE(Root().HasFocus(box));
    EXPECT_EQ(ringBars(), 8);

    // A box that takes the keyboard with the screen hides the ring of a first stop elsewhere.
    Load("focused.xml", R"(<gui><probe id="first" tabstop="1" x="100" y="0" w="10" h="10"/>
                             <editbox id="e" font="fixed" focused="true" tabstop="2"
                                      x="0" y="50" w="100" h="20"/></gui>)");
    // The first stop is highlighted, but the focused box holds the keyboard, so no ring is drawn.
    EXPECT_EQ(Highlighted(), "first");
    EXPECT_EQ(ringBars(), 0);
    // Tab goes to the box, tabstop 2, then wraps to first, whose ring then shows.
    Tap(9);
    Tap(9);
    EXPECT_EQ(Highlighted(), "first") << "Tab to the box, then on round to the first stop";
    EXPECT_EQ(ringBars(), 8);
}

TEST_F(Highlight, TabAndEnterWorkWhereTheDisplayNeverMovesThePointer)
{
    // With the mouse kept still the pointer stays at (400, 300), yet Tab moves the highlight and
    // Enter and Space press the highlighted stop at its centre.
    m_mouse.KeepStill(true);
    Tap(9);
    EXPECT_EQ(Highlighted(), "b");
    EXPECT_THAT(Presses(13), ElementsAre("b ButtonUp 0 at 105,5"));
    EXPECT_THAT(Presses(32), ElementsAre("b ButtonUp 0 at 105,5")) << "again, and with Space";
    Tap(9);
    EXPECT_THAT(Presses(13), ElementsAre("a ButtonUp 0 at 5,5"));
    EXPECT_EQ(m_mouse.GetX(), 400) << "the pointer stayed";
}

TEST_F(Highlight, ShiftTabGoesBack)
{
    // Shift (16) is held through the next two taps, so Tab goes back from a round to b, then on to
    // a.
    m_keyboard.Press(16);
    Tap(9);
    EXPECT_EQ(Highlighted(), "b") << "from the first stop back round to the last";
    Tap(9);
    EXPECT_EQ(Highlighted(), "a");
    // Shift let go before Tab still counts.
    m_keyboard.Press(9);
    Frame();
    m_keyboard.Release(16);
    Frame();
    m_keyboard.Release(9);
    Frame();
    // The Tab released after Shift still went back, from a to b.
    EXPECT_EQ(Highlighted(), "b");
    Tap(9);
    EXPECT_EQ(Highlighted(), "a") << "forward again without Shift";
}

TEST_F(Highlight, ADialogHighlightsItsFirstStopAndItsPopGivesTheScreenItsOwnBack)
{
    // b is highlighted before the push, so the pop has a stop of its own to restore.
    Tap(9);
    ASSERT_EQ(Highlighted(), "b");
    Root().PushState();
    // Loaded without clearing, over the pushed screen; yes is highlighted as the stop with tabstop
    // 1 though it comes second.
    Load("dialog.xml", R"(<gui><probe id="no" tabstop="2" x="500" y="500" w="20" h="20"/>
                            <probe id="yes" tabstop="1" x="600" y="500" w="20" h="20"/></gui>)",
         false);
    EXPECT_EQ(Highlighted(), "yes");
    // yes spans 600 to 620 and 500 to 520, so its centre is (610, 510).
    EXPECT_THAT(Presses(13), ElementsAre("yes ButtonUp 0 at 610,510"));
    m_mouse.MoveTo(105, 5); // onto b, under the dialog
    Frame();
    EXPECT_EQ(Highlighted(), "yes") << "nothing under the dialog takes it";
    Root().PopState();
    EXPECT_EQ(Highlighted(), "b");
}

// As Undo once nothing is left to undo: a disabled window is no stop for Tab, Shift+Tab, the
// pointer or a dialog's pop, and one disabled under the highlight hands it on to the next stop,
// where the ring goes and Enter presses.
TEST_F(Highlight, ADisabledWindowIsNoStopAndHandsTheHighlightOn)
{
    Tap(9);
    ASSERT_EQ(Highlighted(), "b");
    // Disabling the highlighted b moves the highlight on in the next frame, wrapping round to a.
    Probe("b").SetEnabled(false);
    Frame();
    EXPECT_EQ(Highlighted(), "a") << "on round to the next stop";
    Advance(500);
    m_render.ClearCalls();
    Root().Draw();
    EXPECT_EQ(RingAround(m_render), math::Rect(-4.0f, -4.0f, 14.0f, 14.0f)) << "around a";
    // a is the only enabled stop, so Tab and Shift+Tab both stay on it.
    Tap(9);
    EXPECT_EQ(Highlighted(), "a") << "Tab";
    m_keyboard.Press(16);
    Tap(9);
    m_keyboard.Release(16);
    EXPECT_EQ(Highlighted(), "a") << "Shift+Tab";
    m_mouse.MoveTo(105, 5);
    Frame();
    m_mouse.Press(0);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_EQ(Highlighted(), "a") << "the pointer moving onto b and clicking it";
    // Enter presses a, not b under the pointer.
    EXPECT_THAT(Presses(13), ElementsAre("a ButtonUp 0 at 5,5"));

    Probe("b").SetEnabled(true);
    Tap(9);
    ASSERT_EQ(Highlighted(), "b");
    Root().PushState();
    Load("dialog.xml", R"(<gui><probe id="yes" tabstop="1" x="600" y="500" w="20" h="20"/></gui>)",
         false);
    // b is disabled while the dialog is up, so the pop cannot give it back and hands the highlight
    // to a.
    Probe("b").SetEnabled(false);
    Root().PopState();
    EXPECT_EQ(Highlighted(), "a") << "the pop";
}

TEST_F(Highlight, AKeyReleasedAfterItsWindowLeftTheScreenClicksNothing)
{
    // Enter goes down on this screen, which is replaced before the key's release.
    m_keyboard.Press(13);
    Frame();
    Load("other.xml", R"(<gui><probe id="c" tabstop="1" x="0" y="0" w="10" h="10"/></gui>)");
    m_keyboard.Release(13);
    EXPECT_THAT(Frame(), ::testing::Not(::testing::Contains(::testing::HasSubstr("ButtonUp"))));
}

TEST_F(RootInput, EscapeFiresOnEscBeforeItsKeyUp)
{
    // on_esc runs in the release frame, after the Move and before the stop's KeyUp.
    EXPECT_THAT(Tap(27), ElementsAre("screen Move 100,200", "KEYDOWN 27", "stop KeyDown 27 at 0,0",
                                     "screen Move 100,200", "on_esc ran", "stop KeyUp 27 at 0,0"));
}

TEST_F(RootInput, ArrowsDownAndUpNavigateWhileLeftAndRightAreOnlyKeys)
{
    // a's centre is (5, 5), b's (25, 5).
    Load("arrows.xml", R"(<gui><probe id="a" tabstop="1" x="0" y="0" w="10" h="10"/>
                               <probe id="b" tabstop="2" x="20" y="0" w="10" h="10"/></gui>)");
    // From the first stop, which the screen highlights.
    Tap(40);
    Tap(40);
    Tap(38);
    // Down to b, Down wraps to a, Up wraps back to b.
    EXPECT_EQ(m_mouse.Placements(), (Placements{{25, 5}, {5, 5}, {25, 5}}));
    const auto left = Tap(37);
    const auto right = Tap(39);
    // Left and Right place nothing but still reach the windows as keys.
    EXPECT_EQ(m_mouse.Placements().size(), 3u);
    EXPECT_THAT(left, ::testing::Contains("KEYDOWN 37"));
    EXPECT_THAT(right, ::testing::Contains("KEYDOWN 39"));
    // b's tabstop value, 2.
    EXPECT_EQ(Root().GetTabIndex(), 2);
}

// Stops 1, 5 and 9 with centres (5, 5), (105, 5) and (205, 5), the first highlighted; 9, 38 and
// 40 are Tab, Up, Down.
struct TabCase
{
    // Keys tapped in order, starting from the first stop.
    std::vector<int> keys;
    // Every pointer placement expected, in order.
    Placements placements;
    // The root's tab index at the end, the tabstop value of the stop reached.
    int32_t index;
};

class TabNavigation : public test::RootFixture, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(TabNavigation, FollowsTheStopsAndWrapsAround)
{
    Load("stops.xml", R"(<gui><probe tabstop="1" x="0" y="0" w="10" h="10"/>
                              <probe tabstop="5" x="100" y="0" w="10" h="10"/>
                              <probe tabstop="9" x="200" y="0" w="10" h="10"/></gui>)");
    for (int key : GetParam().keys)
        Tap(key);
    EXPECT_EQ(m_mouse.Placements(), GetParam().placements);
    EXPECT_EQ(Root().GetTabIndex(), GetParam().index);
}

// For example {9, 9, 38}: Tab to 5 at (105, 5), Tab to 9 at (205, 5), then Up back to 5 at (105,
// 5); {38} alone wraps from the first stop to the last, 9.
INSTANTIATE_TEST_SUITE_P(
    Keys, TabNavigation,
    ::testing::Values(TabCase{{9}, {{105, 5}}, 5}, TabCase{{38}, {{205, 5}}, 9},
                      TabCase{{38, 9}, {{205, 5}, {5, 5}}, 1},
                      TabCase{{9, 9, 9, 9}, {{105, 5}, {205, 5}, {5, 5}, {105, 5}}, 5},
                      TabCase{{40, 38}, {{105, 5}, {5, 5}}, 1},
                      TabCase{{9, 9, 38}, {{105, 5}, {205, 5}, {105, 5}}, 5}));

TEST_F(RootInput, WithoutTabStopsNavigationChangesNothing)
{
    // Only the screen, which has no tabstop: no placements after Tab, Down and Up, and a tab index
    // of -1.
    Load("none.xml", R"(<gui><probe id="screen" w="800" h="600"/></gui>)");
    Tap(9);
    Tap(40);
    Tap(38);
    EXPECT_THAT(m_mouse.Placements(), IsEmpty());
    EXPECT_EQ(Root().GetTabIndex(), -1);
}

TEST_F(RootInput, EveryNewScreenHighlightsItsFirstStopAndAPopTheStopItHad)
{
    Load("stops.xml", R"(<gui><probe tabstop="1" x="0" y="0" w="10" h="10"/>
                              <probe tabstop="5" x="100" y="0" w="10" h="10"/>
                              <probe tabstop="9" x="200" y="0" w="10" h="10"/></gui>)");
    // Two Tabs reach stop 9; the reload goes back to the first stop, 1.
    Tap(9);
    Tap(9);
    Root().LoadGui("stops.xml", true);
    EXPECT_EQ(Root().GetTabIndex(), 1);
    Tap(9);
    EXPECT_EQ(m_mouse.Placements().back(), std::make_pair(105, 5));
    // Push then pop restores the stop the screen had when pushed, 5, which the Tab after the
    // reload reached.
    Root().PushState();
    Root().PopState();
    EXPECT_EQ(Root().GetTabIndex(), 5);
    Tap(9);
    EXPECT_EQ(m_mouse.Placements().back(), std::make_pair(205, 5)) << "on from there";
}

// A list of five rows of 20 from (100, 100) to (300, 200): its rows take Up and Down.
class ArrowSteps : public RootInput
{
protected:
    ArrowSteps()
    {
        gui::ListBox::Register();
        Load("list.xml", R"(<gui><probe id="screen" w="800" h="600"/>
                               <listbox id="list" x="100" y="100" w="200" h="100" size="20"/>
                               <probe id="stop" tabstop="1" x="301" y="401" w="100" h="51"/>
                             </gui>)");
        // (150, 105) lies in the list's first row, 100 to 120 down.
        m_mouse.MoveTo(150, 105);
        Frame();
    }
};

TEST_F(ArrowSteps, WalkThePointerFromRowCentreToRowCentreWithinTheWindow)
{
    // Down to row 1's centre at y 130, Down to row 2's at 150, Up back to 130; x stays 150.
    Tap(40);
    Tap(40);
    Tap(38);
    EXPECT_EQ(m_mouse.Placements(), (Placements{{150, 130}, {150, 150}, {150, 130}}));
    EXPECT_EQ(Root().GetTabIndex(), 1) << "no tab navigation over the list";
    // Five more Downs from row 1 reach the last row, 4, at centre 190, and the extra Downs stay
    // there.
    for (int i = 0; i < 5; ++i)
        Tap(40);
    EXPECT_EQ(m_mouse.Placements().back(), std::make_pair(150, 190)) << "held at the last row";
}

TEST_F(ArrowSteps, LeaveAnAxisWithoutAStepToTheKeysAndTabNavigation)
{
    Tap(37);
    Tap(39);
    EXPECT_THAT(m_mouse.Placements(), IsEmpty());
    m_mouse.MoveTo(50, 50);
    Frame();
    // Off the list at (50, 50), Down goes to tab navigation and places the pointer at the stop's
    // centre.
    Tap(40);
    EXPECT_EQ(m_mouse.Placements(), (Placements{{351, 426}})) << "off the list Down tabs";
}

TEST_F(ArrowSteps, WalkTheHighlightedListFromItsMiddleWhenThePointerIsAway)
{
    Load("stop.xml", R"(<gui><probe id="screen" w="800" h="600"/>
                          <listbox id="list" tabstop="1" x="100" y="100" w="200" h="100" size="20"/>
                        </gui>)");
    // With the pointer away, the first Down starts from the list's middle: x 200, halfway from 100
    // to 300, and row 2's centre y 150; the next Down reaches row 3 at 170.
    m_mouse.MoveTo(500, 500);
    Frame();
    Tap(40);
    Tap(40);
    EXPECT_EQ(m_mouse.Placements(), (Placements{{200, 150}, {200, 170}}));
}

TEST_F(ArrowSteps, WalkAFilledListByPagesAndToItsEndsScrollingItAndPressTheRowReached)
{
    auto& list = dynamic_cast<gui::ListBox&>(*Root().FindWindow("list"));
    list.SetFont(core::make_ptr<test::FixedFont>());
    // Twelve rows in a list that shows five, so paging and End must scroll.
    for (int i = 0; i < 12; ++i)
        list.AddItem("r" + core::IntToString(i));
    list.SetHandlerCode("on_change", "changed");
    // End, Page Up, Home, Page Down and Down, each from the row the last one reached.
    for (const int key : {35, 33, 36, 34, 40})
        Tap(key);
    // Home reaches row 0 at y 110; Page Down reaches row 4, the bottom row in sight, at 190; Down
    // then reaches row 5, scrolling one row of 20 so the pointer stays at y 190.
    EXPECT_EQ(m_mouse.Placements(),
              (Placements{{150, 190}, {150, 110}, {150, 110}, {150, 190}, {150, 190}}));
    EXPECT_EQ(list.GetScroll(), 20.0f) << "row 5 on the bottom row in sight";
    EXPECT_EQ(Root().GetTabIndex(), 1) << "no tab navigation over the list";
    Tap(13);
    EXPECT_EQ(list.GetSelected(), -1) << "the highlighted stop is pressed, not the list";
    // A click at the pointer, still at (150, 190), selects row 5.
    m_mouse.Press(0);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_EQ(list.GetSelected(), 5);
}

TEST_F(ArrowSteps, LeavePageAndEndKeysToTheHighlightedStopOverAnEmptyList)
{
    // With no rows the list takes neither Page Down nor End; the pointer rests over the list,
    // which logs nothing, so only the key lines appear.
    EXPECT_THAT(Tap(34),
                ElementsAre("KEYDOWN 34", "stop KeyDown 34 at 0,0", "stop KeyUp 34 at 0,0"));
    Tap(35);
    EXPECT_THAT(m_mouse.Placements(), IsEmpty());
}

TEST_F(RootInput, NothingUnderADialogTakesThePointerTheKeysOrATabStop)
{
    // The screen holds the keyboard before the dialog is pushed over it.
    Root().SetFocus(&Probe("screen"));
    Root().PushState();
    Load("dialog.xml", R"(<gui><probe id="ok" tabstop="7" x="500" y="500" w="20" h="20"/></gui>)",
         false);
    // A click and a key on the saved screen, which still shows under the dialog, go nowhere.
    m_mouse.Press(0);
    m_keyboard.Type("a");
    // Only the screen's Leave is logged.
    EXPECT_THAT(Frame(), ElementsAre("screen Leave"));
    m_mouse.Release(0);
    EXPECT_THAT(Frame(), IsEmpty());
    // Tab reaches only the dialog's stop, and the dialog takes the pointer there.
    Tap(9);
    Tap(9);
    // The dialog's one stop, ok, centred at (510, 510), is where both Tabs place the pointer.
    EXPECT_EQ(m_mouse.Placements(), (Placements{{510, 510}, {510, 510}}));
    m_mouse.Press(0);
    EXPECT_THAT(Frame(), ElementsAre("ok Move 510,510", "ok ButtonDown 0 at 510,510"));
    m_mouse.Release(0);
    Frame();

    // Once the dialog is gone the screen takes everything again.
    Root().PopState();
    m_mouse.MoveTo(100, 200);
    m_keyboard.Type("b");
    // The pop destroys the dialog's window before the screen gets the hover and the typed b.
    EXPECT_THAT(Frame(),
                ElementsAre("ok ~", "screen Enter", "screen Move 100,200", "screen Char b at 0,0"));
}

} // namespace
