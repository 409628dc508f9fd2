/*
 * Exercises the board's special balls on a full 18 by 12 board. It covers the size of bomb blasts
 * at edges and corners, the fuse of a fired bomb, bombs that join into one explosion, how blasts
 * treat pending and locked balls, and the delayed removal of whole colours. Each test drives
 * BoardState directly through Explode, RemoveColor, moves and Update against the fixture's clock.
 * It reads the result from the count of emptied cells, the phase and the effects started. Named
 * drains the fixture's effect list, so tests call TakeEffects first to drop effects that setup
 * started.
 */
#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"
#include "vodad/Bomb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

class SpecialBalls : public test::BoardFixture
{
public:
    // Fills all 216 cells with kinds 1 to 7, (x + y) % 7 + 1, so every cell is taken and any
    // removal shows up in Removed. For example, (0, 0) and (3, 4) both get kind 1.
    std::unique_ptr<vodad::BoardState> Full()
    {
        auto board = MakePlayingBoard();
        for (int32_t x = 0; x < 18; ++x)
            for (int32_t y = 0; y < 12; ++y)
                Put(*board, 1 + (x + y) % 7, x, y);
        return board;
    }

    // Empty cells out of 216, so it counts removals only on a board that Full filled.
    int32_t Removed(const vodad::BoardState& board) { return 18 * 12 - CountBalls(board); }

    // How many balls of the kind stand on the board.
    int32_t CountKind(const vodad::BoardState& board, int32_t kind)
    {
        int32_t count = 0;
        for (int32_t x = 0; x < 18; ++x)
            for (int32_t y = 0; y < 12; ++y)
                count += board.BallAt(x, y) && board.BallAt(x, y)->kind == kind ? 1 : 0;
        return count;
    }

    // Keeps the started effects whose name begins with the prefix (rfind at 0 is a starts-with
    // test), so "explosion" also matches "explosion_big". It takes every started effect off the
    // list, matching or not.
    std::vector<Started> Named(const std::string& prefix)
    {
        std::vector<Started> found;
        for (const Started& started : TakeEffects())
            if (started.name.rfind(prefix, 0) == 0)
                found.push_back(started);
        return found;
    }
};

TEST_F(SpecialBalls, BombBlastsItsSquareClippedToTheBoard)
{
    // A blast empties the 3 by 3 square around the bomb, clipped by the board. A corner keeps 2 by
    // 2 = 4 cells, a cell on an edge 2 by 3 = 6, and an inner cell all 9.
    const struct
    {
        vodad::CellPos at;
        int32_t cells;
    } cases[] = {{{0, 0}, 4}, {{17, 11}, 4}, {{0, 5}, 6}, {{8, 0}, 6}, {{8, 5}, 9}};
    for (const auto& c : cases)
    {
        auto board = Full();
        Put(*board, 9, c.at.x, c.at.y);
        board->Explode(c.at.x, c.at.y);
        EXPECT_EQ(Removed(*board), c.cells) << c.at.x << "," << c.at.y;
        // A single blast outside a move leaves explosion_chain at 0.
        EXPECT_EQ(board->CurrentMove().explosion_chain, 0);
    }
}

TEST_F(SpecialBalls, FiredBombBurnsItsFuseThenExplodes)
{
    auto board = Full();
    board->PlaceBall(5, 5, {});
    Put(*board, 9, 4, 4);
    board->PlaceBall(4, 5, {}); // a way for the bomb from (4, 4) to (5, 5)
    TakeEffects();
    ASSERT_TRUE(board->SelectBall(4, 4));
    ASSERT_TRUE(board->MoveSelected(4, 5));
    // Ending the move fires the bomb instead of removing it: the board goes to BombFired and the
    // bomb's sprite plays "fire".
    board->EndMove();
    EXPECT_EQ(board->GetPhase(), vodad::Phase::BombFired);
    EXPECT_EQ(Named("start_bomb"), (std::vector<Started>{{"start_bomb", {40.0f, 50.0f}}}));
    EXPECT_EQ(board->BallAt(4, 5)->sprite->GetStateName(), "fire");
    // The bomb survives the update at 50 ms. By 150 ms its fire state has ended, and that update
    // explodes it, empties its square including (3, 6) and returns the board to Idle.
    Advance(50);
    board->Update();
    EXPECT_TRUE(board->BallAt(4, 5));
    Advance(100);
    board->Update();
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    EXPECT_FALSE(board->BallAt(4, 5));
    EXPECT_FALSE(board->BallAt(3, 6));
    EXPECT_EQ(Named("explosion"), (std::vector<Started>{{"explosion", Centre(4, 5)}}));
}

TEST_F(SpecialBalls, ABombWhoseStateLoopsNeverExplodes)
{
    // The bomb's sprite gets only a looping ambient state, which never ends, so five seconds of
    // updates neither explode it nor leave BombFired.
    m_dir.Write(test::BallSpriteName(9),
                R"(<sprite><animation name="ambient" default="1" loop="1"/></sprite>)");
    auto board = Full();
    board->PlaceBall(3, 4, {});
    Put(*board, 9, 3, 3);
    ASSERT_TRUE(board->SelectBall(3, 3));
    ASSERT_TRUE(board->MoveSelected(3, 4));
    board->EndMove();
    for (int i = 0; i < 5; ++i)
    {
        Advance(1000);
        board->Update();
    }
    EXPECT_EQ(board->GetPhase(), vodad::Phase::BombFired);
    EXPECT_TRUE(board->BallAt(3, 4));
}

