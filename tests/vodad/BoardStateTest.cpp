/*
 * Exercises BoardState through the fixture's helpers. Shape sets holes and counters; Put places a
 * ball by kind, column, row and an optional pending flag. PlayMove plays moves, and TakeEffects
 * collects the effects that were started. The tests cover start values, cell states and free
 * cells, selection, and progress counts. They also cover run lengths and line scores, line and
 * square marking with jokers, pending and blocker balls, clearing the balls, and cloning for undo.
 * Each test builds its own board.
 */
#include "vodad/BoardState.h"

#include "tests/support/ScriptedRandom.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Board = test::BoardFixture;
using Thrown = game::Board<vodad::BoardCell>::BadBoardCoordinatesException;

TEST_F(Board, NewBoardStartValues)
{
    vodad::BoardState board(18, 12);
    ASSERT_EQ(board.Width(), 18);
    ASSERT_EQ(board.Height(), 12);
    for (int32_t x = 0; x < 18; ++x)
        for (int32_t y = 0; y < 12; ++y)
        {
            EXPECT_TRUE(board.CellAt(x, y).exists);
            EXPECT_EQ(board.CellAt(x, y).counter, 0);
            EXPECT_FALSE(board.BallAt(x, y));
            EXPECT_FALSE(board.IsPending(x, y));
            EXPECT_FALSE(board.IsMarked(x, y));
        }
    EXPECT_EQ(board.GetPhase(), vodad::Phase::Idle);
    EXPECT_EQ(board.Rules().line_length, 5);
    EXPECT_EQ(board.Rules().balls_per_turn, 5);
    EXPECT_EQ(board.Rules().initial_balls, 5);
    EXPECT_EQ(board.Rules().color_removal_delay, 2000u);
    EXPECT_EQ(board.Counters().cascade, 1);
    EXPECT_EQ(board.CurrentMove().explosion_chain, 0);
    EXPECT_EQ(board.Counters().freeze_turns, 0);
    EXPECT_EQ(board.Counters().level_score, 0);
    EXPECT_EQ(board.Counters().move_count, 0);
    EXPECT_FALSE(board.GameLog().demo);
    EXPECT_TRUE(board.GameLog().demo_first_select);
    EXPECT_FALSE(board.Graphics().HighlightsCells());
    EXPECT_FALSE(board.IsInPlay());
    EXPECT_TRUE(board.GameLog().moves.empty());
    EXPECT_FALSE(board.Graphics().Pictures().cell_mesh);
    // Coordinates past either edge throw the board's BadBoardCoordinatesException; (17, 11) is the
    // last valid cell.
    EXPECT_THROW(board.GetCellState(-1, 0), Thrown);
    EXPECT_THROW(board.GetCellState(18, 0), Thrown);
    EXPECT_THROW(board.GetCellState(0, 12), Thrown);
    EXPECT_NO_THROW(board.GetCellState(17, 11));
}

TEST_F(Board, CellStateTellsWhereABallMayGo)
{
    auto board = MakeBoard();
    // Shape makes (0, 0) a hole; Put places kind 1 at (1, 0) and a pending kind 1 at (2, 0).
    Shape(*board, {"-"});
    Put(*board, 1, 1, 0);
    Put(*board, 1, 2, 0, true);
    // State 0, no room for a ball, is expected for the hole and the grown ball; the pending cell
    // and the empty cell give 1.
    EXPECT_EQ(board->GetCellState(0, 0), 0);
    EXPECT_EQ(board->GetCellState(1, 0), 0);
    EXPECT_EQ(board->GetCellState(2, 0), 1);
    EXPECT_EQ(board->GetCellState(3, 0), 1);
    // The pending cell is not free either: 216 cells less the hole, the ball and the pending cell
    // leave 213.
    const auto free = board->GetFreeCells();
    EXPECT_EQ(free.size(), 18u * 12u - 3u);
    EXPECT_EQ(free[0], (vodad::CellPos{0, 1}));
    // Free cells run down each column. Column 0 gives 11 after its hole, (0, 1) to (0, 11), so
    // index 11 is (1, 1), with the ball at (1, 0) skipped.
    EXPECT_EQ(free[11], (vodad::CellPos{1, 1}));
}

