/*
 * Covers what happens when balls leave the board: lines scored at the cascade multiplier and the
 * effects named after it, locked balls, cell counters, special balls, squares, displaced pending
 * balls, freeze turns, delayed colour removal and the clearing at a win. Moves go through the
 * fixture's PlayMove, which logs a select and a move record. Delayed removals run only when a test
 * advances the fixture clock and then calls Update. Effects are read as the names recorded since
 * the last TakeEffects, so tests drain them before the step they check.
 */
#include "tests/support/ScriptedRandom.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class Removal : public test::BoardFixture
{
public:
    // Four balls of the kind on (x..x+3, y): a fifth at (x+4, y) completes the line.
    void FourInARow(vodad::BoardState& board, int32_t kind, int32_t x, int32_t y)
    {
        for (int32_t i = 0; i < 4; ++i)
            Put(board, kind, x + i, y);
    }

    int Count(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(Removal, ConsecutiveLinesScoreAtAGrowingMultiplier)
{
    auto board = MakePlayingBoard();
    // Four of kind 1 on row 0 and four of kind 2 on row 2, with each fifth ball waiting below at
    // (4, 5) and (4, 6).
    FourInARow(*board, 1, 0, 0);
    Put(*board, 1, 4, 5);
    FourInARow(*board, 2, 0, 2);
    Put(*board, 2, 4, 6);
    TakeEffects();
    PlayMove(*board, 4, 5, 4, 0);
    // Five balls at 10 each at multiplier 1 give 50, and scoring raises the multiplier to 2.
    EXPECT_EQ(board->Counters().level_score, 50);
    EXPECT_EQ(board->Counters().cascade, 2);
    auto names = TakeEffectNames();
    EXPECT_EQ(Count(names, "10"), 5);
    EXPECT_EQ(Count(names, "remove_ball0"), 5);
    EXPECT_EQ(Count(names, "remove"), 1) << "no praise for an ordinary line";
    EXPECT_EQ(names.front(), "move_start");
    PlayMove(*board, 4, 6, 4, 2);
    // The second line adds 5 × 20 = 100, and its points effects read 20 per ball.
    EXPECT_EQ(board->Counters().level_score, 150);
    EXPECT_EQ(board->Counters().cascade, 3);
    names = TakeEffectNames();
    EXPECT_EQ(Count(names, "20"), 5);
    EXPECT_EQ(Count(names, "remove_cascade1"), 1);
    EXPECT_EQ(CountBalls(*board), 0);
    // Each PlayMove adds a select and a move record, so the second move's pair sits at indexes 2
    // and 3.
    ASSERT_EQ(board->GameLog().moves.size(), 4u);
    EXPECT_EQ(board->GameLog().moves[2], (vodad::MoveRecord{vodad::MoveRecord::Select, 4, 6, 0}));
    EXPECT_EQ(board->GameLog().moves[3], (vodad::MoveRecord{vodad::MoveRecord::Move, 4, 2, 0}));
    EXPECT_EQ(board->Factory().turn, 2u);
}

TEST_F(Removal, PointsAndSummaryEffectsByMultiplier)
{
    const struct
    {
        int32_t cascade;
        int32_t balls;
        const char* points;
        const char* summary;
    } cases[] = {{1, 3, "10", "remove"},          {1, 5, "10", "remove"},
                 {1, 6, "10", "remove_big"},      {2, 1, "20", "remove_cascade1"},
                 {3, 1, "30", "remove_cascade2"}, {4, 1, "40", "remove_cascade3"},
                 {5, 1, "50", "remove_cascade4"}, {6, 1, "50", "remove_cascade5"},
                 {9, 1, "50", "remove_cascade5"}};
    // Per-ball points are 10 times the multiplier, but the effect name stops at 50. At multiplier
    // 1 the summary is remove for up to five balls and remove_big for six. From multiplier n = 2
    // it is remove_cascade followed by n - 1, capped at 5. The score itself is not capped: at
    // multiplier 9 one ball adds 90.
    for (const auto& c : cases)
    {
        auto board = MakePlayingBoard();
        test::SetRule(*board, &vodad::RuleSettings::color_removal_delay, 0);
        // ScoreLines(n) leaves the multiplier at n + 1, as the assertion checks.
        ScoreLines(*board, c.cascade - 1);
        ASSERT_EQ(board->Counters().cascade, c.cascade);
        const int32_t before = board->Counters().level_score;
        for (int32_t x = 0; x < c.balls; ++x)
            Put(*board, 3, x, 1);
        Put(*board, 14, 17, 0); // the remover of colour 3 keeps the multiplier
        PlayMove(*board, 17, 0, 17, 1);
        // Even with the delay at 0, the queued removal waits for a later frame: one tick and an
        // Update run it.
        Advance(1);
        TakeEffects();
        board->Update();
        EXPECT_EQ(CountBalls(*board), 0);
        const auto started = TakeEffects();
        ASSERT_GE(started.size(), 2u);
        EXPECT_EQ(started[0], (Started{c.points, Centre(0, 1)}));
        // remove_ball2 for kind 3: the suffix is the kind less one, just as kind 1 plays
        // remove_ball0.
        EXPECT_EQ(started[1], (Started{"remove_ball2", Centre(0, 1)}));
        EXPECT_EQ(started.back(), (Started{c.summary, {95.0f, 65.0f}})) << c.cascade;
        EXPECT_EQ(board->Counters().level_score - before, c.balls * c.cascade * 10);
        EXPECT_EQ(board->Counters().cascade, c.cascade + 1);
    }
}

TEST_F(Removal, LockedBallsInALineAreUnlockedNotRemoved)
{
    auto board = MakePlayingBoard();
    FourInARow(*board, 1, 0, 0);
    board->BallAt(2, 0)->locked = true;
    Put(*board, 1, 4, 3);
    PlayMove(*board, 4, 3, 4, 0);
    ASSERT_TRUE(board->BallAt(2, 0));
    EXPECT_FALSE(board->BallAt(2, 0)->locked);
    EXPECT_EQ(CountBalls(*board), 1);
    // Only the four unlocked balls go, 4 × 10 = 40. The locked one stays but loses its lock.
    EXPECT_EQ(board->Counters().level_score, 40);
    EXPECT_EQ(Count(TakeEffectNames(), "unlock"), 1);
}

TEST_F(Removal, ALineOfLockedBallsCountsNothingAndBallsSpawn)
{
    auto board = MakePlayingBoard();
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 3);
    ScoreLines(*board, 3);
    ASSERT_EQ(board->Counters().cascade, 4);
    const int32_t before = board->Counters().level_score;
    FourInARow(*board, 1, 0, 0);
    Put(*board, 1, 4, 3);
    for (int32_t x = 0; x < 4; ++x)
        board->BallAt(x, 0)->locked = true;
    ASSERT_TRUE(board->SelectBall(4, 3));
    ASSERT_TRUE(board->MoveSelected(4, 0));
    board->BallAt(4, 3)->locked = true; // a locked ball cannot be selected: lock it en route
    board->EndMove();
    // The first removal only unlocked: the multiplier went back to 1 and three balls spawned;
    // the second removal then took the unlocked line at multiplier 1.
    EXPECT_EQ(board->Counters().level_score - before, 50);
    EXPECT_EQ(board->Counters().cascade, 2);
    EXPECT_EQ(CountBalls(*board), 3);
    // Five unlocks: the four line balls and the moved ball that was locked on the way.
    EXPECT_EQ(Count(TakeEffectNames(), "unlock"), 5);
}

TEST_F(Removal, CellCountersGoDownWithTheirEffects)
{
    const struct
    {
        int32_t counter;
        const char* effect;
        int32_t after;
    } cases[] = {{3, "cell_swap2", 2}, {2, "cell_swap", 1}, {1, nullptr, 1}, {4, nullptr, 3}};
    for (const auto& c : cases)
    {
        auto board = MakePlayingBoard();
        // A counter of 1 is written as '.', a higher counter as its digit, in the third cell of
        // the third row.
        const char cell = c.counter == 1 ? '.' : static_cast<char>('0' + c.counter);
        Shape(*board, {"", "", std::string("..") + cell});
        Put(*board, vodad::BallKind::Freeze, 2, 2);
        TakeEffects();
        board->Freeze(2, 2, 1); // what the freeze ball does where it arrives: it goes
        EXPECT_FALSE(board->BallAt(2, 2));
        EXPECT_EQ(board->CellAt(2, 2).counter, c.after);
        const auto names = TakeEffectNames();
        // Only counters 3 and 2 play a swap effect when lowered. A counter of 1 stays 1, and 4
        // drops to 3 without an effect.
        EXPECT_EQ(Count(names, "cell_swap") + Count(names, "cell_swap2"), c.effect ? 1 : 0);
        if (c.effect)
        {
            EXPECT_EQ(names.front(), c.effect);
        }
    }
}

TEST_F(Removal, NothingScoresWhileTheBoardIsNotShownAndSpecialsNever)
{
    // Five balls of colour 1 taken by their remover after the board left play.
    auto hidden = MakePlayingBoard();
    test::SetRule(*hidden, &vodad::RuleSettings::color_removal_delay, 0);
    ScoreLines(*hidden, 2);
    const int32_t before = hidden->Counters().level_score;
    // Taken out of play once the multiplier has reached 3, so the removal below must leave both
    // score and multiplier as they were.
    hidden->SetInPlay(false);
    for (int32_t x = 0; x < 5; ++x)
        Put(*hidden, 1, x, 0);
    Put(*hidden, 12, 0, 5);
    PlayMove(*hidden, 0, 5, 0, 6);
    Advance(1);
    TakeEffects();
    hidden->Update();
    EXPECT_EQ(CountBalls(*hidden), 0);
    EXPECT_EQ(hidden->Counters().level_score, before);
    EXPECT_EQ(hidden->Counters().cascade, 3);
    // Only the per-ball removal effects play: no points effects and no summary.
    EXPECT_EQ(TakeEffectNames(), std::vector<std::string>(5, "remove_ball0"));

    // Each special ball goes by its own act where it arrives, without points.
    auto board = MakePlayingBoard();
    // Each special is placed at x = kind and moved one row down, so each acts in its own column.
    for (int32_t kind : {11, 12, 17, 9})
    {
        Put(*board, kind, kind, 0);
        PlayMove(*board, kind, 0, kind, 1);
    }
    for (int i = 0; i < 2; ++i)
    {
        Advance(2001); // the bomb's fuse, the removers' delay
        board->Update();
    }
    EXPECT_EQ(CountBalls(*board), 0);
    EXPECT_EQ(board->Counters().level_score, 0);
    std::vector<std::string> removals;
    for (const std::string& name : TakeEffectNames())
        if (name.rfind("remove", 0) == 0 || name == "10")
            removals.push_back(name);
    // The removal effects follow the order the specials were placed, and none of them is a points
    // effect.
    EXPECT_EQ(removals, (std::vector<std::string>{"remove_freeze", "remove_rc0", "remove_rc5",
                                                  "remove_bomb"}));
}

TEST_F(Removal, SquaresAreRemovedOnlyWhenAsked)
{
    auto board = MakePlayingBoard();
    for (const vodad::CellPos cell : {vodad::CellPos{3, 3}, {4, 3}, {3, 4}, {4, 4}})
        Put(*board, 2, cell.x, cell.y);
    Put(*board, 1, 10, 10);
    PlayMove(*board, 10, 10, 11, 10); // the lines of the move leave the square
    EXPECT_EQ(CountBalls(*board), 5);
    EXPECT_EQ(board->Counters().level_score, 0);
    // RemoveSquares returns the number of balls taken: the four of the 2 × 2 block, leaving the
    // moved ball.
    EXPECT_EQ(board->RemoveSquares(), 4);
    EXPECT_EQ(CountBalls(*board), 1);
}

TEST_F(Removal, DisplacedPendingBallReturnsOrMovesOn)
{
    // The moved ball completes a line: the pending ball returns to the target.
    auto board = MakePlayingBoard();
    FourInARow(*board, 1, 0, 0);
    Put(*board, 1, 4, 3);
    // Kept so that the ball back on the target can be shown to be the same object.
    const auto waiting = Put(*board, 5, 4, 0, true);
    PlayMove(*board, 4, 3, 4, 0);
    EXPECT_EQ(board->BallAt(4, 0), waiting);
    EXPECT_TRUE(board->IsPending(4, 0));

    // Nothing completes: it takes the free cell the generator picks.
    auto other = MakePlayingBoard();
    Put(*other, 1, 0, 0);
    const auto moved = Put(*other, 5, 3, 3, true);
    // The free cells are listed column by column, and (0, 0) is free again because the ball left
    // it. So the fourth free cell, (0, 3), is where the displaced ball goes.
    test::ScriptedRandom random({3});
    PlayMove(*other, 0, 0, 3, 3);
    EXPECT_EQ(other->BallAt(3, 3)->kind, 1);
    EXPECT_FALSE(other->IsPending(3, 3));
    const vodad::CellPos expected{0, 3}; // free cells: (0,0), (0,1), (0,2), (0,3), ...
    EXPECT_EQ(other->BallAt(expected.x, expected.y), moved);
    // Placed pending, then grown by the spawn of the same move, which removed nothing.
    EXPECT_FALSE(other->IsPending(expected.x, expected.y));
    EXPECT_EQ(moved->sprite->GetStateName(), "create");
    EXPECT_EQ(moved->x, 0);
    EXPECT_EQ(moved->y, 3);
}

TEST_F(Removal, AnArrivingSpecialBallDropsTheDisplacedOne)
{
    auto board = MakePlayingBoard();
    Put(*board, 11, 0, 0);
    Put(*board, 5, 2, 0, true);
    PlayMove(*board, 0, 0, 2, 0);
    EXPECT_EQ(CountBalls(*board), 0);
    EXPECT_FALSE(board->IsPending(2, 0));
    // The special acts on arrival, giving one freeze turn, and the pending ball it landed on is
    // dropped rather than placed elsewhere.
    EXPECT_EQ(board->Counters().freeze_turns, 1);
}

TEST_F(Removal, GrownBallsCompletingALineScoreAtMultiplierOne)
{
    auto board = MakePlayingBoard();
    ScoreLines(*board, 4);
    ASSERT_EQ(board->Counters().cascade, 5);
    const int32_t before = board->Counters().level_score;
    FourInARow(*board, 3, 0, 4);
    Put(*board, 3, 4, 4, true);
    Put(*board, 1, 10, 10);
    PlayMove(*board, 10, 10, 11, 10);
    // The spawn grows the pending ball at (4, 4) and completes the line. Growth scores at
    // multiplier 1: 5 × 10 = 50 although the multiplier was 5, and the multiplier then becomes 2.
    EXPECT_EQ(board->Counters().level_score - before, 50);
    EXPECT_EQ(board->Counters().cascade, 2);
    EXPECT_FALSE(board->BallAt(4, 4));
}

TEST_F(Removal, RemovedPendingBallsFreeTheirCells)
{
    auto board = MakePlayingBoard();
    Put(*board, 2, 6, 6, true);
    Put(*board, 13, 0, 0);
    PlayMove(*board, 0, 0, 1, 0); // a remover for colour 2
    Advance(2001);
    board->Update();
    EXPECT_FALSE(board->BallAt(6, 6));
    EXPECT_FALSE(board->IsPending(6, 6));
    // The freed cell reads state 1 and appears in GetFreeCells, so a ball can move onto it next.
    EXPECT_EQ(board->GetCellState(6, 6), 1);
    const auto free = board->GetFreeCells();
    EXPECT_NE(std::find(free.begin(), free.end(), vodad::CellPos{6, 6}), free.end());

    Put(*board, 1, 6, 5);
    PlayMove(*board, 6, 5, 6, 6);
    EXPECT_EQ(CountBalls(*board), 1);
}

TEST_F(Removal, FreezeHoldsBackTheNextSpawnOnly)
{
    auto board = MakePlayingBoard();
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 2);
    Put(*board, 11, 0, 0);
    Put(*board, 1, 10, 10);
    PlayMove(*board, 0, 0, 1, 0);
    EXPECT_EQ(board->Counters().freeze_turns, 1);
    EXPECT_EQ(CountBalls(*board), 1);
    PlayMove(*board, 10, 10, 11, 10);
    // The move after the freeze spawns nothing and uses up the freeze turn.
    EXPECT_EQ(board->Counters().freeze_turns, 0);
    EXPECT_EQ(CountBalls(*board), 1);
    PlayMove(*board, 11, 10, 12, 10);
    // The following move spawns the two balls set by balls_per_turn: 1 + 2 = 3.
    EXPECT_EQ(CountBalls(*board), 3);
}

