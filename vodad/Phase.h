#pragma once

#include <cstdint>

namespace vodad
{

// Where a board is in its play: what input it takes and what its frame runs.
enum class Phase : uint8_t
{
    Idle,         // waits for a ball to be selected
    Selected,     // a ball waits for its target
    Moving,       // the board window moves the ball along its path
    BombFired,    // a bomb that arrived burns its fuse
    ColorRemoval, // colour removers wait for their delay
    Won,
    Lost,
};

} // namespace vodad