TEST_F(Board, SelectionRefusalsChangeNothing)
{
    auto board = MakeBoard();
    // Shape makes (3, 3) a hole; the empty (0, 0), the pending (1, 1) and the locked (2, 2) are
    // each refused below.
    Shape(*board, {"", "", "", "...-"});
    Put(*board, 1, 1, 1, true);
    Put(*board, 2, 2, 2)->locked = true;
    board->UpdateSuggestion();
    for (const vodad::CellPos cell : {vodad::CellPos{0, 0}, {1, 1}, {2, 2}})
    {
        EXPECT_FALSE(board->SelectBall(cell.x, cell.y));
        // These refusals leave the suggestion on show.
        EXPECT_TRUE(board->IsSuggestionShown());
        EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    }
    Put(*board, 3, 3, 3); // on the hole
    // A ball standing on the hole is refused too, but this refusal hides the suggestion.
    EXPECT_FALSE(board->SelectBall(3, 3));
    EXPECT_FALSE(board->IsSuggestionShown());
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    // None of the refusals started an effect.
    EXPECT_TRUE(TakeEffects().empty());
}

TEST_F(Board, SelectingAnotherBallReturnsTheFirstToAmbient)
{
    auto board = MakeBoard();
    const auto first = Put(*board, 1, 4, 2);
    const auto second = Put(*board, 2, 6, 3);
    board->UpdateSuggestion();
    ASSERT_TRUE(board->SelectBall(4, 2));
    EXPECT_FALSE(board->IsSuggestionShown());
    // Selecting hides the suggestion and puts the ball's sprite into its "selected" state.
    EXPECT_EQ(first->sprite->GetStateName(), "selected");
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Selected);
    ASSERT_TRUE(board->SelectBall(6, 3));
    EXPECT_EQ(first->sprite->GetStateName(), "ambient");
    EXPECT_EQ(second->sprite->GetStateName(), "selected");
    EXPECT_EQ(board->CurrentMove().selected.x, 6);
    EXPECT_EQ(board->CurrentMove().selected.y, 3);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Selected);
    // The origin moves 100 to the right; the third effect is expected at Centre(16, 3), ten
    // columns past (6, 3), which fits cells 10 wide.
    board->SetOrigin({100.0f, 0.0f});
    ASSERT_TRUE(board->SelectBall(6, 3));
    EXPECT_EQ(second->sprite->GetStateName(), "selected");
    // Each successful selection, the repeat of the same ball included, starts one "move_start"
    // effect at the ball's centre.
    EXPECT_EQ(TakeEffects(), (std::vector<Started>{{"move_start", Centre(4, 2)},
                                                   {"move_start", Centre(6, 3)},
                                                   {"move_start", Centre(16, 3)}}));
}

TEST_F(Board, ProgressMeasures)
{
    auto board = MakeBoard();
    EXPECT_EQ(board->GetClearedShare(), 0.0f); // no existing cell counted yet
    std::string cells(216, '1');
    // Cell keys 2, 3 and 9 give counters above 1 and key 0 makes a hole; the ball and lock layers
    // are empty.
    cells[0] = '2';
    cells[1] = '3';
    cells[2] = '9';
    cells[3] = '0';
    board->ParseBoardText("!18;12;" + cells + ";;");
    // 216 cells less the hole leave 215; the three cells with counters above 1 are the ones left
    // to clear.
    EXPECT_EQ(board->CellTotal(), 215);
    EXPECT_EQ(board->CellsToClearAtStart(), 3);
    EXPECT_EQ(board->CountCellsToClear(), 3u);
    // The cleared share is (215 - 3) / 215 = 212 / 215.
    EXPECT_FLOAT_EQ(board->GetClearedShare(), 212.0f / 215.0f);
}

