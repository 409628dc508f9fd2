/*
 * Checks ParseBoardText and LoadCells on board texts of the form
 * "!width;height;cells;balls;locks". Cell keys set counters and holes, ball keys set kinds, and
 * lock keys set locks, while parsing fills the queue of appeared balls. The header's size maps
 * each layer's keys onto the fixed 18 by 12 board. Texts of the wrong shape, and texts with bad
 * headers or short layers, must not throw and may place only balls that fit.
 */
#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"
#include "vodad/RemoveColor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using BoardText = test::BoardFixture;

// The text the level start reads before the level's own map.
std::string DefaultText()
{
    // Ten by ten cells with counter key 1, no balls and no locks.
    return "!10;10;" + std::string(100, '1') + ";" + std::string(100, '0') + ";" +
           std::string(100, '0');
}

// A text with the board's own size whose layers are filled with the given keys.
std::string FullText(const std::string& cells, const std::string& balls, const std::string& locks)
{
    // The three layers are passed through as given, so each may be shorter or longer than 216
    // keys.
    return "!18;12;" + cells + ";" + balls + ";" + locks;
}

TEST_F(BoardText, DefaultTextOnAFreshBoardClearsTheFirstHundredPositions)
{
    auto board = MakeBoard();
    // The header says 10 wide, but the keys land on x + 18 * y of the 18-wide board, so the 100
    // counter keys cover rows 0 to 4 and the first 10 cells of row 5.
    board->ParseBoardText(DefaultText());
    for (int32_t y = 0; y < 12; ++y)
        for (int32_t x = 0; x < 18; ++x)
        {
            const int32_t position = x + 18 * y;
            EXPECT_TRUE(board->CellAt(x, y).exists);
            EXPECT_EQ(board->CellAt(x, y).counter, position < 100 ? 1 : 0) << x << "," << y;
            EXPECT_FALSE(board->BallAt(x, y));
        }
    // Only the 100 cells given a counter count, and none of them has a counter above 1.
    EXPECT_EQ(board->CellTotal(), 100);
    EXPECT_EQ(board->CellsToClearAtStart(), 0);
    EXPECT_EQ(board->GameLog().board_text, DefaultText());
    EXPECT_TRUE(board->AppearedBalls().empty());
}

TEST_F(BoardText, FullSizeTextFillsTheWholeBoard)
{
    std::string cells(216, '1');
    // Key 0 at (5, 0) and key x at (17, 11) remove those cells; key 4 at position 20 gives (2, 1)
    // a counter of 4.
    cells[5] = '0';
    cells[18 * 11 + 17] = 'x';
    cells[20] = '4';
    std::string balls(216, '0');
    // Ball key 3 and lock key 1 share position 20, which is (2, 1); key b at (16, 11) is kind 11.
    balls[18 + 2] = '3';
    balls[18 * 11 + 16] = 'b';
    std::string locks(216, '0');
    locks[18 + 2] = '1';
    auto board = MakeBoard();
    board->ParseBoardText(FullText(cells, balls, locks));
    // 216 cells less the two removed leave 214; only the counter of 4 is above 1.
    EXPECT_EQ(board->CellTotal(), 214);
    EXPECT_EQ(board->CellsToClearAtStart(), 1);
    EXPECT_FALSE(board->CellAt(5, 0).exists);
    EXPECT_EQ(board->CellAt(5, 0).counter, 0);
    EXPECT_FALSE(board->CellAt(17, 11).exists);
    EXPECT_EQ(board->CellAt(2, 1).counter, 4);
    const auto ball = board->BallAt(2, 1);
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->kind, 3);
    EXPECT_TRUE(ball->locked);
    EXPECT_TRUE(ball->visible);
    EXPECT_EQ(ball->x, 2);
    EXPECT_EQ(ball->y, 1);
    // The sprite stands 20 from the left: column 2 with cells 10 wide.
    EXPECT_EQ(ball->sprite->left, 20.0f);
    EXPECT_FALSE(board->IsPending(2, 1));
    ASSERT_TRUE(board->BallAt(16, 11));
    EXPECT_EQ(board->BallAt(16, 11)->kind, 11);
    // Appeared balls are listed by position; each is a separate object from the board's ball, with
    // the same kind and lock.
    ASSERT_EQ(board->AppearedBalls().size(), 2u);
    EXPECT_EQ(board->AppearedBalls()[0]->kind, 3);
    EXPECT_TRUE(board->AppearedBalls()[0]->locked);
    EXPECT_NE(board->AppearedBalls()[0], ball);
    EXPECT_EQ(board->AppearedBalls()[1]->kind, 11);
}

TEST_F(BoardText, FirstCharacterOfTheWidthIsSkippedWhateverItIs)
{
    auto board = MakeBoard();
    // With width 8 the ninth key lies on row 1; with 18 it would lie on row 0.
    board->ParseBoardText("18;2;" + std::string(216, '1') + ";000000001;");
    EXPECT_FALSE(board->BallAt(8, 0));
    ASSERT_TRUE(board->BallAt(0, 1));
    // Width 8 and height 2 give 16 cells.
    EXPECT_EQ(board->CellTotal(), 16);
}

