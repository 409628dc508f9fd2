#pragma once

#include <cstdint>

namespace vodad
{

// A board cell; paths and cell lists are ordered vectors of it.
struct CellPos
{
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const CellPos& other) const { return x == other.x && y == other.y; }
    bool operator!=(const CellPos& other) const { return !(*this == other); }
};

} // namespace vodad
