#pragma once

#include <string>

namespace test
{

// A level set "short" of two 18 by 12 levels of four colours, for walking a whole game quickly:
// on "Win" one move clears the only cell left to clear, on "Lose" one move fills the last free
// cells.
std::string ShortLevelSet();

} // namespace test
