#include "players/Level.h"
#include "players/LevelSet.h"
#include "players/ScoreTable.h"
#include "players/Users.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/io/AppendFile.h"
#include "vesk/io/SaveFolder.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

namespace vodad
{
namespace
{
constexpr const char* kStatisticsFile = "playing_stat.csv";

// A field as CSV quotes it: one holding the separator, a quote or a line break goes in quotes,
// its quotes doubled, and stays one field.
std::string CsvField(const std::string& text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}
} // namespace

// The score file's name is made safe by the score table, so a level set's name cannot lead out
// of the user-data folder.
void Game::EnterScore()
{
    const core::ptr<players::User> user = players::Users::Get().GetSelected();
    if (m_demo || !user)
        return;
    const std::string path = players::ScoreTable::PathOf(players::LevelSet::Get().name);
    players::ScoreTable table;
    table.Load(path);
    const auto score = static_cast<uint32_t>(GetBoard().Counters().level_score);
    if (table.Insert(core::make_ptr<players::ScoreEntry>(user->name, score, 0u)))
        table.Save(path);
}

void Game::AppendStatistics()
{
    const core::ptr<players::User> user = players::Users::Get().GetSelected();
    if (m_demo || !user)
        return;
    const players::LevelSet& set = players::LevelSet::Get();
    // The level the level start played: the profile's, or the first when that names none.
    core::ptr<players::Level> level = set.GetLevel(user->options.Get("last_level").AsUInt());
    if (!level)
        level = set.GetLevel(0);
    if (!level)
        return;
    const std::string line = CsvField(user->name) + ";" + CsvField(set.name) + ";" +
                             core::IntToString(level->id) + ";" +
                             core::IntToString(GetBoard().Counters().level_score) + ";" +
                             core::IntToString(GetBoard().Counters().move_count) + ";" +
                             core::IntToString(m_play.PlaySeconds()) + "\r\n";
    io::AppendFile::Append(io::SaveFolder::PathOf(kStatisticsFile), line);
}

// Without a selected profile the level after position 0 follows and nothing is recorded.
void Game::AdvanceLevel()
{
    if (m_demo)
        return;
    const core::ptr<players::User> user = players::Users::Get().GetSelected();
    const uint32_t position = user ? user->options.Get("last_level").AsUInt() : 0u;
    const core::ptr<players::Level> next = players::LevelSet::Get().GetNextLevel(position);
    if (!next)
    {
        FireHandler("on_last_win");
        return;
    }
    if (user)
    {
        const auto id = static_cast<uint32_t>(next->id);
        if (user->options.Get("max_level").AsUInt() < id)
            user->options.Set("max_level", core::Value(id));
        user->options.Set("last_level", core::Value(id));
        user->options.Set("last_score", core::Value(m_play.TotalScore()));
        players::Users::Get().Commit();
    }
    // The next level's name and numbers come with the next level, not behind this one's dialog.
    FireHandler("on_win");
}

} // namespace vodad
