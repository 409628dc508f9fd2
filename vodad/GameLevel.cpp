#include "players/Level.h"
#include "players/LevelSet.h"
#include "players/Users.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Log.h"
#include "vesk/settings/Localization.h"
#include "vodad/Ball.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <tinyxml.h>

namespace vodad
{
namespace
{

// Weight of each plain colour in play.
constexpr uint32_t kColorWeight = 50;

// The special kinds from BallKind::Hameleon on, by the name of their bonus.
const char* const kBonusNames[] = {"hameleon", "bomb", "bad", "freeze", "rc0",
                                   "rc1",      "rc2",  "rc3", "rc4",    "rc5"};

// A 10 by 10 board of cleared cells, read before the level's own map.
std::string DefaultBoardText()
{
    return "!10;10;" + std::string(100, '1') + ";" + std::string(100, '0') + ";" +
           std::string(100, '0');
}

// Stands in for the level of an empty level set: no options, no bonuses, id -1.
const players::Level& EmptyLevel()
{
    static const players::Level level(TiXmlElement("level"), nullptr);
    return level;
}

core::Value ProfileOption(const core::ptr<players::User>& user, const std::string& name)
{
    return user ? user->options.Get(name) : core::Value();
}

// A negative weight or delay from a level file counts as none, not as four billion.
uint32_t NotBelowZero(int32_t value)
{
    return value > 0 ? static_cast<uint32_t>(value) : 0u;
}

} // namespace

void Game::StartLevel()
{
    DropMove();
    BoardState& board = m_play.Start(kColumns, kRows);
    core::Context& context = core::Context::Get();
    if (!m_demo)
        context.Set("play_time", core::FormatTime(0));

    // Without a selected profile the level start reads the options as absent: level 0, score 0.
    const core::ptr<players::User> user = players::Users::Get().GetSelected();
    core::ptr<players::Level> found =
        players::LevelSet::Get().GetLevel(ProfileOption(user, "last_level").AsUInt());
    if (!found)
    {
        core::Log::Get().Printf("Invalid level");
        found = players::LevelSet::Get().GetLevel(0);
    }
    else
        m_play.SetEarlierScore(ProfileOption(user, "last_score").AsUInt());
    const players::Level& level = found ? *found : EmptyLevel();
    context.Set("level_id", core::Value(level.id));

    EnterBallKinds(level);
    RuleSettings rules;
    rules.balls_per_turn = static_cast<int32_t>(level.options.Get("balls").AsUInt());
    rules.line_length = static_cast<int32_t>(level.options.Get("line_length").AsUInt());
    rules.initial_balls = static_cast<int32_t>(level.options.Get("initial_balls").AsUInt());
    rules.color_removal_delay = m_colorRemovalDelay;
    board.SetRules(rules);
    board.Graphics().SetLockTile(m_lockTile);
    board.SetCellSize(CellWidth(), CellHeight());
    board.ClearBalls();
    board.ParseBoardText(DefaultBoardText());
    board.ParseBoardText(level.options.Get("map").AsString());
    board.SetInPlay(true);
    if (m_demo)
        m_playback.Load(board);
    board.NewGame();
    m_finished = false;
    context.Set("vodad_score", core::IntToString(m_play.TotalScore()));
    BuildLevelTitle(level.name);
    context.Set("vodad_level", m_levelTitle);
}

void Game::EnterBallKinds(const players::Level& level)
{
    const uint32_t colors = level.options.Get("colors").AsUInt();
    for (int32_t kind = BallKind::FirstColor; kind <= BallKind::LastColor; ++kind)
        GetBoard().SetBallKind(kind, BallSprite(kind),
                               static_cast<uint32_t>(kind) <= colors ? kColorWeight : 0u, 0u);
    int32_t kind = BallKind::Hameleon;
    for (const char* name : kBonusNames)
    {
        const players::Bonus bonus = level.GetBonus(name);
        GetBoard().SetBallKind(kind, BallSprite(kind), NotBelowZero(bonus.GetProb()),
                               NotBelowZero(bonus.GetDelay()));
        ++kind;
    }
}

// Each word localised on its own, each after a blank: "A B" becomes " A' B'".
void Game::BuildLevelTitle(const std::string& name)
{
    m_levelTitle.clear();
    for (const std::string& word : core::Split(name, " "))
        m_levelTitle += " " + settings::Localization::Get().Localize(word);
}

} // namespace vodad
