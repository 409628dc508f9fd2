/*
 * Checks path finding, selection, move ordering and the timed search for a suggested move, each on
 * a fresh board built by the shared fixture. Tests place balls with Put, where a trailing true
 * makes the ball pending. They read back only the effects recorded since the last TakeEffects.
 * FindPath results are compared cell by cell, so they fix the exact route the search prefers, not
 * just its length. ScriptedTime swaps the clock's time source for its lifetime, which lets the
 * suggestion tests count clock reads and make the time budget run out after a chosen search.
 */
#include "tests/vodad/BoardFixture.h"
#include "vesk/core/Clock.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Moves = test::BoardFixture;
using Path = std::vector<vodad::CellPos>;

// Every cell around (x, y) gets a grown ball of the kind.
void WallIn(test::BoardFixture& fixture, vodad::BoardState& board, int32_t x, int32_t y)
{
    // Only the four edge neighbours are filled. Paths step orthogonally, so this alone cuts the
    // centre cell off while leaving it empty.
    for (const vodad::CellPos cell : {vodad::CellPos{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        fixture.Put(board, 10, cell.x, cell.y);
}

TEST_F(Moves, PathsOfTheWorkedExamples)
{
    auto board = MakeBoard();
    // The Manhattan distance is 5, so a shortest path has 6 cells. The listed route also fixes
    // which of the equal-length routes the search picks.
    EXPECT_EQ(board->FindPath(0, 0, 3, 2), (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}}));
    Put(*board, 1, 1, 1);
    Put(*board, 2, 2, 2);
    // Balls at (1, 1) and (2, 2) force a detour of 8 steps instead of the direct 4, which gives 9
    // cells.
    EXPECT_EQ(board->FindPath(0, 1, 4, 1),
              (Path{{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {4, 2}, {4, 1}}));
}

TEST_F(Moves, PathEdgeCases)
{
    auto board = MakeBoard();
    // Only the tenth row gets a pattern, and it puts a hole at (9, 9).
    Shape(*board, {"", "", "", "", "", "", "", "", "", ".........-"});
    Put(*board, 1, 5, 5);
    // A path to the start itself is that single cell, not an empty path.
    EXPECT_EQ(board->FindPath(5, 5, 5, 5), (Path{{5, 5}}));
    EXPECT_EQ(board->FindPath(5, 5, 6, 5), (Path{{5, 5}, {6, 5}}));
    Put(*board, 2, 7, 7);
    // An occupied target, a hole and an off-board cell each give an empty path.
    EXPECT_TRUE(board->FindPath(5, 5, 7, 7).empty());
    EXPECT_TRUE(board->FindPath(5, 5, 9, 9).empty());
    EXPECT_TRUE(board->FindPath(5, 5, -1, 0).empty());

    Put(*board, 3, 6, 5, true); // pending: passable, also as a target
    Put(*board, 3, 5, 4);
    Put(*board, 3, 5, 6);
    Put(*board, 3, 4, 5);
    // With the other three neighbours of (5, 5) filled, the pending cell is the only way out.
    // Reaching (7, 5) therefore proves a path can pass through it.
    EXPECT_EQ(board->FindPath(5, 5, 6, 5), (Path{{5, 5}, {6, 5}}));
    EXPECT_EQ(board->FindPath(5, 5, 7, 5), (Path{{5, 5}, {6, 5}, {7, 5}}));

    WallIn(*this, *board, 14, 3);
    EXPECT_TRUE(board->FindPath(0, 0, 14, 3).empty());
}

TEST_F(Moves, LongestPathOnAnEmptyBoardFitsThePool)
{
    auto board = MakeBoard();
    // The far corner is 17 + 11 = 28 steps away, so a shortest path has 29 cells. The loop checks
    // that each step moves exactly one cell orthogonally.
    const Path path = board->FindPath(0, 0, 17, 11);
    ASSERT_EQ(path.size(), 29u); // goal-directed but never longer on an open board
    EXPECT_EQ(path.front(), (vodad::CellPos{0, 0}));
    EXPECT_EQ(path.back(), (vodad::CellPos{17, 11}));
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1);
}

TEST_F(Moves, HasPathOnlyWhileABallIsSelected)
{
    auto board = MakeBoard();
    Put(*board, 1, 2, 2);
    // No ball is selected yet, so even a neighbouring free cell reports no path.
    EXPECT_FALSE(board->HasPath(3, 2));
    ASSERT_TRUE(board->SelectBall(2, 2));
    EXPECT_TRUE(board->HasPath(3, 2));
    // The selected ball's own cell counts as reachable.
    EXPECT_TRUE(board->HasPath(2, 2));
    WallIn(*this, *board, 10, 10);
    EXPECT_FALSE(board->HasPath(10, 10));
    ASSERT_TRUE(board->MoveSelected(3, 2));
    // Ordering the move ends the selection, so HasPath answers false again.
    EXPECT_FALSE(board->HasPath(3, 2));
}

struct MoveCase
{
    const char* why;
    vodad::Phase phase;
    vodad::CellPos target;
    bool ordered;
    const char* effect; // at the target; null for none
    size_t pathCells;   // of the ordered move
};

TEST_F(Moves, MoveSelectedOrdersReachableMovesOnly)
{
    // pathCells counts both ends: (2, 2) to (6, 2) is 4 steps and 5 cells, (2, 2) to (2, 5) is 3
    // steps and 4 cells, and the own cell is 1. A refused order on a walled target still plays
    // move_wrong, while an order while idle plays nothing.
    const MoveCase cases[] = {
        {"idle", vodad::Phase::Idle, {3, 2}, false, nullptr, 0},
        {"walled in", vodad::Phase::Selected, {10, 10}, false, "move_wrong", 0},
        {"own cell", vodad::Phase::Selected, {2, 2}, true, "move_setdest", 1},
        {"pending cell", vodad::Phase::Selected, {6, 2}, true, "move_setdest", 5},
        {"free cell", vodad::Phase::Selected, {2, 5}, true, "move_setdest", 4},
    };
    for (const MoveCase& c : cases)
    {
        // A fresh board per case keeps one case's phase and counters out of the next.
        auto board = MakePlayingBoard();
        // Seven moves of a ball to and fro in the corner, left idle.
        Put(*board, 5, 17, 11);
        // i % 2 alternates the ball between columns 17 and 16. After seven moves it rests at (16,
        // 11) and move_count is 7.
        for (int32_t i = 0; i < 7; ++i)
            PlayMove(*board, 17 - i % 2, 11, 16 + i % 2, 11);
        Put(*board, 1, 2, 2);
        Put(*board, 4, 6, 2, true);
        WallIn(*this, *board, 10, 10);
        if (c.phase == vodad::Phase::Selected)
        {
            ASSERT_TRUE(board->SelectBall(2, 2));
        }
        ASSERT_EQ(board->GetPhase(), c.phase);
        ASSERT_EQ(board->Counters().move_count, 7);
        // Kept so that a refused order can be shown not to replace the previous move's path.
        const Path last = board->CurrentMove().path;
        // Drains the setup's effects so that only what MoveSelected starts is compared.
        TakeEffects();
        EXPECT_EQ(board->MoveSelected(c.target.x, c.target.y), c.ordered) << c.why;
        EXPECT_EQ(board->GetPhase(), c.ordered ? vodad::Phase::Moving : c.phase) << c.why;
        // Only an accepted order increments move_count.
        EXPECT_EQ(board->Counters().move_count, c.ordered ? 8 : 7) << c.why;
        if (c.ordered)
        {
            EXPECT_EQ(board->CurrentMove().path.size(), c.pathCells) << c.why;
        }
        else
        {
            EXPECT_EQ(board->CurrentMove().path, last) << c.why; // the corner move's
        }
        const auto started = TakeEffects();
        if (!c.effect)
        {
            EXPECT_TRUE(started.empty()) << c.why;
            continue;
        }
        EXPECT_EQ(started, (std::vector<Started>{{c.effect, Centre(c.target.x, c.target.y)}}))
            << c.why;
        if (c.ordered)
        {
            EXPECT_EQ(board->CurrentMove().target.x, c.target.x);
            EXPECT_EQ(board->CurrentMove().target.y, c.target.y);
            EXPECT_EQ(board->CurrentMove().path.front(), (vodad::CellPos{2, 2}));
            EXPECT_EQ(board->CurrentMove().path.back(), c.target);
        }
    }
}

// The system clock answers the listed times in turn, then the last one again.
class ScriptedTime
{
public:
    // The lambda captures this, so the object must stay where it is while installed. The previous
    // source is kept for the destructor. The list must not be empty, since the last index is taken
    // as size() - 1.
    explicit ScriptedTime(std::vector<uint32_t> times) : m_times(std::move(times))
    {
        m_previous = core::Clock::SetTimeSource(
            [this]
            {
                // Reads past the end are clamped to the last time: with {5000, 5021} the second
                // and every later read give 5021. m_next still counts every read.
                const uint32_t time = m_times[std::min(m_next, m_times.size() - 1)];
                ++m_next;
                return time;
            });
    }
    ~ScriptedTime() { core::Clock::SetTimeSource(m_previous); }
    size_t Reads() const { return m_next; }

private:
    std::vector<uint32_t> m_times;
    size_t m_next = 0;
    core::Clock::TimeSource m_previous;
};

// Reds on (0..3, 0) wait for a fifth at (4, 0); two more reds can bring it.
std::unique_ptr<vodad::BoardState> TwoScoringMoves(test::BoardFixture& fixture)
{
    // Both spare reds, at (8, 3) and (9, 6), can reach (4, 0). The budget tests rely on (8, 3)
    // being searched first.
    auto board = fixture.MakeBoard();
    for (int32_t x = 0; x < 4; ++x)
        fixture.Put(*board, 1, x, 0);
    fixture.Put(*board, 1, 8, 3);
    fixture.Put(*board, 1, 9, 6);
    return board;
}

TEST_F(Moves, SuggestionIsTheLastScoringMoveWithinTheBudget)
{
    const auto board = TwoScoringMoves(*this);
    // A single time means the clock never advances, so the budget is never spent and both
    // candidates are searched.
    ScriptedTime time({5000});
    EXPECT_EQ(board->FindSuggestion(), (vodad::Suggestion{9, 6, 4, 0, 4}));
    EXPECT_EQ(time.Reads(), 3u); // the start, then once per path searched
}

TEST_F(Moves, SuggestionPastTheBudgetIsTheMoveFoundThen)
{
    const auto board = TwoScoringMoves(*this);
    // The second read is 21 after the start, which already exceeds the budget, so the search stops
    // after the first candidate.
    ScriptedTime time({5000, 5021});
    EXPECT_EQ(board->FindSuggestion(), (vodad::Suggestion{8, 3, 4, 0, 4}));
    EXPECT_EQ(time.Reads(), 2u);
}

// With lines of two, every free cell diagonal to a red scores for the other reds, and every red
// is walled in: the budget holds for searches that find nothing too.
TEST_F(Moves, SuggestionStopsAtTheBudgetWithoutAReachableMove)
{
    auto board = MakeBoard();
    test::SetRule(*board, &vodad::RuleSettings::line_length, 2);
    for (const vodad::CellPos red : {vodad::CellPos{2, 2}, {8, 8}, {12, 3}, {15, 9}})
    {
        Put(*board, 1, red.x, red.y);
        WallIn(*this, *board, red.x, red.y);
    }
    {
        ScriptedTime within({5000});
        // With a constant time every search runs and none finds a route.
        EXPECT_EQ(board->FindSuggestion(), vodad::Suggestion::None());
        EXPECT_GT(within.Reads(), 2u);
    }
    ScriptedTime spent({5000, 5021});
    EXPECT_EQ(board->FindSuggestion(), vodad::Suggestion::None());
    // The read after the first failed search is past the budget, so the scan stops at two reads.
    EXPECT_EQ(spent.Reads(), 2u);
}

TEST_F(Moves, NoScoringMoveGivesTheEmptySuggestionAfterAFullScan)
{
    auto board = MakeBoard();
    for (int32_t x = 0; x < 4; ++x)
        Put(*board, 1, x, 0);
    // With the locked red unable to move and the other red pending, no scoring move exists. The
    // count of 1 below shows no path search was started.
    Put(*board, 1, 8, 3)->locked = true;
    Put(*board, 1, 9, 6, true);
    Put(*board, 8, 10, 6);
    for (int32_t kind = 9; kind <= 17; ++kind)
        Put(*board, kind, kind, 9);
    ScriptedTime time({5000});
    EXPECT_EQ(board->FindSuggestion(), vodad::Suggestion::None());
    EXPECT_EQ(time.Reads(), 1u);
    // Unlocking (8, 3) makes it the one mover that can score.
    board->BallAt(8, 3)->locked = false;
    EXPECT_EQ(board->FindSuggestion(), (vodad::Suggestion{8, 3, 4, 0, 4}));
}

TEST_F(Moves, UpdateSuggestionStoresShowsAndRestartsTheMarkers)
{
    const auto board = TwoScoringMoves(*this);
    // Both markers are moved to another state first, so reaching def afterwards shows that
    // UpdateSuggestion restarted them.
    board->Graphics().Pictures().suggest_start->SetState("other");
    board->Graphics().Pictures().suggest_end->SetState("other");
    board->UpdateSuggestion();
    EXPECT_TRUE(board->IsSuggestionShown());
    EXPECT_EQ(board->GetSuggestion(), (vodad::Suggestion{9, 6, 4, 0, 4}));
    EXPECT_EQ(board->Graphics().Pictures().suggest_start->GetStateName(), "def");
    EXPECT_EQ(board->Graphics().Pictures().suggest_end->GetStateName(), "def");
}

} // namespace
