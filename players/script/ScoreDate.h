#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace players
{

// Converts calendar seconds to local time (localtime_r's form); null when it cannot.
using LocalTime = std::tm* (*)(const std::time_t*, std::tm*);

// The order of a score's date where the language names none, and the message under which a
// language file gives its own ("%d.%m.%Y %H:%M").
inline constexpr const char* kScoreDateFormat = "%m/%d/%Y %H:%M";

// The time as local time in the strftime format, by default "month/day/year hour:minute"
// ("03/07/2024 09:05"); "" when it cannot be converted to local time or the text would not fit
// 48 characters.
std::string ScoreDate(uint32_t time, const std::string& format = kScoreDateFormat,
                      LocalTime toLocal = &localtime_r);

} // namespace players
