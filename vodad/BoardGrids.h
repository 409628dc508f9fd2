#pragma once

#include "vesk/core/ptr.h"
#include "vesk/game/Board.h"
#include "vodad/Ball.h"
#include "vodad/BoardCell.h"

#include <cstdint>

namespace vodad
{

// What a board holds cell by cell: the balls, the cells of the playing area, which balls are
// pending (new, not grown yet), the marks of the removal under way; and the counts of the cells
// its board text gave.
struct BoardGrids
{
    BoardGrids(uint32_t width, uint32_t height)
        : balls(width, height), cells(width, height), pending(width, height), marks(width, height)
    {
    }

    game::Board<core::ptr<Ball>> balls;
    game::Board<BoardCell> cells;
    game::Board<bool> pending;
    game::Board<bool> marks;
    int32_t cell_total = 0;     // cells of the playing area
    int32_t cells_to_clear = 0; // of them, those with a counter to clear
};

} // namespace vodad