TEST_F(BoardText, BallKeysNameKindsOneToSeventeen)
{
    // Keys 1 to 9 give kinds 1 to 9 and keys a to h give kinds 10 to 17.
    const std::string keys = "123456789abcdefghiA0";
    auto board = MakeBoard();
    board->ParseBoardText("!20;1;" + std::string(216, '1') + ";" + keys + ";");
    for (int32_t x = 0; x < 17; ++x)
    {
        ASSERT_TRUE(board->BallAt(x, 0)) << keys[static_cast<size_t>(x)];
        EXPECT_EQ(board->BallAt(x, 0)->kind, x + 1);
    }
    // The kind 17 ball, key h, is a RemoveColor with colour 6.
    const auto remover = board->BallAt(16, 0).DynamicCast<vodad::RemoveColor>();
    ASSERT_TRUE(remover);
    EXPECT_EQ(remover->color, 6);
    // "i", "A" and "0" would stand at columns 17 to 19; the board ends at 17, which holds none.
    EXPECT_FALSE(board->BallAt(17, 0));
    // On a 3-wide board the keys i, A and 0 place no ball, whatever the lock keys say.
    board->ParseBoardText("!3;1;" + std::string(216, '1') + ";iA0;111");
    for (int32_t x = 0; x < 3; ++x)
        EXPECT_FALSE(board->BallAt(x, 0));
}

TEST_F(BoardText, OnlyLockKeyOneLocksAndOnlyABall)
{
    auto board = MakeBoard();
    // Ball keys 1, 1, 0, 1 put balls at (0, 0) and (1, 0) and none at (2, 0); the fourth key lies
    // past width 3. Of the lock keys 1, 2 and 0, only 1 locks.
    board->ParseBoardText("!3;1;111;1101;120");
    ASSERT_TRUE(board->BallAt(0, 0));
    ASSERT_TRUE(board->BallAt(1, 0));
    EXPECT_TRUE(board->BallAt(0, 0)->locked);
    EXPECT_FALSE(board->BallAt(1, 0)->locked);
    EXPECT_FALSE(board->BallAt(2, 0));
    EXPECT_FALSE(board->BallAt(3, 0));
}

TEST_F(BoardText, TextsOfOtherThanFivePiecesOnlyRemoveTheBalls)
{
    for (const std::string& text :
         {FullText(std::string(216, '2'), "", "") + ";", std::string(), std::string("!18;12;000")})
    {
        auto board = MakeBoard();
        // The board is first loaded full, with counter 3 and a kind 1 ball on every cell, and the
        // appeared queue is drained.
        board->ParseBoardText(FullText(std::string(216, '3'), std::string(216, '1'), ""));
        while (board->TakeNextBall())
            continue;
        // A wrongly shaped text is still stored; it removes every ball and leaves all 216 cells
        // with their counters.
        board->ParseBoardText(text);
        EXPECT_EQ(board->GameLog().board_text, text);
        EXPECT_FALSE(board->BallAt(0, 0));
        EXPECT_EQ(board->CellAt(0, 0).counter, 3);
        EXPECT_EQ(board->CellTotal(), 216);
        EXPECT_EQ(board->CellsToClearAtStart(), 216);
        EXPECT_TRUE(board->AppearedBalls().empty());
    }
}

TEST_F(BoardText, DemoModePlacesButQueuesNothing)
{
    auto board = MakeBoard();
    board->SetDemo(true);
    board->ParseBoardText("!2;1;11;12;00");
    EXPECT_TRUE(board->BallAt(0, 0));
    EXPECT_TRUE(board->BallAt(1, 0));
    EXPECT_TRUE(board->AppearedBalls().empty());
}

TEST_F(BoardText, LoadCellsLeavesCellsPastTheLayerAlone)
{
    game::Board<vodad::BoardCell> cells(3, 2);
    // (1, 1) is given counter 7 beforehand so it can show that a cell past the layer's four keys
    // keeps its value.
    cells.At(1, 1) = {true, 7};
    // Keys go in row order: 1, 0 and x fill row 0 and 2 fills (0, 1); both 0 and x remove cells.
    vodad::LoadCells(cells, "10x2");
    EXPECT_EQ(cells.At(0, 0).counter, 1);
    EXPECT_FALSE(cells.At(1, 0).exists);
    EXPECT_FALSE(cells.At(2, 0).exists);
    EXPECT_EQ(cells.At(0, 1).counter, 2);
    EXPECT_EQ(cells.At(1, 1).counter, 7);
    EXPECT_TRUE(cells.At(2, 1).exists);
}

struct Damaged
{
    const char* why;
    std::string text;
    int32_t balls; // balls placed
};

TEST_F(BoardText, DamagedTextsNeverStepOutsideTheBoardOrALayer)
{
    // 400 keys exceed the 216 cells in every layer.
    const std::string many(400, '1');
    // With width 40, keys fall at x + 40 * y; 400 keys reach rows 0 to 9, 10 rows of 18 = 180
    // balls. The huge width leaves only row 0 inside the layer, 18 balls. A one-key lock layer
    // still lets all 216 balls stand.
    const Damaged cases[] = {
        {"header larger than the board", "!40;30;" + many + ";" + many + ";" + many, 180},
        {"huge header", "!4294967295;4294967295;" + many + ";" + many + ";" + many, 18},
        {"short ball layer", "!18;12;" + many + ";11;", 2},
        {"short lock layer", "!18;12;1;" + many + ";1", 216},
        {"empty pieces", ";;;;", 0},
        {"words for numbers", "!x;y;111;111;111", 0},
        {"negative numbers", "!-3;-3;111;111;111", 0},
        {"width only", "!5;0;111;111;111", 0},
    };
    for (const Damaged& c : cases)
    {
        auto board = MakeBoard();
        // Each text must parse without throwing, and the balls on the board must match the
        // appeared queue in number.
        ASSERT_NO_THROW(board->ParseBoardText(c.text)) << c.why;
        int32_t placed = 0;
        for (int32_t x = 0; x < 18; ++x)
            for (int32_t y = 0; y < 12; ++y)
                placed += board->BallAt(x, y) ? 1 : 0;
        EXPECT_EQ(placed, c.balls) << c.why;
        EXPECT_EQ(board->AppearedBalls().size(), static_cast<size_t>(c.balls)) << c.why;
    }
}

} // namespace
