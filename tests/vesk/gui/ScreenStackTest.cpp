/*
 * Checks how the root saves and restores whole screens. PushState saves the current windows and
 * handlers, PopState brings the last saved screen back and runs its on_load again, and DropState
 * throws the last saved one away. Before each test the fixture writes three screens, loads
 * main.xml with clear, and empties the script and log records. So every test starts on b_1, b, a
 * with main's handlers and sees only its own effects. Further tests cover focus, the hovered
 * window, name counters and the fade-in of a screen loaded over a saved one.
 */
#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/RootFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenStack : public test::RootFixture
{
protected:
    ScreenStack()
    {
        WatchScreens();
        // The two probes named b make the list b_1, b, a that every test expects.
        m_dir.Write("main.xml", R"(<gui><handlers><handler name="on_load" code="main"/></handlers>
                                     <probe id="a"/><probe id="b"/><probe id="b"/></gui>)");
        m_dir.Write("dialog.xml", R"(<gui><handlers><handler name="on_load" code="dialog"/>
                                       </handlers><probe id="d1"/><probe id="d2"/></gui>)");
        m_dir.Write("third.xml", R"(<gui><handlers><handler name="on_load" code="third"/>
                                      </handlers><probe id="t"/></gui>)");
        Root().LoadGui("main.xml", true);
        m_script.Clear();
        m_log.Clear();
    }
};

TEST_F(ScreenStack, PopBringsBackTheSavedWindowsWithTheirStateAndHandlers)
{
    // Hidden before the push, so the pop is seen to bring back the saved window itself and not a
    // fresh load of main.xml.
    Probe("a").SetVisible(false);
    Root().PushState();
    Root().LoadGui("dialog.xml", true);
    EXPECT_THAT(Names(), ElementsAre("d2", "d1"));
    EXPECT_EQ(Root().GetHandlers().at("on_load").code, "dialog");
    m_log.Clear();

    Root().PopState();
    EXPECT_THAT(Names(), ElementsAre("b_1", "b", "a"));
    EXPECT_FALSE(Probe("a").IsVisible());
    EXPECT_EQ(Root().GetHandlers().at("on_load").code, "main");
    // The pop runs the restored screen's on_load again, after the dialog's own run.
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval dialog", "Eval main"));
    // The dialog's windows go as the saved screen replaces them.
    EXPECT_THAT(Lines(), ElementsAre("d2 ~", "d1 ~"));
    EXPECT_EQ(Root().GetStackDepth(), 0u);
    // The restored list keeps counting names where it stopped.
    Root().LoadGui("main.xml", false);
    EXPECT_THAT(Names(), ElementsAre("b_4", "b_3", "a_2", "b_1", "b", "a"));
}

TEST_F(ScreenStack, PopWithoutAPushDoesNothing)
{
    Root().PopState();
    EXPECT_THAT(Names(), ElementsAre("b_1", "b", "a"));
    // No script runs at all, not even main's on_load.
    EXPECT_THAT(m_script.Log(), IsEmpty());
}

// A dialog that leaves with the screen under it: the saved screen goes without coming back.
TEST_F(ScreenStack, DropLetsTheLastSavedScreenGoAndKeepsTheCurrentOne)
{
    Root().PushState();
    Root().LoadGui("dialog.xml", true);
    Root().PushState();
    Root().LoadGui("third.xml", true);
    m_script.Clear();
    m_log.Clear();

    // Before the drop, main is saved under the dialog and the dialog under third. The drop
    // discards the dialog screen, leaving depth 1 with main still saved.
    Root().DropState();
    EXPECT_THAT(Lines(), ElementsAre("d2 ~", "d1 ~")) << "nothing holds the dropped windows";
    EXPECT_THAT(Names(), ElementsAre("t"));
    EXPECT_EQ(Root().GetHandlers().at("on_load").code, "third");
    EXPECT_THAT(m_script.Log(), IsEmpty()) << "no on_load";
    EXPECT_EQ(Root().GetStackDepth(), 1u);

    // Main comes back and runs its on_load, skipping the dropped dialog.
    Root().PopState();
    EXPECT_THAT(Names(), ElementsAre("b_1", "b", "a")) << "the screen saved before it";
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval main"));
}