TEST_F(Board, NoFreeBallCountsOnlyGrownBallsOnExistingCells)
{
    auto board = MakeBoard();
    // (1, 0) becomes a hole; neither a pending ball nor a ball on the hole counts as a free ball.
    Shape(*board, {".-"});
    EXPECT_TRUE(board->HasNoFreeBall());
    Put(*board, 1, 0, 0, true);
    Put(*board, 1, 1, 0); // on the hole
    EXPECT_TRUE(board->HasNoFreeBall());
    // A locked ball on an existing cell does count.
    Put(*board, 1, 5, 5)->locked = true;
    EXPECT_FALSE(board->HasNoFreeBall());
}

TEST_F(Board, RunLengthStopsAtTheBallsOwnCellPendingEmptyForeignAndEdge)
{
    auto board = MakeBoard();
    // The measured ball is kind 1 at (2, 0). (4, 0) is red, (5, 0) a kind 8 joker, (6, 0) a
    // pending red, (0, 0) red and (3, 1) kind 2.
    const auto ball = Put(*board, 1, 2, 0);
    Put(*board, 1, 4, 0);
    Put(*board, 8, 5, 0);
    Put(*board, 1, 6, 0, true);
    Put(*board, 1, 0, 0);
    Put(*board, 2, 3, 1);
    // Counting starts at the cell after the given one, so from (3, 0) rightwards it takes (4, 0)
    // and (5, 0) and stops at (6, 0).
    EXPECT_EQ(board->RunLength(ball, 3, 0, 1, 0), 2u);  // red, joker, then pending
    EXPECT_EQ(board->RunLength(ball, 3, 0, -1, 0), 0u); // its own cell
    EXPECT_EQ(board->RunLength(ball, 1, 0, -1, 0), 1u); // then the edge
    EXPECT_EQ(board->RunLength(ball, 3, 0, 0, 1), 0u);  // another colour
    EXPECT_EQ(board->RunLength(ball, 3, 2, 0, 1), 0u);  // empty
}

TEST_F(Board, LineScoreSumsTheAxesThatCompleteALine)
{
    auto board = MakeBoard();
    // Row 0 holds kind 1 at columns 0, 1, 2 and 4, and column 3 holds kind 1 at rows 1 to 4, so a
    // kind 1 ball at (3, 0) completes both axes.
    for (int32_t x : {0, 1, 2, 4})
        Put(*board, 1, x, 0);
    for (int32_t y : {1, 2, 3, 4})
        Put(*board, 1, 3, y);
    const auto mover = Put(*board, 1, 10, 10);
    // Each completed axis gives its four other balls: 4 + 4 = 8.
    EXPECT_EQ(board->LineScore(mover, 3, 0), 8u);
    // With the ball from (4, 0), the row stops at four and only the column scores its 4.
    EXPECT_EQ(board->LineScore(board->BallAt(4, 0), 3, 0), 4u); // its own cell is left empty
    const auto joker = Put(*board, 8, 12, 10);
    // A kind 8 joker placed at (3, 0) is expected to score nothing.
    EXPECT_EQ(board->LineScore(joker, 3, 0), 0u);
    test::SetRule(*board, &vodad::RuleSettings::line_length, 6);
    // With line_length 6 neither five-ball axis is long enough.
    EXPECT_EQ(board->LineScore(mover, 3, 0), 0u);
}

// One row of keys at row 5 from column 3: R red, G green, H joker, B blocker, P pending red,
// "." empty. The expected marks: "x" marked.
struct LineCase
{
    const char* row;
    const char* marked;
    int32_t column = 3;
};

