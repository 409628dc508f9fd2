/*
 * Hands out one table per name from a map, and inserts scores into them without saving.
 */
#include "players/ScoreTables.h"

namespace players
{

core::ptr<ScoreTable> ScoreTables::GetTable(const std::string& name, bool load)
{
    // operator[] inserts an empty handle for a new name, filled in place below.
    core::ptr<ScoreTable>& table = m_tables[name];
    if (!table)
        table = core::make_ptr<ScoreTable>();
    if (load)
        table->Load(ScoreTable::SafeFileName(name) + ".sc");
    return table;
}

bool ScoreTables::AddScore(const std::string& name, const core::ptr<ScoreEntry>& entry)
{
    const core::ptr<ScoreTable> table = GetTable(name);
    const bool placed = table->Insert(entry);
    table->Dump();
    return placed;
}

} // namespace players