TEST_F(Removal, QueuedColoursGoOneFrameAfterTheDelay)
{
    auto board = MakePlayingBoard();
    test::SetRule(*board, &vodad::RuleSettings::color_removal_delay, 300);
    Put(*board, 3, 5, 5);
    Put(*board, 3, 6, 6, true);
    Put(*board, 8, 7, 7);
    Put(*board, 2, 8, 8);
    Put(*board, 14, 0, 0);
    Advance(10);
    PlayMove(*board, 0, 0, 0, 1);
    // The remover vanishes on arrival and the board waits in ColorRemoval.
    EXPECT_EQ(board->GetPhase(), vodad::Phase::ColorRemoval);
    EXPECT_FALSE(board->BallAt(0, 1));
    Advance(300);
    board->Update();
    EXPECT_TRUE(board->BallAt(5, 5));
    // Exactly the delay is not enough; removal happens on the first Update after it has passed.
    EXPECT_EQ(board->GetPhase(), vodad::Phase::ColorRemoval);
    Advance(1);
    board->Update();
    EXPECT_FALSE(board->BallAt(5, 5));
    EXPECT_FALSE(board->BallAt(6, 6));
    // Only kind 3 goes; the balls of kinds 8 and 2 stay.
    EXPECT_TRUE(board->BallAt(7, 7));
    EXPECT_TRUE(board->BallAt(8, 8));
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    EXPECT_EQ(board->Counters().level_score, 20); // the pending ball of the colour counts too
}