TEST_F(Board, LinesOfFiveAreMarkedThroughJokersButNeverFromOne)
{
    // R is kind 1, G 2, H 8 and B 10. The cases expect no line from five jokers alone or from any
    // gap, pending ball or other kind inside the five. A blocker followed by four jokers does make
    // a line. "RRRR" at column 14 reaches the right edge with only four balls.
    const LineCase cases[] = {
        {"RRRRR", "xxxxx"},   {"HRRRR", "xxxxx"},   {"RRRRH", "xxxxx"},   {"RRHRR", "xxxxx"},
        {"HHHHH", "....."},   {"BHHHH", "xxxxx"},   {"RRPRR", "....."},   {"RR.RR", "....."},
        {"GRRRRR", ".xxxxx"}, {"RRRR", "....", 14}, {"RRRRRR", "xxxxxx"}, {"RGRRRR", "......"},
    };
    for (const LineCase& c : cases)
    {
        // Each case gets a fresh board so marks do not carry over.
        auto board = MakeBoard();
        const std::string row = c.row;
        for (size_t i = 0; i < row.size(); ++i)
        {
            const auto x = c.column + static_cast<int32_t>(i);
            const char key = row[i];
            if (key != '.')
                Put(*board,
                    key == 'G'   ? 2
                    : key == 'H' ? 8
                    : key == 'B' ? 10
                                 : 1,
                    x, 5, key == 'P');
        }
        // MarkLine is called from every cell in all eight directions, so the outcome does not
        // depend on the cell or end a line is started from.
        for (int32_t y = 0; y < 12; ++y)
            for (int32_t x = 0; x < 18; ++x)
                for (const auto& d : {std::pair{0, 1},
                                      {0, -1},
                                      {1, 0},
                                      {-1, 0},
                                      {1, 1},
                                      {1, -1},
                                      {-1, 1},
                                      {-1, -1}})
                    board->MarkLine(x, y, d.first, d.second);
        std::string marked;
        for (size_t i = 0; i < row.size(); ++i)
            marked += board->IsMarked(c.column + static_cast<int32_t>(i), 5) ? 'x' : '.';
        EXPECT_EQ(marked, c.marked) << c.row;
    }
}

TEST_F(Board, DiagonalLinesAreMarkedFromEitherEnd)
{
    const auto diagonal = [this]
    {
        auto board = MakeBoard();
        // Kind 4 balls stand on (2, 6), (3, 5), (4, 4), (5, 3) and (6, 2), rising to the right.
        for (int32_t i = 0; i < 5; ++i)
            Put(*board, 4, 2 + i, 6 - i);
        return board;
    };
    auto board = diagonal();
    board->MarkLine(2, 6, 1, -1);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(board->IsMarked(2 + i, 6 - i));
    board = diagonal();
    board->MarkLine(6, 2, 1, -1); // counted backwards from the far end
    // Started at the upper end in the same direction, the run still marks (2, 6), so it is also
    // counted back along the line.
    EXPECT_TRUE(board->IsMarked(2, 6));
    board = diagonal();
    test::SetRule(*board, &vodad::RuleSettings::line_length, 6);
    board->MarkLine(2, 6, 1, -1);
    // With line_length 6 these five balls mark nothing.
    EXPECT_FALSE(board->IsMarked(2, 6));
}

struct SquareCase
{
    int32_t kinds[4]; // top left, top right, bottom right, bottom left; 0 empty, -1 pending red
    bool marked;
};

