#pragma once

#include "vodad/MoveRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vodad
{

// The record of one game: its board text and its moves, and how far a replay of it has come.
struct MoveLog
{
    std::string board_text;
    std::vector<MoveRecord> moves;
    uint32_t playback_index = 0;   // the next record a replay plays
    bool demo = false;             // the board replays the log instead of taking moves
    bool demo_first_select = true; // the replay's first select grows the first new balls
};

} // namespace vodad