TEST_F(Removal, FiringInPlaceStillRecordsTheMove)
{
    auto board = MakePlayingBoard();
    Put(*board, 13, 3, 3);
    PlayMove(*board, 3, 3, 3, 3);
    // Firing in place still logs both a select and a move record at the same cell.
    EXPECT_EQ(board->GameLog().moves, (std::vector<vodad::MoveRecord>{{0, 3, 3, 0}, {1, 3, 3, 0}}));
    EXPECT_FALSE(board->BallAt(3, 3));
}

TEST_F(Removal, ClearingSequenceUnlocksThenRemovesEverythingWithoutScoring)
{
    auto board = MakePlayingBoard();
    // Puts a hole at (0, 0).
    Shape(*board, {"-"});
    Put(*board, 1, 1, 1)->locked = true;
    Put(*board, 2, 2, 2, true);
    Put(*board, 3, 3, 3);
    board->Freeze(0, 0, 2); // on the hole: nothing is removed
    Advance(5);
    TakeEffects();
    board->ClearOnWin();
    EXPECT_EQ(CountBalls(*board), 0);
    EXPECT_FALSE(board->IsPending(2, 2));
    EXPECT_EQ(board->Counters().level_score, 0);
    EXPECT_FALSE(board->IsInPlay());
    EXPECT_EQ(board->Counters().freeze_turns, 0);
    // The end animation starts at the clock time of ClearOnWin.
    EXPECT_EQ(board->Graphics().EndAnimationStart(), m_clock.Now());
    const auto names = TakeEffectNames();
    EXPECT_EQ(Count(names, "unlock"), 1);
    // One cell_remove for every cell except the hole.
    EXPECT_EQ(Count(names, "cell_remove"), 215);
    // No points effects: the clearing scores nothing.
    EXPECT_EQ(Count(names, "10"), 0);
}

} // namespace
