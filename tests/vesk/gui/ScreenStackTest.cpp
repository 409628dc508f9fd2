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
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval dialog", "Eval main"));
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
    EXPECT_THAT(m_script.Log(), IsEmpty());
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
    Root().LoadGui("dialog.xml", false);
    EXPECT_TRUE(Root().HasFocus(edit));
    Root().LoadGui("dialog.xml", true);
    Root().PopState();
    EXPECT_EQ(&Probe("a"), edit);
    EXPECT_FALSE(Root().HasFocus(edit));
}

TEST_F(ScreenStack, PopForgetsTheHoveredWindow)
{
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

} // namespace
