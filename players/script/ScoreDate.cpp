/*
 * Formats a score's time as local text in a 49-byte buffer.
 */
#include "players/script/ScoreDate.h"

namespace players
{

std::string ScoreDate(uint32_t time, const std::string& format, LocalTime toLocal)
{
    const std::time_t seconds = time;
    std::tm local{};
    char text[49] = "";
    // A failed conversion or an overlong result leaves "".
    if (toLocal(&seconds, &local) && std::strftime(text, sizeof(text), format.c_str(), &local) == 0)
        text[0] = '\0';
    return text;
}

} // namespace players
