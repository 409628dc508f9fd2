/*
 * Drives a whole move through the GUI with a scripted mouse, stepping the root window frame by
 * frame. After the line of five is removed, the test checks the board state, the score and
 * move-count context values, and the recorded moves.
 */
#include "tests/support/ScriptedMouse.h"
#include "tests/vodad/GameFixture.h"
#include "vesk/gui/RootWindow.h"
#include "vodad/BoardState.h"

namespace
{

using vodad::MoveRecord;

// A screen holding the board window, loaded and played through the root window with the mouse,
// as a player plays it: four balls of one colour on row 3 and a fifth on (5, 8) that the player
// moves into the gap.
class BoardScreen : public test::GameFixture
{
protected:
    BoardScreen()
    {
        // The ball layer has one key per cell in row-major order, index x + 18 * y, 216 = 18 * 12
        // keys in all; '0' leaves a cell empty.
        std::string balls(216, '0');
        for (int x = 0; x < 4; ++x)
            balls[static_cast<size_t>(x + 18 * 3)] = '1';
        balls[5 + 18 * 8] = '1';
        // The map option holds the five-piece board text: all 216 cells present, the ball layer
        // built above and an all-zero lock layer.
        LoadLevels(
            "<levelset name=\"S\"><level name=\"A\"><options>"
            "<option name=\"colors\" value=\"3\"/><option name=\"balls\" value=\"0\"/>"
            "<option name=\"line_length\" value=\"5\"/><option name=\"map\" value=\"!18;12;" +
            std::string(216, '1') + ";" + balls + ";" + std::string(216, '0') +
            "\"/></options></level></levelset>");
        AddPlayer("P");
        m_dir.Write("data/gui/board.xml", "<gui><vodad_board id=\"board\" left=\"10\" "
                                          "top=\"20\" right=\"190\" bottom=\"140\"/></gui>");
        Root().LoadGui("data/gui/board.xml", true);
    }
    // The root is reached through the static Get, so the loaded windows are cleared to leave it
    // empty for the next test.
    ~BoardScreen() override { Root().ClearChildren(); }

    static gui::RootWindow& Root() { return gui::RootWindow::Get(); }
    vodad::Game& Game() const
    {
        const core::ptr<gui::Window> window = Root().FindWindow("board");
        EXPECT_TRUE(window);
        // The reference cast throws std::bad_cast if the window found is not a Game.
        return dynamic_cast<vodad::Game&>(*window);
    }
    // Presses and releases button 0 over a cell's centre, a frame each.
    void Click(int32_t x, int32_t y)
    {
        const math::Vec2 at = CellCentre(Game(), x, y);
        m_mouse.MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        RootFrame(10);
        m_mouse.Press(0);
        RootFrame(10);
        m_mouse.Release(0);
        RootFrame(10);
    }
    void RootFrame(uint32_t milliseconds)
    {
        // The fixture clock moves first, then the root updates and draws once, so each frame sees
        // the time that has passed.
        Advance(milliseconds);
        Root().Update();
        Root().Draw();
    }

    test::ScriptedMouse m_mouse;
};

TEST_F(BoardScreen, AMoveThatCompletesALineScoresThroughTheRootWindow)
{
    vodad::BoardState& board = Game().GetBoard();
    ASSERT_TRUE(board.BallAt(5, 8));
    Click(5, 8);
    EXPECT_EQ(board.GetPhase(), vodad::Phase::Selected) << "the press selected the ball";
    // Moving the selected ball to (4, 3) fills row 3 from column 0 to 4, a line of five under
    // line_length 5.
    Click(4, 3);
    // Up to 200 frames of 40 ms, 8 seconds in all, are allowed for the move to end and the phase
    // to return to Idle.
    for (int frame = 0; frame < 200 && board.GetPhase() != vodad::Phase::Idle; ++frame)
        RootFrame(40);
    // 50 frames of 40 ms step a further 2000 ms.
    for (int frame = 0; frame < 50; ++frame) // the removal's delay
        RootFrame(40);

    for (int x = 0; x < 5; ++x)
        EXPECT_FALSE(board.BallAt(x, 3)) << "the line of five is gone, column " << x;
    EXPECT_FALSE(board.BallAt(5, 8));
    EXPECT_EQ(ContextValue("vodad_movecount").AsString(), "1");
    EXPECT_GT(board.Counters().level_score, 0);
    EXPECT_EQ(ContextValue("vodad_score").AsString(), std::to_string(board.Counters().level_score));
    // The log must hold the select of (5, 8) first and the move to (4, 3) second; the size check
    // guards the indexing below.
    ASSERT_GE(board.GameLog().moves.size(), 2u);
    EXPECT_EQ(board.GameLog().moves[0].kind, MoveRecord::Select);
    EXPECT_EQ(std::make_pair(board.GameLog().moves[0].x, board.GameLog().moves[0].y),
              std::make_pair(5, 8));
    EXPECT_EQ(board.GameLog().moves[1].kind, MoveRecord::Move);
    EXPECT_EQ(std::make_pair(board.GameLog().moves[1].x, board.GameLog().moves[1].y),
              std::make_pair(4, 3));
}

} // namespace
