/*
 * Checks what loading a gui file into the root window does, through the root fixture's Load, which
 * loads the given text under a file name. The tests read the result back from the root's rect,
 * handlers and window names, the fixture's log lines, the scripts the fake engine ran, and a
 * LostData probe. That probe collects every file reported as lost while it lives. Loads passing
 * false keep the windows already there.
 */
#include "tests/support/LostData.h"
#include "tests/vesk/gui/RootFixture.h"
#include "vesk/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScreenLoad : public test::RootFixture
{
protected:
    ScreenLoad() { WatchScreens(); }
};

TEST_F(ScreenLoad, TheScreensRectMovesTheRootAndEveryScreenRectAndStays)
{
    // The gui element's left, top, width and height place the root: 100 + 600 gives right 700 and
    // 50 + 500 gives bottom 550. Children sit relative to their parent's screen rect, so c at
    // 10,10 starts at 110,60, and k at 5,5 inside it starts at 115,65.
    Load("a.xml", R"(<gui left="100" top="50" width="600" height="500">
                       <probe id="c" x="10" y="10" w="50" h="50"><probe id="k" x="5" y="5" w="10"
                       h="10"/></probe></gui>)");
    EXPECT_EQ(Root().GetRect(), math::Rect(100, 50, 700, 550));
    EXPECT_EQ(Root().GetScreenRect(), math::Rect(100, 50, 700, 550));
    EXPECT_EQ(Probe("c").GetScreenRect(), math::Rect(110, 60, 160, 110));
    EXPECT_EQ(Probe("c/k").GetScreenRect(), math::Rect(115, 65, 125, 75));

    // A later gui element's id, visible and x leave the root alone: its rect stays at 100,50, and
    // d, which has no position, starts at that corner.
    Load("b.xml", R"(<gui id="x" visible="0" x="3"><probe id="d" w="5" h="5"/></gui>)");
    EXPECT_EQ(Root().GetRect(), math::Rect(100, 50, 700, 550));
    EXPECT_EQ(Probe("d").GetScreenRect(), math::Rect(100, 50, 105, 55));
    EXPECT_TRUE(Root().IsVisible());
    EXPECT_EQ(Root().GetName(), "");
}

TEST_F(ScreenLoad, HandlersAreReplacedOnEveryLoadAndOnLoadFires)
{
    Load("a.xml", R"(<gui><handlers><handler name="on_esc" code="a"/>
                                    <handler name="on_load" code="loaded a"/></handlers></gui>)");
    // Only on_load runs at load time; on_esc is stored but not run.
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval loaded a"));
    // Only the first handlers element is read, and it replaces the whole map, so a.xml's on_esc
    // and the second block's on_esc are both gone.
    Load("b.xml", R"(<gui><handlers><handler name="on_update" code="b"/></handlers>
                       <handlers><handler name="on_esc" code="ignored"/></handlers></gui>)",
         false);
    ASSERT_EQ(Root().GetHandlers().size(), 1u);
    EXPECT_EQ(Root().GetHandlers().at("on_update").code, "b");
    // A gui without handlers empties the map, even on a load that keeps the windows.
    Load("c.xml", "<gui/>", false);
    EXPECT_THAT(Root().GetHandlers(), IsEmpty());
}

TEST_F(ScreenLoad, NewWindowsSeeTheOldHandlersInTheirOnInit)
{
    Load("a.xml", R"(<gui><handlers><handler name="on_esc" code="a"/></handlers></gui>)");
    // At the probe's on_init, logs whether the root still holds any handlers at that moment.
    m_script.On(
        "init", []
        { core::Log::Get().Write(gui::RootWindow::Get().GetHandlers().empty() ? "none" : "old"); });
    m_dir.Write("b.xml", R"(<gui><probe><handlers><handler name="on_init" code="init"/>
                            </handlers></probe></gui>)");
    // The first load logs old because the new probe initialises before a.xml's handlers are
    // replaced. The second load clears, so the unnamed first probe logs its going and the new one
    // logs none.
    Root().LoadGui("b.xml", true);
    EXPECT_TRUE(Root().GetHandlers().empty());
    Root().LoadGui("b.xml", true);
    EXPECT_THAT(Lines(), ElementsAre("old", " ~", "none"));
}

