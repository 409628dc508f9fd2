#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace script::functions
{

// Converts calendar seconds to local time (localtime_r's form); null when it cannot.
using LocalTime = std::tm* (*)(const std::time_t*, std::tm*);

// The time as local "month/day/year hour:minute" ("03/07/2024 09:05"); "" when it cannot be
// converted to local time.
std::string ScoreDate(uint32_t time, LocalTime toLocal = &localtime_r);

} // namespace script::functions
