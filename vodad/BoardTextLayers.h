#pragma once

#include "vesk/game/Board.h"

#include <cstdint>
#include <string>

// The layers of a board text read as plain grids, for the rules and their tests. A board text
// has five pieces: "!" and the width, the height, the cell layer, the ball layer and the lock
// layer, each layer a key per cell row by row, as wide as the header says.
namespace vodad
{

// The keys of one layer (2 the cells, 3 the balls, 4 the locks), as many columns and rows as the
// header says but at most maxColumns by maxRows; '\0' past the layer's end; an empty grid for a
// text that is no board text.
game::Board<char> LayerKeys(const std::string& text, size_t layer, uint32_t maxColumns,
                            uint32_t maxRows);

// The ball kinds of the ball layer, 0 where there is none.
game::Board<int32_t> BallKinds(const std::string& text, uint32_t maxColumns, uint32_t maxRows);

} // namespace vodad
