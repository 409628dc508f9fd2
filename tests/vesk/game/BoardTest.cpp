/*
 * Tests the grid template: bounds checks on At(x, y) that throw an exception type specific to each
 * element type, cells that start at their default, column-first addressing, and copies. A copy
 * holds its own cells. A handle type such as core::ptr is therefore shared by value between two
 * boards, while resetting one board's cell leaves the other's alone.
 */
#include "vesk/game/Board.h"

#include "vesk/core/ptr.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace
{

TEST(Board, AccessOutsideTheGridThrowsAndTheLastCellDoesNot)
{
    // 18 columns by 12 rows: x runs 0..17 and y 0..11, so (17, 11) is the last valid cell.
    game::Board<int> board(18, 12);
    EXPECT_THROW(board.At(-1, 0), game::Board<int>::BadBoardCoordinatesException);
    EXPECT_THROW(board.At(18, 0), game::Board<int>::BadBoardCoordinatesException);
    EXPECT_THROW(board.At(0, 12), game::Board<int>::BadBoardCoordinatesException);
    EXPECT_THROW(board.At(0, -1), game::Board<int>::BadBoardCoordinatesException);
    EXPECT_NO_THROW(board.At(17, 11));
    // Each Board instantiation has its own exception type, so a handler must name the right one.
    static_assert(!std::is_same_v<game::Board<int>::BadBoardCoordinatesException,
                                  game::Board<bool>::BadBoardCoordinatesException>);
}

TEST(Board, ElementsStartAtTheirDefaultAndAreAddressedColumnFirst)
{
    game::Board<bool> flags(3, 2);
    // One size argument makes a square board, 3 by 3, so (2, 2) is in range.
    game::Board<core::ptr<int>> handles(3);
    EXPECT_EQ(flags.width, 3u);
    EXPECT_EQ(flags.height, 2u);
    EXPECT_EQ(handles.height, 3u);
    flags.At(2, 1) = true;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(flags.At(x, y), x == 2 && y == 1) << x << "," << y;
    EXPECT_FALSE(handles.At(2, 2));
}

TEST(Board, CopiesOwnTheirElementsAndShareHandles)
{
    game::Board<core::ptr<int>> board(2, 2);
    board.At(1, 0) = core::make_ptr<int>(7);
    game::Board<core::ptr<int>> copy(board);
    EXPECT_EQ(copy.At(1, 0), board.At(1, 0));
    // Resetting the copy's handle clears only that cell; the int stays reachable from the original
    // board.
    copy.At(1, 0).Reset();
    EXPECT_EQ(*board.At(1, 0), 7);
    board.Fill({});
    EXPECT_FALSE(board.At(1, 0));
}

} // namespace
