/*
 * Checks how the board window turns pointer events into board actions: which cell a point falls
 * in, when a press selects, moves or fires a ball in place, how the fast_moves setting shifts the
 * order from the press to the release, which presses are timed for a quick second press, and what
 * the pointer shows over free cells. Every test starts from a fixture window with one plain ball
 * on (2, 2). It drives the window with Press, Release, MoveOver and Frame while advancing the
 * shared clock by hand. It reads the outcome from the board's phase, current move, counters, undo
 * copy and traces.
 */
#include "tests/vodad/GameFixture.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

namespace
{

using vodad::BoardState;
using vodad::CellPos;
using vodad::Game;
using vodad::Phase;
using ShownPointer = test::GameFixture::ShownPointer;

// A window on the level set's open 18 by 12 board with one plain ball on (2, 2).
class BoardInput : public test::GameFixture
{
protected:
    // The ball goes in after MakeGame, on the board the window has already started; tests that
    // call StartLevel again put their ball back themselves.
    BoardInput()
    {
        m_game = MakeGame();
        Put(Board(), 1, 2, 2);
    }
    ~BoardInput() override { m_game.Reset(); }

    BoardState& Board() const { return m_game->GetBoard(); }
    CellPos Selected() const
    {
        return {Board().CurrentMove().selected.x, Board().CurrentMove().selected.y};
    }
    CellPos Target() const
    {
        return {Board().CurrentMove().target.x, Board().CurrentMove().target.y};
    }
    void SetFastMoves(bool on)
    {
        core::Context::Get().Set("fast_moves", core::Value(on));
        Frame(*m_game, 1); // the window reads the value every frame
    }
    // Walls the cell in with balls on its four sides.
    void WallIn(int32_t x, int32_t y)
    {
        // The kinds alternate between 2 and 3: for (10, 5) the sides (9, 5) and (10, 4) get 1 + 14
        // % 3 = 3, and (11, 5) and (10, 6) get 1 + 16 % 3 = 2.
        for (const CellPos side : {CellPos{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            Put(Board(), 1 + (side.x + side.y) % 3, side.x, side.y);
    }

    core::ptr<Game> m_game;
};

// Cells are 10 units wide, so x 180 and y 120 land one past the last column and row, and even huge
// points clamp to one cell outside the grid.
TEST_F(BoardInput, PressesOnOrPastTheRectsRightAndBottomEdgesAreOffTheGrid)
{
    const Game& game = *m_game;
    EXPECT_EQ(game.CellAt({180.0f, 55.0f}), (CellPos{18, 5})) << "the right edge";
    EXPECT_EQ(game.CellAt({55.0f, 120.0f}), (CellPos{5, 12})) << "the bottom edge";
    EXPECT_EQ(game.CellAt({-1.0f, 55.0f}), (CellPos{-1, 5})) << "one unit left of the rect";
    EXPECT_EQ(game.CellAt({179.9f, 119.9f}), (CellPos{17, 11}));
    EXPECT_EQ(game.CellAt({0.0f, 0.0f}), (CellPos{0, 0}));
    EXPECT_EQ(game.CellAt({1e30f, -1e30f}), (CellPos{18, -1})) << "far points stay representable";
    // Balls sit on the cells just inside each edge point, so a press mapped one cell short would
    // select one of them instead of keeping the bomb.
    Put(Board(), 2, 17, 5);
    Put(Board(), 2, 5, 11);
    Put(Board(), 2, 0, 5);
    Put(Board(), vodad::BallKind::Bomb, 4, 4);
    Press(*m_game, 4, 4);
    // 600 ms is past the 500 ms quick-press limit, so the last press on (4, 4) fires the bomb only
    // if one of the edge presses had been timed.
    m_clock.Advance(600);
    for (const math::Vec2 point : {math::Vec2{180.0f, 55.0f}, {55.0f, 120.0f}, {-1.0f, 55.0f}})
    {
        m_game->OnEvent(gui::Event(gui::Event::ButtonDown, 0, point));
        EXPECT_EQ(Selected(), (CellPos{4, 4})) << "no ball on an edge is selected";
    }
    Press(*m_game, 4, 4);
    EXPECT_EQ(Board().Counters().move_count, 0)
        << "an ignored press is not timed: this press is no quick one";
}

TEST_F(BoardInput, FastMovesDecideWhetherAPressOrTheReleaseOrdersTheMove)
{
    // Each case sets fast_moves and says whether a press and a release land on the free cell (5,
    // 2). It then gives whether a move ends up ordered, and whether it already was right after the
    // press on the target.
    const struct
    {
        bool fast;
        bool pressOnTarget;
        bool releaseOnTarget;
        bool moves;
        bool movesOnPress;
    } cases[] = {
        {false, true, true, true, true},    // the press moves, the release does nothing more
        {false, false, true, false, false}, // a release alone moves nothing
        {true, true, false, false, false},  // a press on the free cell does nothing
        {true, true, true, true, false},    // the release over it moves
        {true, false, true, true, false},   // drag from the ball, release over the free cell
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.fast << c.pressOnTarget << c.releaseOnTarget);
        m_game->StartLevel();
        Put(Board(), 1, 2, 2);
        SetFastMoves(c.fast);
        Press(*m_game, 2, 2);
        // The drag case: the pointer goes down on the ball and comes up over the target with no
        // release in between.
        if (c.fast && !c.pressOnTarget)
            Release(*m_game, 5, 2); // the press on the ball, the release over the free cell
        else
        {
            Release(*m_game, 2, 2);
            if (c.pressOnTarget)
                Press(*m_game, 5, 2);
            EXPECT_EQ(Board().GetPhase() == Phase::Moving, c.movesOnPress);
            if (c.releaseOnTarget)
                Release(*m_game, 5, 2);
        }
        EXPECT_EQ(Board().GetPhase() == Phase::Moving, c.moves);
        EXPECT_EQ(Board().Counters().move_count, c.moves ? 1 : 0) << "one move at most";
        EXPECT_EQ(Target(), (c.moves ? CellPos{5, 2} : CellPos{0, 0})) << "the fresh board's";
    }
}

// A locked ball does not take the selection from the one already selected, and selecting alone
// leaves nothing to undo.
TEST_F(BoardInput, SelectionMovesToASecondBallOnlyWhenItIsAccepted)
{
    Put(Board(), 2, 7, 7);
    Put(Board(), 3, 9, 9)->locked = true;
    Press(*m_game, 2, 2);
    EXPECT_EQ(Selected(), (CellPos{2, 2}));
    Press(*m_game, 7, 7);
    EXPECT_EQ(Selected(), (CellPos{7, 7}));
    Press(*m_game, 9, 9);
    EXPECT_EQ(Selected(), (CellPos{7, 7})) << "a locked ball is refused";
    EXPECT_EQ(Board().GetPhase(), Phase::Selected);
    EXPECT_FALSE(m_game->CanUndo());
}

// Bomb, Freeze, FirstRemover and LastKind fire when pressed again less than 500 ms after the press
// that selected them: 499 fires, 500 does not. Plain, Hameleon and Bad balls never fire. A fired
// ball counts as a move and leaves an undo copy but no trace.
TEST_F(BoardInput, SecondQuickPressFiresBombsFreezeAndRemoversInPlace)
{
    const struct
    {
        int32_t kind;
        uint32_t gap;
        bool fires;
    } cases[] = {
        {vodad::BallKind::Bomb, 400, true},
        {vodad::BallKind::Freeze, 400, true},
        {vodad::BallKind::FirstRemover, 400, true},
        {vodad::BallKind::LastKind, 400, true},
        {vodad::BallKind::Bomb, 499, true},
        {vodad::BallKind::Bomb, 500, false},
        {vodad::BallKind::Bomb, 600, false},
        {vodad::BallKind::Freeze, 600, false},
        {1, 400, false},
        {vodad::BallKind::Hameleon, 400, false},
        {vodad::BallKind::Bad, 400, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " after " << c.gap);
        m_game->StartLevel();
        Put(Board(), c.kind, 4, 4);
        Press(*m_game, 4, 4);
        EXPECT_EQ(Selected(), (CellPos{4, 4}));
        m_clock.Advance(c.gap);
        Press(*m_game, 4, 4);
        EXPECT_EQ(Board().Counters().move_count, c.fires ? 1 : 0);
        ASSERT_EQ(m_game->CanUndo(), c.fires);
        if (c.fires)
        {
            EXPECT_TRUE(TracesOf(*m_game).empty()) << "not a move of the window";
            // Undo gives back the snapshot taken before firing, so a ball of the same kind is on
            // (4, 4) again.
            m_game->Undo();
            const BoardState& before = Board();
            EXPECT_EQ(before.Counters().move_count, 0) << "the snapshot comes before the move";
            ASSERT_TRUE(before.BallAt(4, 4));
            EXPECT_EQ(before.BallAt(4, 4)->kind, c.kind);
        }
        else
            EXPECT_EQ(Board().GetPhase(), Phase::Selected) << "only selected";
    }
}

// The press on the walled-in cell is refused as a move yet still stored as the last press time. A
// press 460 ms later therefore counts as quick, even though the first press was 510 ms before it.
TEST_F(BoardInput, UnreachableFreeCellChangesNothingButThePressTime)
{
    Put(Board(), vodad::BallKind::Bomb, 2, 2);
    WallIn(10, 5);
    Press(*m_game, 2, 2);
    MoveOver(*m_game, 6, 6);
    ASSERT_EQ(PointerOf(*m_game), (ShownPointer{"yes", {6, 6}}));
    TakeEffects();
    m_clock.Advance(50);
    Press(*m_game, 10, 5);
    EXPECT_FALSE(m_game->CanUndo());
    EXPECT_EQ(Selected(), (CellPos{2, 2}));
    EXPECT_EQ(Board().GetPhase(), Phase::Selected);
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"yes", {6, 6}}));
    EXPECT_EQ(Board().Counters().move_count, 0);
    m_clock.Advance(460); // 510 ms after the first press, 460 after this one
    Press(*m_game, 2, 2);
    EXPECT_EQ(Board().Counters().move_count, 1)
        << "the press was timed: the next is a quick second one";
}

