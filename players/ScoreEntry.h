#pragma once

#include <cstdint>
#include <string>

namespace players
{

// One row of a score table: who made the score and when (calendar seconds since 1970, UTC).
class ScoreEntry
{
public:
    // A time of 0 stands for now.
    ScoreEntry(std::string entryName, uint32_t entryScore, uint32_t entryTime);

    std::string name;
    uint32_t score;
    uint32_t time;
};

} // namespace players
