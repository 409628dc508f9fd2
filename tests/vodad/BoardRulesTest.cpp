/*
 * Checks the board's free rule functions on small pictures turned into board text. The functions
 * covered are path search over open cells, free-cell order and random cell picks, kind draws from
 * a bag of shares, square and colour marking, and the full-board test. BoardText builds the
 * five-piece text that SpotsOf and BallKinds read. Draws feeds scripted numbers to the pick
 * functions and counts how many they use. Table cases carry a reason that is printed when a case
 * fails.
 */
#include "tests/vodad/GridText.h"
#include "vodad/BoardSpots.h"
#include "vodad/BoardTextLayers.h"
#include "vodad/PathFinder.h"
#include "vodad/RemovalRules.h"
#include "vodad/SpawnRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using vodad::CellPos;
using vodad::Spot;
using Path = std::vector<CellPos>;

// A board text from rows joined by "/": "." a cell, "#" a hole, a digit a ball of that kind on a
// cell; rows are padded with cells to width by height.
std::string BoardText(const std::string& picture, size_t width = 18, size_t height = 12)
{
    // The list starts with one empty row so characters before the first "/" land in row 0; "/.1"
    // gives rows "" and ".1".
    std::vector<std::string> rows(1);
    for (const char c : picture)
        if (c == '/')
            rows.emplace_back();
        else
            rows.back() += c;
    // Rows past the height are dropped and missing rows are added empty, to be padded below.
    rows.resize(height);
    std::string cells;
    std::string balls;
    for (std::string& row : rows)
    {
        row.resize(width, '.');
        for (const char c : row)
        {
            // Only "#" gives the cell layer key "0", no cell; every other picture key, a ball
            // included, stands on a cell.
            cells += c == '#' ? '0' : '1';
            // Only digits 1 to 9 become ball keys; "." and "#" leave the ball layer at "0".
            balls += c >= '1' && c <= '9' ? c : '0';
        }
    }
    // The header, cell and ball layers are joined by ";" and followed by a lock layer of a single
    // "0".
    return "!" + std::to_string(width) + ";" + std::to_string(height) + ";" + cells + ";" + balls +
           ";0";
}

game::Board<Spot> Spots(const std::string& picture, size_t width = 18, size_t height = 12)
{
    return vodad::SpotsOf(BoardText(picture, width, height), 18, 12);
}

game::Board<int32_t> Kinds(const std::string& picture, size_t width, size_t height)
{
    return vodad::BallKinds(BoardText(picture, width, height), 18, 12);
}

// A random source that answers the draws in turn and counts them.
struct Draws
{
    std::vector<int> answers;
    size_t taken = 0;
    // The lambda captures this, so the Draws must outlive every call of the source; answers.at
    // throws once the scripted answers run out, so a pick that draws more than expected fails its
    // test.
    vodad::RandomDraw Source()
    {
        return [this] { return answers.at(taken++); };
    }
};

struct PathCase
{
    const char* why;
    const char* picture;
    CellPos from;
    CellPos to;
    Path path;
};

TEST(BoardRules, PathsAreSearchedThroughOpenCellsTowardsTheGoal)
{
    // In the last case (14, 3) has balls at (14, 2), (13, 3), (15, 3) and (14, 4), so it is
    // unreachable with side-by-side steps. A goal on a ball, on a hole or off the board gives an
    // empty path, and a goal equal to the start gives the start alone.
    const PathCase cases[] = {
        {"an open board", "", {0, 0}, {3, 2}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}}},
        {"around two balls",
         "/.1/..2",
         {0, 1},
         {4, 1},
         {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {3, 2}, {4, 2}, {4, 1}}},
        {"to its own cell", "/////.....1", {5, 5}, {5, 5}, {{5, 5}}},
        {"a step", "/////.....1", {5, 5}, {6, 5}, {{5, 5}, {6, 5}}},
        {"onto a ball", "/////.....1//.......2", {5, 5}, {7, 7}, {}},
        {"onto a hole", "/////.....1////.........#", {5, 5}, {9, 9}, {}},
        {"off the board", "/////.....1", {5, 5}, {-1, 0}, {}},
        {"into a walled cell",
         "//..............2/.............2.2/..............2",
         {0, 0},
         {14, 3},
         {}},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(vodad::FindPath(Spots(c.picture), c.from, c.to), c.path) << c.why;
}

TEST(BoardRules, APendingBallsCellIsOpenAndOneFinderServesManySearches)
{
    // The picture walls (5, 5) in with balls at (5, 4), (4, 5), (6, 5) and (5, 6); making (6, 5)
    // pending opens exactly one way out.
    auto spots = Spots("////.....3/....313/.....3");
    spots.At(6, 5) = Spot::Pending;
    // One finder is built over these spots and reused for the three searches below.
    vodad::PathFinder finder(spots);
    EXPECT_EQ(finder.Find({5, 5}, {6, 5}), (Path{{5, 5}, {6, 5}}));
    EXPECT_EQ(finder.Find({5, 5}, {7, 5}), (Path{{5, 5}, {6, 5}, {7, 5}}));
    // (4, 5) still holds a grown ball, so no path reaches it.
    EXPECT_TRUE(finder.Find({5, 5}, {4, 5}).empty());
    // The pool holds the longest path of an open board.
    EXPECT_EQ(vodad::FindPath(Spots(""), {0, 0}, {17, 11}).size(), 29u);
}

