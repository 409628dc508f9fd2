#pragma once

#include <cstdint>

namespace vodad
{

// The counters a game on one board keeps from move to move.
struct PlayCounters
{
    int32_t level_score = 0;
    int32_t move_count = 0;
    int32_t cascade = 1;      // the multiplier of the next removal: 1 plus the removals in a row
    int32_t freeze_turns = 0; // turns left without new balls
};

} // namespace vodad
