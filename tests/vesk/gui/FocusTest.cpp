/*
 * Tests keyboard focus on the root window. Focused windows live outside the window tree and
 * receive character and key events instead of the tree, in the order they took focus. The tests
 * also show what happens when a handler changes the focus list during a dispatch. The fixture
 * loads a full-screen probe under the pointer, so each frame's log starts with its "screen Move"
 * entry. Frame returns the probes' logged events in order.
 */
#include "tests/vesk/gui/RootFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// A full-screen probe under the pointer, and focus windows outside the tree.
class Focus : public test::RootFixture
{
protected:
    Focus()
    {
        m_dir.Write("empty.xml", "<gui/>");
        // One probe covers the whole 800 by 600 screen, so the pointer at 100,200 is always over
        // it.
        Load("screen.xml", R"(<gui><probe id="screen" w="800" h="600"/></gui>)");
        m_mouse.MoveTo(100, 200);
        Frame();
    }

    core::ptr<test::LogProbe> Focused(const std::string& name)
    {
        // The window has an empty rectangle and is never added to the tree, so it gets events only
        // through the root's focus list. The returned pointer keeps it alive for the test.
        auto window = core::make_ptr<test::LogProbe>(name, math::Rect());
        Root().SetFocus(window.Get());
        return window;
    }
};

TEST_F(Focus, FocusedWindowsReceiveCharactersAndKeysInsteadOfTheTree)
{
    const auto f1 = Focused("f1");
    const auto f2 = Focused("f2");
    m_keyboard.Type("a");
    m_keyboard.Press(65);
    // Both focused windows get 'a' in the order they took focus. The key press logs KEYDOWN before
    // either window's KeyDown, and HasFocus shows that focus holds several windows at once.
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "f1 Char a at 0,0", "f2 Char a at 0,0",
                                     "KEYDOWN 65", "f1 KeyDown 65 at 0,0", "f2 KeyDown 65 at 0,0"));
    EXPECT_TRUE(Root().HasFocus(f1.Get()));
}

TEST_F(Focus, TakingFocusAgainMovesAWindowBehindTheOthers)
{
    const auto f1 = Focused("f1");
    const auto f2 = Focused("f2");
    // Taking focus again moves f1 after f2, so 'b' reaches f2 first.
    Root().SetFocus(f1.Get());
    m_keyboard.Type("b");
    EXPECT_THAT(Frame(),
                ElementsAre("screen Move 100,200", "f2 Char b at 0,0", "f1 Char b at 0,0"));
}

TEST_F(Focus, AWindowLeavingDuringADispatchLetsTheRestReceiveItAndIsCompactedAfter)
{
    const auto f1 = Focused("f1");
    const auto f2 = Focused("f2");
    // f1 removes itself inside its own handler. HasFocus(nullptr) being true shows that its slot
    // is set to null rather than erased, so f2 is not skipped in the same dispatch.
    f1->m_onEvent = [&](const gui::Event&)
    {
        Root().RemoveFocus(f1.Get());
        // The gap stays while the dispatch goes on.
        EXPECT_TRUE(Root().HasFocus(nullptr));
    };
    m_keyboard.Type("ab");
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "f1 Char a at 0,0", "f2 Char a at 0,0",
                                     "f2 Char b at 0,0"));
    // After the frame the null slot is gone as well as f1.
    EXPECT_FALSE(Root().HasFocus(f1.Get()));
    EXPECT_FALSE(Root().HasFocus(nullptr));
}

TEST_F(Focus, AClearingLoadDuringADispatchEndsIt)
{
    const auto f1 = Focused("f1");
    const auto f2 = Focused("f2");
    // Loading with the clearing flag empties the focus list mid-dispatch. The rest of 'a' is not
    // sent to f2, and 'b' and the key press go to the tree instead.
    f1->m_onEvent = [&](const gui::Event&) { Root().LoadGui("empty.xml", true); };
    m_keyboard.Type("ab");
    m_keyboard.Press(65);
    // Later events go to the tree, where the old screen stays hovered until the next move.
    EXPECT_THAT(Frame(),
                ElementsAre("screen Move 100,200", "f1 Char a at 0,0", "screen Char b at 0,0",
                            "KEYDOWN 65", "screen KeyDown 65 at 0,0"));
    EXPECT_FALSE(Root().HasFocus(f1.Get()));
    EXPECT_FALSE(Root().HasFocus(f2.Get()));
    // The next frame logs the old screen's Leave followed by its "~" entry.
    EXPECT_THAT(Frame(), ElementsAre("screen Leave", "screen ~"));
}

TEST_F(Focus, AWindowTakingFocusDuringADispatchReceivesTheSameEvent)
{
    const auto f1 = Focused("f1");
    const auto f3 = core::make_ptr<test::LogProbe>("f3", math::Rect());
    // A window given focus while 'a' is being dispatched still receives that same 'a'.
    f1->m_onEvent = [&](const gui::Event&) { Root().SetFocus(f3.Get()); };
    m_keyboard.Type("a");
    EXPECT_THAT(Frame(),
                ElementsAre("screen Move 100,200", "f1 Char a at 0,0", "f3 Char a at 0,0"));
}

TEST_F(Focus, SpaceAndEnterBelongToTheFocusedWindowAndPressNothingUnderThePointer)
{
    const auto edit = Focused("edit");
    m_keyboard.Press(32);
    m_keyboard.Type(" ");
    // Space goes only to the focused edit window, and the screen under the pointer logs no key of
    // its own.
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "edit Char   at 0,0", "KEYDOWN 32",
                                     "edit KeyDown 32 at 0,0"));
    m_keyboard.Release(32);
    EXPECT_THAT(Frame(), ElementsAre("screen Move 100,200", "edit KeyUp 32 at 0,0"));
    // Tap joins two frames, the press and then the release, so the screen's Move entry appears
    // twice.
    EXPECT_THAT(Tap(13), ElementsAre("screen Move 100,200", "KEYDOWN 13", "edit KeyDown 13 at 0,0",
                                     "screen Move 100,200", "edit KeyUp 13 at 0,0"));
}

} // namespace
