/*
 * Stamps the entry with now when its time is 0; other values stay as given.
 */
#include "players/ScoreEntry.h"

#include "vesk/core/Calendar.h"

namespace players
{

ScoreEntry::ScoreEntry(std::string entryName, uint32_t entryScore, uint32_t entryTime)
    : name(std::move(entryName)), score(entryScore),
      time(entryTime != 0 ? entryTime : core::Calendar::Now())
{
}

} // namespace players
