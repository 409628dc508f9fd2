#pragma once

#include <cstdint>

namespace vodad
{

// The settings of a board's rules: the level gives the first three, the board window the delay.
struct RuleSettings
{
    int32_t line_length = 5;             // balls of one kind in a row that go
    int32_t balls_per_turn = 5;          // new balls after a move that removes nothing
    int32_t initial_balls = 5;           // balls grown at the start of a game
    uint32_t color_removal_delay = 2000; // from a colour remover's arrival to its removal (ms)
};

} // namespace vodad