TEST_F(Board, SquaresOfMatchingBallsAreMarked)
{
    // A kind 8 joker stands in for a matching ball, and the second case expects marks even with
    // kinds 1, 2 and 3 after a joker at the top left. Any pending or empty corner, or a mismatch
    // with no joker, gives none.
    const SquareCase cases[] = {
        {{1, 1, 8, 1}, true},  {{8, 1, 2, 3}, true},  {{1, 1, -1, 1}, false},
        {{1, 1, 0, 1}, false}, {{1, 2, 1, 1}, false}, {{-1, 1, 1, 1}, false},
    };
    for (const SquareCase& c : cases)
    {
        auto board = MakeBoard();
        const vodad::CellPos cells[4] = {{3, 3}, {4, 3}, {4, 4}, {3, 4}};
        for (int i = 0; i < 4; ++i)
            if (c.kinds[i] != 0)
                Put(*board, c.kinds[i] < 0 ? 1 : c.kinds[i], cells[i].x, cells[i].y,
                    c.kinds[i] < 0);
        // MarkSquare takes the top left corner of the square from (3, 3) to (4, 4).
        board->MarkSquare(3, 3);
        for (const vodad::CellPos& cell : cells)
            EXPECT_EQ(board->IsMarked(cell.x, cell.y), c.marked) << c.kinds[0] << c.kinds[1];
    }
}

TEST_F(Board, ClearBallsEmptiesTheBoardAndKeepsTheCells)
{
    auto board = MakePlayingBoard();
    // Shape sets a counter of 3 on (2, 2) and a hole at (3, 3); ClearBalls must keep both.
    Shape(*board, {"", "", "..3", "...-"});
    Put(*board, 2, 8, 8);
    ASSERT_TRUE(board->SelectBall(8, 8));
    ASSERT_TRUE(board->MoveSelected(9, 8));
    // EndMove advances the factory turn and counts a move, giving ClearBalls counters to reset.
    board->EndMove(); // the factory's next turn
    ASSERT_GT(board->Factory().turn, 0u);
    ASSERT_GT(board->Counters().move_count, 0);
    for (int32_t y : {10, 11}) // two lines in a row raise the multiplier twice
    {
        for (int32_t x = 0; x < 4; ++x)
            Put(*board, 3, x, y);
        Put(*board, 3, 4, y - 1);
        PlayMove(*board, 4, y - 1, 4, y);
    }
    // Two lines in a row are expected to score 150 and to raise the cascade from 1 to 3.
    ASSERT_EQ(board->Counters().level_score, 150);
    ASSERT_EQ(board->Counters().cascade, 3);
    // A pending ball, a marked kind 4 line on row 5 and a move back to (8, 8) are added so
    // ClearBalls has each of them to undo.
    Put(*board, 1, 1, 1, true);
    for (int32_t x = 1; x < 6; ++x)
        Put(*board, 4, x, 5);
    board->MarkLine(1, 5, 1, 0);
    ASSERT_TRUE(board->IsMarked(1, 5));
    ASSERT_TRUE(board->SelectBall(9, 8));
    ASSERT_TRUE(board->MoveSelected(8, 8)); // moving back
    // The new cell width must reach the factory, as the last expectation checks.
    board->SetCellSize(44.0f, board->CellHeight());
    board->ClearBalls();
    EXPECT_FALSE(board->BallAt(1, 1));
    EXPECT_FALSE(board->IsPending(1, 1));
    EXPECT_FALSE(board->IsMarked(1, 5));
    EXPECT_EQ(board->CellAt(2, 2).counter, 3);
    EXPECT_FALSE(board->CellAt(3, 3).exists);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    EXPECT_EQ(board->Counters().level_score, 0);
    EXPECT_EQ(board->Counters().move_count, 0);
    EXPECT_EQ(board->Counters().cascade, 1);
    EXPECT_EQ(board->Factory().turn, 0u);
    EXPECT_EQ(board->Factory().cell_width, 44.0f);
}

