#include "tests/vesk/gui/RootFixture.h"
#include "vesk/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Handlers that change the screen under the walks that run them. Under the address sanitizer
// these also show that nothing released is touched.
class RootReentrancy : public test::RootFixture
{
protected:
    RootReentrancy()
    {
        WatchScreens();
        m_dir.Write("next.xml", R"(<gui><probe id="n"/></gui>)");
        m_script.On("load", [] { gui::RootWindow::Get().LoadGui("next.xml", true); });
        m_script.On("pop", [] { gui::RootWindow::Get().PopState(); });
    }
};

TEST_F(RootReentrancy, AButtonMayPopTheScreenThatHoldsIt)
{
    Load("main.xml", R"(<gui><probe id="main"/></gui>)");
    Root().PushState();
    Load("dialog.xml", R"(<gui><clickable id="back" w="100" h="100"><handlers>
                            <handler name="on_click" code="pop"/></handlers></clickable></gui>)");
    m_mouse.MoveTo(50, 50);
    Frame();
    m_mouse.Press(0);
    Frame();
    m_mouse.Release(0);
    Frame();
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval pop"));
    EXPECT_FALSE(Root().FindWindow("back"));
    EXPECT_TRUE(Root().FindWindow("main"));
}

TEST_F(RootReentrancy, AnOnUpdateLoadingAScreenStopsTheWalkForThatFrame)
{
    Load("a.xml", R"(<gui><probe id="older"/><probe id="loader"><handlers>
                       <handler name="on_update" code="later"/></handlers></probe></gui>)");
    EXPECT_THAT(Frame(), ElementsAre("loader update"));
    EXPECT_THAT(Frame(), ElementsAre("loader update", "older update"));
    m_script.On("later", [] { gui::RootWindow::Get().LoadGui("next.xml", true); });
    // The old windows die when the walk lets go of them; the new ones update from the next
    // frame.
    EXPECT_THAT(Frame(), ElementsAre("loader update", "loader ~", "older ~"));
    EXPECT_THAT(Frame(), ElementsAre("n update"));
}

TEST_F(RootReentrancy, AKeyHandlerMayPopTheScreenOfTheFocusedWindow)
{
    Load("main.xml", R"(<gui><probe id="main"/></gui>)");
    Root().PushState();
    Load("dialog.xml", R"(<gui><probe id="edit"/></gui>)");
    test::LogProbe& edit = Probe("edit");
    Root().SetFocus(&edit);
    edit.m_onEvent = [](const gui::Event&) { gui::RootWindow::Get().PopState(); };
    m_keyboard.Type("q");
    // A pop raises no changed flag: the restored screen updates in the same frame.
    EXPECT_THAT(Frame(), ElementsAre("edit Char q at 0,0", "edit ~", "main update"));
}

// Takes the focus when made and leaves it when destroyed, as a focused edit box does, and says
// whether it reached the root it started with.
class FocusTaker : public gui::Window
{
public:
    explicit FocusTaker(const std::string& name)
        : gui::Window(name, math::Rect()), m_root(&gui::RootWindow::Get())
    {
        m_root->SetFocus(this);
    }
    ~FocusTaker() override
    {
        gui::RootWindow& root = gui::RootWindow::Get();
        core::Log::Get().Write(GetName() + (&root == m_root ? " left its root" : " left another"));
        root.RemoveFocus(this);
    }

private:
    gui::RootWindow* m_root;
};

TEST_F(RootReentrancy, DestroyingTheRootLetsWindowsLeaveItsFocusList)
{
    Root().AddChild(core::make_ptr<FocusTaker>("saved"));
    Root().PushState();
    Load("next.xml", R"(<gui/>)");
    Root().AddChild(core::make_ptr<FocusTaker>("shown"));
    ASSERT_TRUE(Root().HasFocus(Root().FindWindow("shown").Get()));

    gui::RootWindow::Destroy();
    EXPECT_FALSE(gui::RootWindow::Exists());
    EXPECT_THAT(Lines(), ElementsAre("saved left its root", "shown left its root"));
}

} // namespace