TEST_F(ScreenStack, DropWithoutAPushDoesNothing)
{
    Root().DropState();
    EXPECT_THAT(Names(), ElementsAre("b_1", "b", "a"));
    EXPECT_EQ(Root().GetHandlers().at("on_load").code, "main");
    EXPECT_THAT(m_script.Log(), IsEmpty());
    // No window goes.
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(ScreenStack, TwoPushesArePoppedInReverseOrder)
{
    Root().PushState();
    Root().LoadGui("dialog.xml", true);
    Root().PushState();
    Root().LoadGui("third.xml", true);
    m_script.Clear();
    Root().PopState();
    EXPECT_THAT(Names(), ElementsAre("d2", "d1"));
    Root().PopState();
    EXPECT_THAT(Names(), ElementsAre("b_1", "b", "a"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval dialog", "Eval main"));
}

TEST_F(ScreenStack, AClearingLoadBetweenPushAndPopDropsTheFocus)
{
    gui::Window* edit = &Probe("a");
    Root().SetFocus(edit);
    Root().PushState();
    // A load that keeps the windows keeps the focus too.
    Root().LoadGui("dialog.xml", false);
    EXPECT_TRUE(Root().HasFocus(edit));
    // The clearing load drops the focus, and the pop restores the window at the same address but
    // not its focus.
    Root().LoadGui("dialog.xml", true);
    Root().PopState();
    EXPECT_EQ(&Probe("a"), edit);
    EXPECT_FALSE(Root().HasFocus(edit));
}

TEST_F(ScreenStack, PopForgetsTheHoveredWindow)
{
    // The pointer at 0,0 lies over b_1, the front window, so this frame makes it the hovered one.
    m_mouse.MoveTo(0, 0);
    Frame();
    ASSERT_TRUE(Root().GetHovered());
    Root().PushState();
    Root().PopState();
    EXPECT_FALSE(Root().GetHovered());
    // The next move finds the window under the pointer anew, without a Leave for the old one.
    EXPECT_THAT(Frame(),
                ElementsAre("b_1 Enter", "b_1 Move 0,0", "b_1 update", "b update", "a update"));
}

// A dialog fades in as a whole over the screen it opens over: each window the screen loaded, and
// what it holds, at the share of the fade's time passed since its first frame; the screen under
// it stays whole, and so does the dialog once the time has passed.
TEST_F(ScreenStack, AScreenThatFadesInBringsInEverythingItLoadedAndNothingElse)
{
    m_dir.Write("a.png", test::PngOf(8, 8));
    m_dir.Write("under.xml", R"(<gui><image id="under" w="8" h="8" texture="a.png"/></gui>)");
    m_dir.Write("fading.xml", R"(<gui fade_in="200"><image id="panel" w="8" h="8" texture="a.png"/>
                                   <container id="box"><image id="inner" w="8" h="8"
                                   texture="a.png"/></container></gui>)");
    // The screen under is loaded and saved first, then fading.xml loads over it without clear, so
    // both are drawn.
    Root().LoadGui("under.xml", true);
    Root().PushState();
    Root().LoadGui("fading.xml", false);
    // The gui element's fade_in goes to each top-level window the file loads; the window under and
    // the image inside box keep 0.
    EXPECT_EQ(Root().FindWindow("panel")->GetFadeIn(), 200u);
    EXPECT_EQ(Root().FindWindow("box")->GetFadeIn(), 200u);
    EXPECT_EQ(Root().FindWindow("box/inner")->GetFadeIn(), 0u) << "it fades with its container";
    EXPECT_EQ(Root().FindWindow("under")->GetFadeIn(), 0u);

    // The opacity of each picture drawn, bottom first: under, panel, inner.
    const auto opacities = [this]
    {
        m_render.ClearCalls();
        Root().Draw();
        std::vector<float> drawn;
        for (const test::RenderCall& call : m_render.Calls())
            if (call.name == "DrawTile")
                drawn.push_back(call.state.opacity);
        // Each opacity pushed for a fading window must be popped again by the end of Draw.
        EXPECT_EQ(m_render.State().opacity, 1.0f) << "every push popped";
        return drawn;
    };
    EXPECT_THAT(opacities(), ElementsAre(1.0f, 0.0f, 0.0f)) << "the first frame starts the fade";
    // Opacity is the time since the first draw over 200: 50 gives 0.25, 150 gives 0.75 and 200
    // gives 1.
    Advance(50);
    EXPECT_THAT(opacities(), ElementsAre(1.0f, 0.25f, 0.25f));
    Advance(100);
    EXPECT_THAT(opacities(), ElementsAre(1.0f, 0.75f, 0.75f));
    Advance(50);
    EXPECT_THAT(opacities(), ElementsAre(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(m_render.Count("PushOpacity"), 0) << "nothing pushed once whole";

    // Popping and loading fading.xml again starts a fresh fade from the next draw.
    Root().PopState();
    Root().PushState();
    Root().LoadGui("fading.xml", false);
    EXPECT_THAT(opacities(), ElementsAre(1.0f, 0.0f, 0.0f)) << "opened again, faded in again";
}

} // namespace