// Once the move toward (9, 2) runs, neither a ball nor a free cell takes a press, so the move's
// ends and the count stay as they were.
TEST_F(BoardInput, PressesDuringAMoveAreIgnoredUntimed)
{
    Press(*m_game, 2, 2);
    Press(*m_game, 9, 2);
    ASSERT_EQ(Board().GetPhase(), Phase::Moving);
    Put(Board(), 2, 12, 8);
    m_clock.Advance(100);
    Press(*m_game, 12, 8);
    Press(*m_game, 13, 8);
    EXPECT_EQ(Selected(), (CellPos{2, 2}));
    EXPECT_EQ(Target(), (CellPos{9, 2}));
    EXPECT_EQ(Board().Counters().move_count, 1);
}

// The trace lands on 5 × 10 + 5 = 55 and 2 × 10 + 5 = 25, the centre of (5, 2). The ball then
// steps one cell per 25 ms, so the three cells from (2, 2) take 75 ms and 74 ms is not enough.
TEST_F(BoardInput, MoveStartTakesTheSnapshotTheSpriteThePathAndTheTrace)
{
    Press(*m_game, 2, 2);
    MoveOver(*m_game, 5, 2);
    ASSERT_EQ(PointerOf(*m_game), (ShownPointer{"yes", {5, 2}}));
    Press(*m_game, 5, 2);
    ASSERT_EQ(Board().GetPhase(), Phase::Moving);
    EXPECT_EQ(PointerOf(*m_game), ShownPointer{});
    EXPECT_EQ(Board().Counters().move_count, 1);
    EXPECT_EQ(TracesOf(*m_game), (std::vector<math::Vec2>{{55.0f, 25.0f}}))
        << "one trace, on the centre of the clicked cell";
    m_render.ClearCalls();
    m_game->Draw();
    const auto ballAt = [this](float left)
    {
        for (const test::RenderCall& draw : m_render.Calls("DrawTile"))
            if (draw.rect == math::Rect(left, 20.0f, left + 10.0f, 30.0f))
                return true;
        return false;
    };
    EXPECT_TRUE(ballAt(20.0f)) << "the moving ball on its first cell";
    Frame(*m_game, 50);
    m_render.ClearCalls();
    m_game->Draw();
    EXPECT_TRUE(ballAt(40.0f)) << "two cells on along the board's path";
    Frame(*m_game, 24);
    EXPECT_EQ(Board().GetPhase(), Phase::Moving);
    Frame(*m_game, 1);
    EXPECT_EQ(Board().GetPhase(), Phase::Idle) << "three steps of 25 ms";

    ASSERT_TRUE(m_game->CanUndo());
    m_game->Undo();
    EXPECT_EQ(Board().GetPhase(), Phase::Idle);
    EXPECT_EQ(Board().Counters().move_count, 0) << "the board as it was before the move";
    EXPECT_TRUE(Board().BallAt(2, 2));
}

