#pragma once

#include <cstdint>

namespace vodad
{

// One cell of the lines board: whether it belongs to the playing area, and how many more times a
// ball must be removed on it (1 means cleared).
struct BoardCell
{
    bool exists = true;
    int32_t counter = 0;
};

} // namespace vodad
