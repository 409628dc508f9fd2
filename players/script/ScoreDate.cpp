#include "players/script/ScoreDate.h"

namespace script::functions
{

std::string ScoreDate(uint32_t time, LocalTime toLocal)
{
    const std::time_t seconds = time;
    std::tm local{};
    char text[49] = "";
    if (toLocal(&seconds, &local))
        std::strftime(text, sizeof(text), "%m/%d/%Y %H:%M", &local);
    return text;
}

} // namespace script::functions
