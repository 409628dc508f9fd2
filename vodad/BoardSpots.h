#pragma once

#include "vesk/game/Board.h"

#include <cstdint>
#include <string>

// What the rules of paths, spawning and the end of a game see of a board: per cell whether it
// belongs to the playing area and what kind of ball, if any, stands on it.
namespace vodad
{

enum class Spot : uint8_t
{
    Hole,    // no cell of the playing area
    Empty,   // a cell without a ball
    Pending, // a new ball that has not grown yet: a moving ball may take its cell
    Grown,   // a ball in play
};

// A ball may pass over or stop on the cell.
inline bool IsOpen(Spot spot)
{
    return spot == Spot::Empty || spot == Spot::Pending;
}

// A game is over when no cell of the playing area is left without a grown ball; a board without
// cells is over at once.
bool IsFull(const game::Board<Spot>& spots);
// At least one ball is in play.
bool HasGrownBall(const game::Board<Spot>& spots);

// The spots of a board text: its cell layer ("1" to "9" a cell, anything else a hole) and its
// ball layer (every ball grown), both as wide as its header says, on at most maxColumns by
// maxRows; an empty grid for a text that is no board text.
game::Board<Spot> SpotsOf(const std::string& text, uint32_t maxColumns, uint32_t maxRows);

} // namespace vodad