TEST(BoardRules, NewBallsTakeFreeCellsColumnByColumn)
{
    // In this 3 by 3 picture (2, 0) is a hole and (0, 1) holds a ball; with (2, 1) pending, six of
    // the nine cells are free.
    auto spots = Spots("..#/1../...", 3, 3);
    spots.At(2, 1) = Spot::Pending;
    const std::vector<CellPos> free = vodad::FreeCells(spots);
    // The list runs down each column before moving right and leaves out the hole, the ball and the
    // pending cell.
    EXPECT_EQ(free, (Path{{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}));

    // The single answer 8 serves the first pick; index 2 of the free list is (1, 0).
    Draws draws{{8}};
    EXPECT_EQ(vodad::PickCell(free, draws.Source()), (CellPos{1, 0})); // 8 modulo 6 is 2
    EXPECT_EQ(vodad::PickCell({{4, 4}}, draws.Source()), (CellPos{4, 4}));
    EXPECT_EQ(draws.taken, 1u); // a single cell is no choice
}

TEST(BoardRules, NewBallsKindsComeFromTheBagByTheDraw)
{
    // Each share pairs a kind with a bound. The expected kinds show that draws below 2 give kind
    // 1, draws from 2 to 4 give kind 9, and PickKind takes the draw modulo the last bound, 5.
    const std::vector<vodad::BallFactory::Share> bag = {{1, 2}, {9, 5}};
    Draws draws{{0, 1, 2, 4, 7}};
    std::vector<uint32_t> kinds;
    for (size_t i = 0; i < draws.answers.size(); ++i)
        kinds.push_back(vodad::PickKind(bag, draws.Source()));
    EXPECT_EQ(kinds, (std::vector<uint32_t>{1, 1, 9, 9, 9})); // 7 modulo 5
    // KindOfDraw applies no modulo, so a draw of 5, at the last bound, matches no share and gives
    // 0.
    EXPECT_EQ(vodad::KindOfDraw(bag, 5), 0u);

    // An empty bag yields kind 0 without taking a draw.
    Draws none;
    EXPECT_EQ(vodad::PickKind({}, none.Source()), 0u);
    EXPECT_EQ(none.taken, 0u);
}

struct MarkCase
{
    const char* why;
    const char* picture;
    const char* marks;
};

TEST(BoardRules, SquaresOfFourOfAKindAreMarked)
{
    const MarkCase cases[] = {
        {"a square", "11./11./...", "110/110/000"},
        {"another kind in it", "11./12./...", "000/000/000"},
        {"three and an empty cell", "11./1../...", "000/000/000"},
        {"a block of six", "111/111/...", "111/111/000"},
        {"two squares of two kinds", "22./22./.33/.33", "110/110/011/011"},
    };
    for (const MarkCase& c : cases)
    {
        const std::string text = c.picture;
        // The row count is one more than the number of "/" separators, so the four-row case is
        // read at its full height.
        const size_t rows = static_cast<size_t>(std::count(text.begin(), text.end(), '/')) + 1;
        EXPECT_EQ(test::MarksOf(vodad::MarkSquares(Kinds(text, 3, rows))), c.marks) << c.why;
    }
}

TEST(BoardRules, ColourRemovalMarksEveryBallOfItsColoursAndKeepsOtherMarks)
{
    const auto kinds = Kinds("123/312/...", 3, 3);
    game::Board<bool> marks(3, 3);
    marks.At(2, 2) = true;
    // Colours 3 and 1 mark (0, 0), (2, 0), (0, 1) and (1, 1); the mark set beforehand on (2, 2)
    // stays.
    vodad::MarkColors(marks, kinds, {3, 1});
    EXPECT_EQ(test::MarksOf(marks), "101/110/001");
    vodad::MarkColors(marks, kinds, {0});
    EXPECT_EQ(test::MarksOf(marks), "101/110/001"); // an empty cell is no colour
}

struct GameOverCase
{
    const char* why;
    const char* picture;
    bool over;
    bool grown;
};

TEST(BoardRules, AGameIsOverWhenNoCellIsLeftForANewBall)
{
    const GameOverCase cases[] = {
        {"every cell holds a ball", "12/34", true, true},
        {"one cell is empty", "12/3.", false, true},
        {"holes count for nothing", "12/3#", true, true},
        {"no cell at all", "##/##", true, false},
        {"an empty board", "../..", false, false},
    };
    for (const GameOverCase& c : cases)
    {
        const auto spots = Spots(c.picture, 2, 2);
        // IsFull looks only for an empty cell and does not count holes, so the all-hole board is
        // full while it has no grown ball.
        EXPECT_EQ(vodad::IsFull(spots), c.over) << c.why;
        EXPECT_EQ(vodad::HasGrownBall(spots), c.grown) << c.why;
    }
    auto waiting = Spots("12/34", 2, 2);
    waiting.At(1, 1) = Spot::Pending;
    EXPECT_FALSE(vodad::IsFull(waiting)); // a new ball that has not grown leaves room
}

} // namespace