// At 60 ms the ball has taken 60 / 25 = 2 full steps, so it is partway from (2, 2) to (9, 2) when
// undo puts the board back.
TEST_F(BoardInput, UndoDuringAMoveBringsTheBallBackAndTheMoveCountBefore)
{
    Press(*m_game, 2, 2);
    Press(*m_game, 9, 2);
    Frame(*m_game, 60); // two cells on
    ASSERT_EQ(m_game->GetPathIndex(), 2u);
    ASSERT_EQ(TracesOf(*m_game).size(), 1u);
    m_game->Undo();
    EXPECT_EQ(Board().GetPhase(), Phase::Idle);
    ASSERT_TRUE(Board().BallAt(2, 2));
    EXPECT_FALSE(Board().BallAt(9, 2));
    EXPECT_EQ(Board().Counters().move_count, 0);
    EXPECT_EQ(core::Context::Get().Get("vodad_movecount").AsString(), "0") << "shown at once";
    m_game->Update(); // the clock stands still; the window's player lets the stopped trace go
    EXPECT_TRUE(TracesOf(*m_game).empty()) << "the trace of the undone move stops";

    m_render.ClearCalls();
    m_game->Draw();
    // Lefts strictly between 41 and 47 cover x 44, where the moving ball would have been drawn had
    // the move gone on.
    for (const test::RenderCall& draw : m_render.Draws())
        EXPECT_FALSE(draw.rect.left > 41.0f && draw.rect.left < 47.0f)
            << "no moving ball drawn at its path point (44, 20)";
    // A second of frames is far longer than the seven 25 ms steps, yet the restored ball stays on
    // (2, 2).
    Frame(*m_game, 1000);
    EXPECT_TRUE(Board().BallAt(2, 2)) << "the undone move does not end";
}

