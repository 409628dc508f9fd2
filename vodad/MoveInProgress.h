#pragma once

#include "vodad/CellPos.h"
#include "vodad/Phase.h"

#include <cstdint>
#include <vector>

namespace vodad
{

// The move a board is making: its phase, the selected ball, the target and path of the move,
// and what the special balls it set off still have to do.
struct MoveInProgress
{
    Phase phase = Phase::Idle;
    CellPos selected{-1, -1};
    CellPos target{0, 0};
    std::vector<CellPos> path;   // from the selected cell to the target, both included
    int32_t explosion_chain = 0; // bombs gone off in the blast under way
    uint32_t color_removal_start = 0;
    std::vector<int32_t> colors_to_remove;
};

} // namespace vodad
