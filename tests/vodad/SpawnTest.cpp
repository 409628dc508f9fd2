/*
 * Tests how a vodad board spawns balls on a new game and after a move: which balls grow at once
 * and which wait pending as "next" balls, how many random draws one spawn takes (the kind, then
 * the cell when there is a choice), which free cell each drawn index reaches, and the
 * column-by-column order in which grown balls are queued. Every test builds its board through
 * BoardFixture and drives the random source either by seeding it or by scripting its draws with
 * ScriptedRandom.
 */
#include "tests/support/ScriptedRandom.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/core/Random.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Spawn = test::BoardFixture;

// The next new game spawns the count of balls, pending, and grows none of them.
void SpawnOnNewGame(vodad::BoardState& board, int32_t count)
{
    // With no initial balls, the new game grows nothing and only the per-turn count appears, each
    // ball left pending.
    test::SetRule(board, &vodad::RuleSettings::initial_balls, 0);
    test::SetRule(board, &vodad::RuleSettings::balls_per_turn, count);
}

TEST_F(Spawn, NewGameGrowsTheInitialBallsAndAnnouncesTheNextOnes)
{
    core::Random::Get().Seed(7);
    auto board = MakePlayingBoard();
    test::SetRule(*board, &vodad::RuleSettings::initial_balls, 5);
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 3);
    // The score and the multiplier are set up here so the checks below can show that the new game
    // resets them.
    ScoreLines(*board, 3); // a score and a multiplier of 4 for the new game to reset
    ASSERT_GT(board->Counters().level_score, 0);
    ASSERT_EQ(board->Counters().cascade, 4);
    // The log length is taken before the new game because the new game appends its records after
    // the moves already played.
    const size_t played = board->GameLog().moves.size();
    board->Freeze(0, 0, 2); // on an empty cell: nothing is removed
    board->UpdateSuggestion();
    board->NewGame();
    int grown = 0;
    int waiting = 0;
    // Walks the whole 18 by 12 board, counting grown and pending balls apart.
    for (int32_t x = 0; x < 18; ++x)
        for (int32_t y = 0; y < 12; ++y)
            if (const auto& ball = board->BallAt(x, y))
            {
                const bool pending = board->IsPending(x, y);
                (pending ? waiting : grown) += 1;
                EXPECT_EQ(ball->sprite->GetStateName(), pending ? "next" : "create");
            }
    EXPECT_EQ(grown, 5);
    EXPECT_EQ(waiting, 3);
    // Five grown plus three pending give eight NewBall records, logged in that order: the first
    // five grown, the last three pending.
    ASSERT_EQ(board->GameLog().moves.size(), played + 8u);
    for (size_t i = 0; i < 8; ++i)
    {
        const vodad::MoveRecord& record = board->GameLog().moves[played + i];
        EXPECT_EQ(record.kind, vodad::MoveRecord::NewBall);
        ASSERT_TRUE(board->BallAt(record.x, record.y));
        EXPECT_EQ(board->BallAt(record.x, record.y)->kind, record.ball_kind);
        EXPECT_EQ(board->IsPending(record.x, record.y), i >= 5);
    }
    ASSERT_EQ(board->AppearedBalls().size(), 5u);
    for (const auto& copy : board->AppearedBalls())
    {
        // Each entry of AppearedBalls is a different object from the ball standing on its cell.
        EXPECT_NE(copy, board->BallAt(copy->x, copy->y));
        EXPECT_FALSE(board->IsPending(copy->x, copy->y));
    }
    EXPECT_EQ(board->Counters().level_score, 0);
    EXPECT_EQ(board->Counters().cascade, 1);
    EXPECT_EQ(board->Counters().freeze_turns, 0);
    EXPECT_FALSE(board->IsSuggestionShown());
    // The freeze above made the mesh already: a new game of a board without one makes it.
    auto fresh = MakeBoard();
    fresh->NewGame();
    EXPECT_TRUE(fresh->Graphics().Pictures().cell_mesh);
}

TEST_F(Spawn, TheKindIsDrawnBeforeTheCell)
{
    auto board = MakeBoard(2); // bag: 50 of kind 1, then 50 of kind 2
    SpawnOnNewGame(*board, 1);
    // The first draw picks the kind: 60 falls past the 50 of kind 1, so it gives kind 2. The
    // second draw, 5, picks the cell.
    test::ScriptedRandom random({60, 5});
    board->NewGame();
    const vodad::CellPos cell{0, 5}; // index 5 of the free cells, x outer and y inner
    ASSERT_TRUE(board->BallAt(cell.x, cell.y));
    EXPECT_EQ(board->BallAt(cell.x, cell.y)->kind, 2);
    EXPECT_TRUE(board->IsPending(cell.x, cell.y));
    EXPECT_EQ(board->GameLog().moves.back(),
              (vodad::MoveRecord{vodad::MoveRecord::NewBall, 0, 5, 2}));
    EXPECT_EQ(random.Draws(), 2u);
}

