#pragma once

#include <cstdint>

namespace vodad
{

// A move that would complete a line: the ball to move, the target and the move's line score.
struct Suggestion
{
    int32_t from_x = 0;
    int32_t from_y = 0;
    int32_t to_x = 0;
    int32_t to_y = 0;
    int32_t score = 0;

    static constexpr Suggestion None() { return {-1, -1, -1, -1, 0}; }

    bool operator==(const Suggestion& o) const
    {
        return from_x == o.from_x && from_y == o.from_y && to_x == o.to_x && to_y == o.to_y &&
               score == o.score;
    }
};

} // namespace vodad
