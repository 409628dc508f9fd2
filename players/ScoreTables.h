#pragma once

#include "players/ScoreTable.h"
#include "vesk/core/Singleton.h"

#include <map>
#include <string>

namespace players
{

// Score tables by name, each kept in the working directory as its safe name with ".sc" appended.
// The game itself builds its tables where it needs them; this registry is for tools.
class ScoreTables : public core::Singleton<ScoreTables>
{
public:
    // The named table, created empty on its first request and, when load is set, read anew from
    // its file at every request.
    core::ptr<ScoreTable> GetTable(const std::string& name, bool load = true);
    // Inserts the entry into the named table (read from its file first), dumps the table and
    // tells whether the entry was placed. The table is not saved.
    bool AddScore(const std::string& name, const core::ptr<ScoreEntry>& entry);

private:
    std::map<std::string, core::ptr<ScoreTable>> m_tables;
};

} // namespace players
