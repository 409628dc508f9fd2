#pragma once

#include <cstdint>

namespace fuzz
{

// Moves the system time, which from the first call on is a counter that only the target moves
// (so a run does not depend on how fast it goes), and then the frame clock, as a frame does.
void AdvanceTime(uint32_t milliseconds);

} // namespace fuzz