TEST_F(Board, CloneIsAnIndependentUndoCopy)
{
    auto board = MakeBoard();
    // Shape sets a counter of 2 on (5, 5); no initial balls and one ball per turn limit NewGame to
    // a single scripted spawn.
    Shape(*board, {"", "", "", "", "", ".....2"});
    test::SetRule(*board, &vodad::RuleSettings::initial_balls, 0);
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 1);
    Put(*board, 1, 1, 1, true); // grown by the new game, it waits to be announced
    Put(*board, 3, 3, 3);
    {
        test::ScriptedRandom random({0, 0}); // the turn's ball: kind 1 on the first free cell
        // The block ends the scripted source right after NewGame.
        board->NewGame();
    }
    ASSERT_TRUE(board->IsPending(0, 0));
    // A second pending ball, kind 2, is set to its "next" state.
    Put(*board, 2, 2, 2, true)->PlayNext();
    ASSERT_TRUE(board->SelectBall(3, 3));
    // The original is left mid-move, with one ball selected.
    board->SetPhase(vodad::Phase::Moving);

    const auto copy = board->Clone();
    // The copy starts Idle while the original stays Moving.
    EXPECT_EQ(copy->GetPhase(), vodad::Phase::Idle);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Moving);
    // Effects, appeared balls and logged moves must compare equal between the copy and the
    // original.
    EXPECT_EQ(copy->Effects().GetEffects(), board->Effects().GetEffects());
    EXPECT_EQ(copy->Effects().GetEffects().size(), 1u);
    EXPECT_EQ(copy->AppearedBalls(), board->AppearedBalls());
    EXPECT_EQ(copy->GameLog().moves, board->GameLog().moves);
    // Each copied ball is a new object with its own sprite; only the kind matches.
    for (const vodad::CellPos cell : {vodad::CellPos{1, 1}, {2, 2}, {3, 3}})
    {
        const auto& original = board->BallAt(cell.x, cell.y);
        const auto& copied = copy->BallAt(cell.x, cell.y);
        ASSERT_TRUE(copied);
        EXPECT_NE(copied, original);
        EXPECT_EQ(copied->kind, original->kind);
        EXPECT_NE(copied->sprite, original->sprite);
    }
    // The copy's selected ball is back to "ambient", while its pending ball keeps "next".
    EXPECT_EQ(copy->BallAt(3, 3)->sprite->GetStateName(), "ambient");
    EXPECT_EQ(board->BallAt(3, 3)->sprite->GetStateName(), "selected");
    EXPECT_EQ(copy->BallAt(2, 2)->sprite->GetStateName(), "next");

    // Every change below is made on the copy only: one ball removed, one moved and one placed.
    // Then a line clears (5, 5) from 2 to 1, a move grows the copy's pending balls, and a line is
    // marked.
    copy->PlaceBall(1, 1, {});
    copy->BallAt(3, 3)->MoveTo(4, 4);
    copy->PlaceBall(2, 2, copy->BallAt(2, 2));
    for (int32_t x = 6; x < 10; ++x) // a line along the row clears (5, 5) by one
        Put(*copy, 1, x, 5);
    Put(*copy, 1, 5, 6);
    PlayMove(*copy, 5, 6, 5, 5);
    ASSERT_EQ(copy->CellAt(5, 5).counter, 1);
    Put(*copy, 2, 12, 10);
    PlayMove(*copy, 12, 10, 13, 10); // removes nothing: the copy's balls grow, one is spawned
    ASSERT_FALSE(copy->IsPending(0, 0));
    for (int32_t x = 6; x < 11; ++x)
        Put(*copy, 4, x, 6);
    copy->MarkLine(6, 6, 1, 0);
    ASSERT_TRUE(copy->IsMarked(6, 6));
    // The original must be unchanged by all of it.
    EXPECT_TRUE(board->BallAt(1, 1));
    EXPECT_EQ(board->BallAt(3, 3)->x, 3);
    EXPECT_TRUE(board->IsPending(2, 2));
    EXPECT_TRUE(board->IsPending(0, 0));
    EXPECT_FALSE(board->IsMarked(6, 6));
    EXPECT_EQ(board->CellAt(5, 5).counter, 2);
    EXPECT_EQ(board->GameLog().moves.size(), 1u);
}

} // namespace
