#include "players/script/ScoreFunctions.h"

#include "players/ScoreTable.h"
#include "players/script/ScoreDate.h"
#include "vesk/core/Convert.h"
#include "vesk/script/ruby/Binding.h"
#include "vesk/settings/Localization.h"

namespace players
{

using script::CheckText;
using script::Guarded;
using script::Text;

namespace
{

// The user-data folder itself and its parent are no sub-folder of it.
bool NamesASubfolder(const std::string& subfolder)
{
    return !subfolder.empty() && subfolder != "." && subfolder != "..";
}

std::vector<std::string> RowOf(const ScoreEntry& entry)
{
    if (entry.score == 0)
        return {entry.name, "", ""};
    // Unsigned, as the table ranks it; the date in the language's own order.
    return {entry.name, core::IntToString(entry.score),
            ScoreDate(entry.time, settings::Localization::Get().Localize(kScoreDateFormat))};
}

script::TextRows ScoreRows(const std::string& subfolder, const std::string& tableName)
{
    ScoreTable table;
    if (NamesASubfolder(subfolder))
        table.Load(ScoreTable::PathOf(subfolder, tableName));
    script::TextRows rows;
    for (uint32_t index = 0; index < ScoreTable::kCapacity; ++index)
        rows.push_back(RowOf(*table.GetEntry(index)));
    return rows;
}

} // namespace

VALUE ScoresGet(VALUE /*self*/, VALUE subfolder, VALUE table)
{
    CheckText(subfolder);
    CheckText(table);
    return Guarded([&] { return ScoreRows(Text(subfolder), Text(table)); });
}

} // namespace players