TEST_F(Spawn, EveryIndexOfTheFreeCellsLandsOnAFreeCell)
{
    auto board = MakeBoard();
    Shape(*board, {"", "-"});
    Put(*board, 1, 0, 2);
    Put(*board, 1, 1, 0, true);
    const std::vector<vodad::CellPos> free = board->GetFreeCells();
    // The 216 cells less the missing (0, 1) and the two balls on (0, 2) and (1, 0) leave 213, so
    // (0, 3) follows (0, 0).
    ASSERT_EQ(free.size(), 213u);
    EXPECT_EQ(free[0], (vodad::CellPos{0, 0}));
    EXPECT_EQ(free[1], (vodad::CellPos{0, 3}));
    SpawnOnNewGame(*board, 1);
    for (size_t i = 0; i < free.size(); ++i)
    {
        // The kind draw is 0 and the cell draw is i + 213; the test expects this to land on
        // free[i], so a value past the count wraps back around it.
        test::ScriptedRandom random({0, static_cast<int>(i + free.size())});
        board->NewGame(); // grows the ball on (1, 0), which stays taken, before it spawns
        const vodad::CellPos cell = free[i];
        ASSERT_TRUE(board->BallAt(cell.x, cell.y)) << i;
        EXPECT_TRUE(board->IsPending(cell.x, cell.y));
        // Clearing the spawned ball leaves the same 213 free cells for the next pass.
        board->PlaceBall(cell.x, cell.y, {});
    }
}

TEST_F(Spawn, ASingleFreeCellNeedsNoDrawAndNoneStopsSpawning)
{
    auto board = MakeBoard();
    std::vector<std::string> rows(12, std::string(18, '-'));
    // Every cell is missing but (4, 4) and (5, 5).
    rows[4][4] = '.';
    rows[5][5] = '.';
    Shape(*board, rows);
    SpawnOnNewGame(*board, 5);
    test::ScriptedRandom random({0, 1, 0});
    board->NewGame();
    // The first ball has two cells to choose from, the second only one, and with no cell left the
    // other three balls of the turn are never spawned.
    EXPECT_EQ(random.Draws(), 3u); // kind and cell, then only the kind
    EXPECT_TRUE(board->BallAt(4, 4));
    EXPECT_TRUE(board->BallAt(5, 5));
    EXPECT_EQ(board->GameLog().moves.size(), 2u);
}

TEST_F(Spawn, DemoModeSpawnsAndQueuesNothing)
{
    auto board = MakeBoard();
    board->SetDemo(true);
    Put(*board, 1, 3, 3, true);
    board->NewGame();
    // Demo mode still grows the pending ball on (3, 3); that leaves 215 of the 216 cells free,
    // because nothing is spawned.
    EXPECT_TRUE(board->GetFreeCells().size() == 215u); // all but the grown ball's
    EXPECT_TRUE(board->GameLog().moves.empty());
    EXPECT_FALSE(board->IsPending(3, 3));
    EXPECT_TRUE(board->AppearedBalls().empty());
}

TEST_F(Spawn, GrowthPlaysCreateAndQueuesClonesColumnByColumn)
{
    auto board = MakePlayingBoard();
    // Kind 1 on (5, 0) is pending and already playing its "next" animation; kinds 2 and 3 are
    // pending too, while kinds 4 and 5 are grown.
    Put(*board, 1, 5, 0, true)->PlayNext();
    Put(*board, 2, 2, 9, true);
    Put(*board, 3, 2, 1, true);
    Put(*board, 4, 0, 0);
    Put(*board, 5, 10, 10);
    // A one-step move that forms no line ends the turn, so the three pending balls grow.
    PlayMove(*board, 10, 10, 11, 10); // removes nothing
    for (const vodad::CellPos cell : {vodad::CellPos{5, 0}, {2, 9}, {2, 1}})
    {
        EXPECT_FALSE(board->IsPending(cell.x, cell.y));
        EXPECT_EQ(board->BallAt(cell.x, cell.y)->sprite->GetStateName(), "create");
    }
    EXPECT_EQ(board->BallAt(0, 0)->sprite->GetStateName(), "ambient");
    std::vector<int32_t> kinds;
    // Drains the queue: column 2 comes before column 5, and in column 2 row 1 comes before row 9,
    // giving kinds 3, 2, 1.
    while (const auto ball = board->TakeNextBall())
        kinds.push_back(ball->kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{3, 2, 1}));
    EXPECT_FALSE(board->TakeNextBall());
    EXPECT_TRUE(board->AppearedBalls().empty());
}

} // namespace