// Nothing is logged beyond the loader's line; every load reports the file as required data lost.
TEST_F(ScreenLoad, AMissingFileEmptiesTheScreenOnlyWithClearAndSaysNothing)
{
    Load("a.xml", R"(<gui><handlers><handler name="on_esc" code="a"/></handlers>
                       <probe id="p"/></gui>)");
    // Lives across both loads, so it gathers one lost report per LoadGui call.
    const test::LostData lost;
    // Without clear, a missing file leaves the windows and handlers as they were. With clear, the
    // windows go, logged as p ~, while the handlers stay.
    Root().LoadGui("missing.xml", false);
    EXPECT_THAT(Names(), ElementsAre("p"));
    EXPECT_EQ(Root().GetHandlers().size(), 1u);
    Root().LoadGui("missing.xml", true);
    EXPECT_THAT(Names(), IsEmpty());
    // Only the loader's line for the first attempt: the miss is remembered.
    EXPECT_THAT(TakeLog(), ElementsAre("LOAD: missing.xml", "p ~"));
    EXPECT_EQ(Root().GetHandlers().size(), 1u);
    EXPECT_THAT(lost.Names(), ElementsAre("missing.xml", "missing.xml"));
}

TEST_F(ScreenLoad, AMalformedFileIsReportedOnEveryLoad)
{
    // The probe element is never closed, so the parse fails.
    const char* const text = "<gui><probe></gui>";
    m_dir.Write("bad.xml", text);
    // Parsing the same text with TinyXML gives the exact error description the loader is expected
    // to log.
    TiXmlDocument expected("bad.xml");
    expected.Parse(text);
    const std::string line = "Error loading gui: bad.xml : " + std::string(expected.ErrorDesc());
    const test::LostData lost;
    Root().LoadGui("bad.xml", true);
    Root().LoadGui("bad.xml", false);
    EXPECT_THAT(TakeLog(), ElementsAre("LOAD: bad.xml", line, line));
    // A failed parse leaves the root unchanged.
    EXPECT_FALSE(Root().IsChanged());
    EXPECT_THAT(lost.Names(), ElementsAre("bad.xml", "bad.xml"));
}

TEST_F(ScreenLoad, AFileWithoutAGuiElementChangesNothingMore)
{
    Load("a.xml", R"(<gui><probe id="p"/></gui>)");
    // Updating after the first load lets the check below show that other.xml alone marked nothing
    // changed.
    Root().Update();
    const test::LostData lost;
    Load("other.xml", R"(<screen><probe id="q"/></screen>)", false);
    EXPECT_THAT(Names(), ElementsAre("p"));
    EXPECT_FALSE(Root().IsChanged());
    EXPECT_THAT(lost.Names(), ElementsAre("other.xml"));
}

TEST_F(ScreenLoad, LoadsWithoutClearAddNewWindowsInFront)
{
    Load("a.xml", R"(<gui><probe id="p"/></gui>)");
    // The second p collides with the first and is renamed p_1. New windows go in front and Names
    // lists the front first, so q comes before p_1, and p_1 before the old p.
    Load("b.xml", R"(<gui><probe id="p"/><probe id="q"/></gui>)", false);
    EXPECT_THAT(Names(), ElementsAre("q", "p_1", "p"));
}

TEST_F(ScreenLoad, QueuedNamesLoadOnePerFrame)
{
    m_dir.Write("a.xml", R"(<gui><handlers><handler name="on_load" code="a"/></handlers></gui>)");
    m_dir.Write("b.xml", R"(<gui><handlers><handler name="on_load" code="b"/></handlers></gui>)");
    // Queued names wait for Update, which loads one of them per call in queue order; the third
    // update finds the queue empty and runs nothing.
    Root().QueueLoad("a.xml");
    Root().QueueLoad("b.xml");
    Root().Update();
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval a"));
    Root().Update();
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval a", "Eval b"));
    Root().Update();
    EXPECT_EQ(m_script.Runs().size(), 2u);
}

TEST_F(ScreenLoad, ALoadOutsideTheUpdateLetsTheNextFrameUpdateOnlyTheFirstChildOfEachList)
{
    Load("a.xml", R"(<gui><probe id="c1"><probe id="x1"/><probe id="x2"/></probe>
                          <probe id="c2"><probe id="y1"/><probe id="y2"/></probe></gui>)");
    // Lists are walked front first. On the frame right after a load made outside Update, only c2
    // and its front child y2 update. The next frame reaches every window, each one before its
    // children.
    EXPECT_THAT(Frame(), ElementsAre("c2 update", "y2 update"));
    EXPECT_THAT(Frame(), ElementsAre("c2 update", "y2 update", "y1 update", "c1 update",
                                     "x2 update", "x1 update"));
}

} // namespace
