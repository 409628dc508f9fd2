#pragma once

#include "vesk/game/Board.h"

#include <cstdint>
#include <vector>

// The removal marks of squares and of colours over plain grids; lines are in LineRules.
namespace vodad
{

// Marks the square of four cells with (x, y) at its top-left when joins(cx, cy) says that each of
// the other three joins the one on (x, y); any that does not leaves the marks as they were.
template <class Joins>
void MarkSquare(game::Board<bool>& marks, int32_t x, int32_t y, const Joins& joins)
{
    const int32_t others[3][2] = {{x + 1, y}, {x + 1, y + 1}, {x, y + 1}};
    for (const auto& cell : others)
        if (!joins(cell[0], cell[1]))
            return;
    marks.At(x, y) = true;
    for (const auto& cell : others)
        marks.At(cell[0], cell[1]) = true;
}

// Every cell of a square of four balls of one kind; kind 0 is an empty cell.
game::Board<bool> MarkSquares(const game::Board<int32_t>& kinds);

// Marks every ball whose kind is one of the colours; kind 0 is an empty cell.
void MarkColors(game::Board<bool>& marks, const game::Board<int32_t>& kinds,
                const std::vector<int32_t>& colors);

} // namespace vodad