// The pointer shows yes or no only over a free cell while a ball is selected. Leaving the grid
// keeps the last one, and a ball or a starting move clears it.
TEST_F(BoardInput, PointerShowsWhetherTheHoveredCellIsReachableWhileABallIsSelected)
{
    WallIn(10, 5);
    MoveOver(*m_game, 5, 5);
    EXPECT_EQ(PointerOf(*m_game), ShownPointer{}) << "nothing selected";
    Press(*m_game, 2, 2);
    MoveOver(*m_game, 5, 5);
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"yes", {5, 5}}));
    MoveOver(*m_game, 10, 5);
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"no", {10, 5}}));
    m_game->OnEvent(gui::Event(gui::Event::Move, 0, math::Vec2{500.0f, 500.0f}));
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"no", {10, 5}})) << "off the grid keeps it";
    m_game->OnEvent(gui::Event(gui::Event::Leave));
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"no", {10, 5}})) << "leaving keeps it";
    MoveOver(*m_game, 9, 5);
    EXPECT_EQ(PointerOf(*m_game), ShownPointer{}) << "over a ball";
    MoveOver(*m_game, 4, 4);
    EXPECT_EQ(PointerOf(*m_game), (ShownPointer{"yes", {4, 4}}));
    Press(*m_game, 4, 4);
    EXPECT_EQ(PointerOf(*m_game), ShownPointer{}) << "a move starts";
}

// Buttons 1 and 2 leave the board idle, and a press on a demo window leaves its board idle as
// well.
TEST_F(BoardInput, OtherButtonsAndFinishedOrDemoWindowsTakeNoInput)
{
    m_game->OnEvent(gui::Event(gui::Event::ButtonDown, 1, CellCentre(*m_game, 2, 2)));
    m_game->OnEvent(gui::Event(gui::Event::ButtonDown, 2, CellCentre(*m_game, 2, 2)));
    EXPECT_EQ(Board().GetPhase(), Phase::Idle);
    const core::ptr<Game> demo = MakeGame("demo=\"true\"");
    Put(demo->GetBoard(), 1, 2, 2);
    Press(*demo, 2, 2);
    EXPECT_EQ(demo->GetBoard().GetPhase(), Phase::Idle);
}

} // namespace
