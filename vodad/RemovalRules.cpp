/*
 * Marks removal cells on plain kind grids. MarkSquares marks each 2 by 2 block of one kind, and
 * MarkColors adds every ball of the listed colours to marks it is given.
 */
#include "vodad/RemovalRules.h"

#include <algorithm>

namespace vodad
{

game::Board<bool> MarkSquares(const game::Board<int32_t>& kinds)
{
    game::Board<bool> marks(kinds.width, kinds.height);
    // The loops stop one short of the last row and column. That keeps the square's other three
    // cells inside the grid, because MarkSquare checks no bounds.
    for (int32_t y = 0; y + 1 < static_cast<int32_t>(kinds.height); ++y)
        for (int32_t x = 0; x + 1 < static_cast<int32_t>(kinds.width); ++x)
            if (const int32_t kind = kinds.At(x, y))
                MarkSquare(marks, x, y,
                           [&](int32_t cx, int32_t cy) { return kinds.At(cx, cy) == kind; });
    return marks;
}

void MarkColors(game::Board<bool>& marks, const game::Board<int32_t>& kinds,
                const std::vector<int32_t>& colors)
{
    // Sets marks and never clears them, so earlier marks stay. With colours {2, 4}, a ball of kind
    // 4 is marked, while an empty cell is skipped even if 0 were listed.
    for (int32_t x = 0; x < static_cast<int32_t>(kinds.width); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(kinds.height); ++y)
            if (const int32_t kind = kinds.At(x, y))
                if (std::find(colors.begin(), colors.end(), kind) != colors.end())
                    marks.At(x, y) = true;
}

} // namespace vodad