TEST_F(SpecialBalls, ASecondBombInTheSquareMakesOneBigExplosion)
{
    auto board = Full();
    Put(*board, 9, 5, 5);
    Put(*board, 9, 6, 6);
    // In BombFired, the bomb at (6, 6) inside the first bomb's square joins one explosion_big at
    // (5, 5). The two 3 by 3 squares share the 2 by 2 block (5..6, 5..6), so 9 + 9 - 4 = 14 cells
    // empty.
    board->SetPhase(vodad::Phase::BombFired);
    TakeEffects();
    board->Explode(5, 5);
    EXPECT_EQ(Named("explosion"), (std::vector<Started>{{"explosion_big", Centre(5, 5)}}));
    EXPECT_EQ(Removed(*board), 9 + 5);
    for (int32_t x = 4; x <= 7; ++x)
        for (int32_t y = 4; y <= 7; ++y)
        {
            // A cell empties if it lies in (4..6, 4..6) or (5..7, 5..7); (7, 4) and (4, 7) lie in
            // neither and keep their balls.
            const bool inASquare = (x <= 6 && y <= 6) || (x >= 5 && y >= 5);
            EXPECT_EQ(!board->BallAt(x, y), inASquare) << x << "," << y;
        }
    EXPECT_EQ(board->CurrentMove().explosion_chain, 0);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
}

TEST_F(SpecialBalls, BlastsSkipPendingBallsAndUnlockLockedOnes)
{
    auto board = Full();
    Put(*board, 9, 5, 5);
    // The trailing true makes (4, 4) a pending ball, which the blast passes over. The locked ball
    // at (6, 6) loses its lock but stays, so 9 - 2 = 7 cells empty.
    Put(*board, 2, 4, 4, true);
    board->BallAt(6, 6)->locked = true;
    board->Explode(5, 5);
    EXPECT_TRUE(board->BallAt(4, 4));
    ASSERT_TRUE(board->BallAt(6, 6));
    EXPECT_FALSE(board->BallAt(6, 6)->locked);
    EXPECT_EQ(Removed(*board), 7);
}

TEST_F(SpecialBalls, ARemoverCaughtInABlastGoesAtOnceAndItsColourLater)
{
    auto board = Full();
    // With a 100 ms colour-removal delay, the remover caught at (6, 5) goes with the square at
    // once while its colour waits. The phase turns to ColorRemoval, and only the 9 cells of the
    // square are empty.
    test::SetRule(*board, &vodad::RuleSettings::color_removal_delay, 100);
    Put(*board, 9, 5, 5);
    Put(*board, 13, 6, 5); // colour 2
    // The pending kind-2 ball at (0, 11) and the kind-8 ball at (1, 11) show what the delayed
    // removal takes after 101 ms. The first goes with every kind-2 ball, and the second stays.
    Put(*board, 2, 0, 11, true);
    Put(*board, 8, 1, 11);
    board->SetPhase(vodad::Phase::BombFired);
    board->Explode(5, 5);
    EXPECT_FALSE(board->BallAt(6, 5));
    EXPECT_EQ(board->GetPhase(), vodad::Phase::ColorRemoval);
    const int32_t afterBlast = Removed(*board);
    EXPECT_EQ(afterBlast, 9);
    Advance(101);
    board->Update();
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    EXPECT_FALSE(board->BallAt(0, 11));
    EXPECT_TRUE(board->BallAt(1, 11));
    EXPECT_EQ(CountKind(*board, 2), 0);
}

TEST_F(SpecialBalls, TwoRemoversWithinTheDelayGoTogether)
{
    auto board = Full();
    test::SetRule(*board, &vodad::RuleSettings::color_removal_delay, 100);
    // The second RemoveColor comes 60 ms after the first, inside its 100 ms delay. At 120 ms both
    // colours still wait in colors_to_remove, and at 161 ms, 100 ms after the second call, both go
    // together.
    board->RemoveColor(0, 0, 3);
    Advance(60);
    board->RemoveColor(1, 0, 4);
    Advance(60);
    board->Update();
    EXPECT_GT(CountKind(*board, 3), 0);
    EXPECT_EQ(board->CurrentMove().colors_to_remove, (std::vector<int32_t>{3, 4}));
    Advance(41);
    board->Update();
    EXPECT_TRUE(board->CurrentMove().colors_to_remove.empty());
    EXPECT_EQ(CountKind(*board, 3), 0);
    EXPECT_EQ(CountKind(*board, 4), 0);
}

TEST_F(SpecialBalls, BlastThatCatchesARemoverIsCleanWhileTheBombUpdates)
{
    // A board from MakeBoard is put into play by hand. Selecting (2, 2) and moving it onto its own
    // cell fires that bomb, whose square holds the second bomb at (1, 1) and the kind-12 ball at
    // (3, 3).
    auto board = MakeBoard();
    board->SetInPlay(true);
    Put(*board, 9, 2, 2);
    Put(*board, 12, 3, 3);
    Put(*board, 9, 1, 1);
    ASSERT_TRUE(board->SelectBall(2, 2));
    ASSERT_TRUE(board->MoveSelected(2, 2));
    board->EndMove();
    // After 200 ms all three cells are empty, and the caught remover leaves the board in
    // ColorRemoval.
    Advance(200);
    board->Update(); // the bomb explodes from its own update and removes itself
    EXPECT_FALSE(board->BallAt(2, 2));
    EXPECT_FALSE(board->BallAt(3, 3));
    EXPECT_FALSE(board->BallAt(1, 1));
    EXPECT_EQ(board->GetPhase(), vodad::Phase::ColorRemoval);
}

} // namespace
