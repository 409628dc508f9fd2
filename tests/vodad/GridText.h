#pragma once

#include "vesk/game/Board.h"

#include <cstdint>
#include <string>

namespace test
{

// A grid of marks row by row, "1" for a marked cell, rows joined by "/".
inline std::string MarksOf(const game::Board<bool>& marks)
{
    std::string text;
    for (int32_t y = 0; y < static_cast<int32_t>(marks.height); ++y)
    {
        if (y > 0)
            text += "/";
        for (int32_t x = 0; x < static_cast<int32_t>(marks.width); ++x)
            text += marks.At(x, y) ? "1" : "0";
    }
    return text;
}

} // namespace test
