#pragma once

#include "vesk/game/Board.h"

#include <cstdint>

// The rules of lines over plain grids, apart from balls, sprites and drawing: a test calls them
// with a board text alone, and the board state calls them with its own cells.
namespace vodad
{

// The eight directions a line runs in from a cell.
constexpr int32_t kDirections[8][2] = {{0, 1}, {0, -1}, {1, 0},  {-1, 0},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Marks the cells of the line through (x, y) along (dx, dy) when at least length cells in a row
// join the one on (x, y), that one counted; joins(cx, cy) says whether the cell (cx, cy) of the
// grid does. The cells beyond either end of the run are left as they were.
template <class Joins>
void MarkLine(game::Board<bool>& marks, int32_t x, int32_t y, int32_t dx, int32_t dy,
              uint32_t length, const Joins& joins)
{
    const auto run = [&](int32_t cx, int32_t cy, int32_t sx, int32_t sy)
    {
        uint32_t count = 0;
        for (; marks.Contains(cx, cy) && joins(cx, cy); cx += sx, cy += sy)
            ++count;
        return count;
    };
    const uint32_t forward = 1 + run(x + dx, y + dy, dx, dy);
    const uint32_t backward = run(x - dx, y - dy, -dx, -dy);
    if (forward + backward < length)
        return;
    const auto back = static_cast<int32_t>(backward);
    const auto total = static_cast<int32_t>(forward + backward);
    for (int32_t i = 0; i < total; ++i)
        marks.At(x + (i - back) * dx, y + (i - back) * dy) = true;
}

// Every cell of a line of at least length balls of one kind, in any of the eight directions;
// kind 0 is an empty cell.
game::Board<bool> MarkLines(const game::Board<int32_t>& kinds, uint32_t length);

} // namespace vodad
