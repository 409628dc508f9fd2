#pragma once

#include <cstdint>

namespace vodad
{

// One step of the move log.
struct MoveRecord
{
    enum Kind : int32_t
    {
        Select = 0, // the cell the moved ball came from
        Move = 1,   // the cell it went to
        NewBall = 2 // a spawned ball of ball_kind
    };

    int32_t kind = Select;
    int32_t x = 0;
    int32_t y = 0;
    int32_t ball_kind = 0; // 0 in select and move records

    bool operator==(const MoveRecord& o) const
    {
        return kind == o.kind && x == o.x && y == o.y && ball_kind == o.ball_kind;
    }
};

} // namespace vodad
