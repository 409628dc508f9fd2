/*
 * Checks the board window apart from its pointer input: what its attributes set at construction,
 * and how it binds the five named commands in the functor registry and gives them up. It covers
 * how a demo window reads its list and recorded game, which figures it writes to the shared
 * context and in what order, and that ball resources load once. It also covers undo, pause, resume
 * and the play clock, and how a level start reads options and bonuses from the loaded level set.
 * ContextJournal records context writes, CountingSource counts loader opens, and LevelWith and
 * Option build the level XML the tests load.
 */
#include "players/Users.h"
#include "tests/support/StreamOf.h"
#include "tests/vodad/GameFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"
#include "vodad/BoardState.h"
#include "vodad/PostScoreFunctor.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace
{

using vodad::BoardState;
using vodad::Game;
using vodad::Phase;

class BoardWindow : public test::GameFixture
{
protected:
    // A line of five played along the board's top row: 50 points as the board's first removal.
    void PlayLine(BoardState& board)
    {
        // Four balls fill (0, 0) to (3, 0), and the fifth is moved up from (4, 1) into (4, 0),
        // completing five in the top row.
        for (int32_t x = 0; x < 4; ++x)
            Put(board, 1, x, 0);
        Put(board, 1, 4, 1);
        PlayMove(board, 4, 1, 4, 0);
        // An ASSERT here leaves only this helper, not the test that called it, so callers go on
        // even when the line scored differently.
        ASSERT_EQ(board.Counters().level_score, 50);
    }
};

// Every name the play window registers; tests check that each one resolves to the expected window
// or to none.
const char* const kCommands[] = {"vodad_board_reset", "vodad_board_undo", "vodad_post_score",
                                 "vodad_board_pause", "vodad_board_resume"};

// Every write of the keys it watches, in order, as "key type value".
class ContextJournal
{
public:
    // All watches append to the one shared list, so writes to different keys stay interleaved in
    // the order they happened.
    explicit ContextJournal(const std::vector<std::string>& keys)
    {
        for (const std::string& key : keys)
            m_watches.push_back(std::make_unique<Watch>(key, m_entries));
    }

    std::vector<std::string> m_entries;

private:
    // Registers itself with the context for its key on construction and removes itself on
    // destruction; copying is deleted because the context holds this object's address.
    class Watch : public core::Observer
    {
    public:
        Watch(std::string key, std::vector<std::string>& entries)
            : m_key(std::move(key)), m_entries(entries)
        {
            core::Context::Get().AddObserver(m_key, this);
        }
        ~Watch() { core::Context::Get().RemoveObserver(m_key, this); }
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

        // Reads the value when notified, so each entry holds the type and value the write left, as
        // in "vodad_score UINT32 0".
        void OnChanged() override
        {
            const core::Value value = core::Context::Get().Get(m_key);
            m_entries.push_back(m_key + " " + value.TypeName() + " " + value.AsString());
        }

    private:
        std::string m_key;
        // Points into the journal's list. m_watches is declared after m_entries, so the watches
        // are destroyed, and unregistered, before the list they write to.
        std::vector<std::string>& m_entries;
    };

    std::vector<std::unique_ptr<Watch>> m_watches;
};

// Creates the named functor and returns the window it is bound to, or null when the name is not
// registered or is not a GameCommand.
Game* CommandTarget(const std::string& name)
{
    const core::ptr<vodad::GameCommand> command =
        core::FunctorRegistry::Get().Create(name).DynamicCast<vodad::GameCommand>();
    return command ? command->game : nullptr;
}

// A loader source that serves names from memory and counts how often each was opened.
class CountingSource : public io::Loader::Source
{
public:
    // Unknown names return an empty pointer without being counted, so the counts show only the
    // opens this source served.
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        const auto found = files.find(name);
        if (found == files.end())
            return {};
        ++opened[name];
        return test::StreamOf(found->second, name);
    }

    std::map<std::string, std::string> files;
    std::map<std::string, int> opened;
};

// --- Construction -------------------------------------------------------------------------------

struct ConstructionCase
{
    // The attributes the window is built from. The other fields are what it should report: demo
    // flag, demo list path, the four stage lengths, the colour removal delay and whether it
    // registers commands.
    const char* attributes;
    bool demo;
    const char* listPath;
    std::vector<uint32_t> stages;
    uint32_t remcDelay;
    bool commands;
};

TEST_F(BoardWindow, ConstructionReadsItsAttributes)
{
    // The four stage lengths a window reports when no win or lose animation attribute is given.
    const std::vector<uint32_t> defaults = {2000, 4000, 2000, 4000};
    // A demo list path is set only when demo is given, even as false; demolist alone leaves it
    // empty, and a demo window registers no commands.
    const ConstructionCase cases[] = {
        {"", false, "", defaults, 2000, true},
        {"demo=\"false\"", false, "data/demos/demo.list", defaults, 2000, true},
        {"demo=\"false\" demolist=\"x.list\"", false, "x.list", defaults, 2000, true},
        {"demolist=\"x.list\"", false, "", defaults, 2000, true},
        {"demo=\"true\"", true, "data/demos/demo.list", defaults, 2000, false},
        {"win_anim_len1=\"10\" win_anim_len2=\"20\" lose_anim_len1=\"30\" lose_anim_len2=\"40\" "
         "remc_delay=\"500\"",
         false,
         "",
         {10, 20, 30, 40},
         500,
         true},
    };
    for (const ConstructionCase& c : cases)
    {
        // Clearing the registry makes each case see only the registration of the window it builds.
        core::FunctorRegistry::Destroy();
        m_log.Clear();
        const core::ptr<Game> game = MakeGame(c.attributes);
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(game->GetBoard().GameLog().demo, c.demo);
        EXPECT_EQ(game->GetDemoListPath(), c.listPath);
        EXPECT_EQ(game->GetStageLengths(), c.stages);
        EXPECT_EQ(game->GetBoard().Rules().color_removal_delay, c.remcDelay);
        EXPECT_EQ(m_log.Contains("Loading demos..."), c.demo)
            << "only a demo window reads its list";
        for (const char* name : kCommands)
            EXPECT_EQ(CommandTarget(name), c.commands ? game.Get() : nullptr) << name;
    }
}

TEST_F(BoardWindow, CommandsAreTheFiveClassesBoundToTheWindow)
{
    const core::ptr<Game> game = MakeGame();
    core::FunctorRegistry& registry = core::FunctorRegistry::Get();
    EXPECT_TRUE(registry.Create("vodad_board_reset").DynamicCast<Game::ResetFunctor>());
    EXPECT_TRUE(registry.Create("vodad_board_undo").DynamicCast<Game::UndoFunctor>());
    EXPECT_TRUE(registry.Create("vodad_post_score").DynamicCast<vodad::PostScoreFunctor>());
    EXPECT_TRUE(registry.Create("vodad_board_pause").DynamicCast<Game::PauseFunctor>());
    EXPECT_TRUE(registry.Create("vodad_board_resume").DynamicCast<Game::ResumeFunctor>());

    // A level in progress, paused: reset starts it again, scoreless and running.
    BoardState& board = game->GetBoard();
    Shape(board, {""});
    PlayLine(board);
    Put(board, 1, 0, 5);
    // A selected ball and a scored line give reset a selection and a score to clear, and pausing
    // first shows that reset also unpauses.
    ASSERT_TRUE(board.SelectBall(0, 5));
    registry.Create("vodad_board_pause")->Call();
    registry.Create("vodad_board_reset")->Call();
    EXPECT_EQ(game->GetBoard().Counters().level_score, 0);
    EXPECT_EQ(game->GetBoard().Counters().move_count, 0);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    EXPECT_FALSE(game->IsPaused());
    registry.Create("vodad_board_pause")->Call();
    EXPECT_TRUE(game->IsPaused());
    registry.Create("vodad_board_resume")->Call();
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(BoardWindow, DemoListNamesOneFileOrAList)
{
    // Both lists use CRLF line ends, and each listed name comes back with data/demos/ in front.
    m_dir.Write("x.list", "a\r\nb\r\n");
    m_dir.Write("x.list.old", "c\r\n");
    // x.list.old is read as a list while a.b.list is taken as a single demo name, and a missing
    // list yields no names at all.
    const struct
    {
        const char* path;
        std::vector<std::string> names;
    } cases[] = {
        {"data/demos/one.th", {"data/demos/one.th"}},
        {"noextension", {"noextension"}},
        {"a.b.list", {"a.b.list"}},
        {"x.list", {"data/demos/a", "data/demos/b"}},
        {"x.list.old", {"data/demos/c"}},
        {"missing.list", {}},
    };
    for (const auto& c : cases)
    {
        m_log.Clear();
        const core::ptr<Game> game =
            MakeGame(std::string("demo=\"true\" demolist=\"") + c.path + "\"");
        SCOPED_TRACE(c.path);
        EXPECT_EQ(game->GetDemoNames(), c.names);
        // The first demo is the one the board loads; none of them exists.
        std::vector<std::string> loaded;
        // The warning prefix is 21 characters long, so substr(21) leaves the demo name the board
        // tried to load.
        for (const std::string& line : m_log.Lines())
            if (line.rfind("Warning: no move log ", 0) == 0)
                loaded.push_back(line.substr(21));
        EXPECT_EQ(loaded, (c.names.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.names.front()}));
    }
}

TEST_F(BoardWindow, ListedDemoNamesAreLoggedAfterTheirHeading)
{
    m_dir.Write("data/demos/demo.list", "a\r\nb\r\n");
    // demo="1" makes a demo window as well, so the default list is read.
    const core::ptr<Game> game = MakeGame("demo=\"1\"");
    const std::vector<std::string> expected = {"Loading demos...", "data/demos/a", "data/demos/b"};
    std::vector<std::string> lines; // without the loader's own lines
    for (const std::string& line : m_log.Lines())
        if (line.rfind("LOAD: ", 0) != 0)
            lines.push_back(line);
    // The heading is searched for rather than taken as the first line, so other lines may come
    // before it; the guard keeps the three-line copy inside the vector.
    const auto heading = std::find(lines.begin(), lines.end(), expected.front());
    ASSERT_LE(heading + 3, lines.end());
    EXPECT_EQ(std::vector<std::string>(heading, heading + 3), expected);
}

// The first three writes are unsigned zeros in the order score, move count, level; the level start
// that follows writes the score again as a string.
TEST_F(BoardWindow, InitialisationPublishesZeroesBeforeTheLevelStart)
{
    ContextJournal journal({"vodad_score", "vodad_movecount", "vodad_level"});
    const core::ptr<Game> game = MakeGame();
    ASSERT_GE(journal.m_entries.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(journal.m_entries.begin(), journal.m_entries.begin() + 3),
              (std::vector<std::string>{"vodad_score UINT32 0", "vodad_movecount UINT32 0",
                                        "vodad_level UINT32 0"}));
    EXPECT_EQ(ContextValue("vodad_score").GetType(), core::Value::STRING) << "then the level start";
}

TEST_F(BoardWindow, BallResourcesAreOpenedOnceForTheApplicationAndEveryWindow)
{
    auto source = core::make_ptr<CountingSource>();
    // Served only from memory: the loose copies go, so each open reaches the counter.
    const std::vector<std::string> names = BallResourceNames();
    for (const std::string& name : names)
    {
        source->files[name] = m_dir.Read(name);
        std::filesystem::remove(m_dir.File(name));
    }
    ASSERT_EQ(names.size(), 34u);
    io::Loader::Get().AddSource(source);

    // Both windows are built after the preload and after the XML cache is emptied, so one open per
    // file means the windows reuse what the preload loaded.
    Game::PreloadBallResources();
    const core::ptr<game::Sprite> sprite = Game::BallSprite(9);
    for (int window = 0; window < 2; ++window)
    {
        io::XmlCache::Destroy(); // nothing cached: a second load would open the file again
        MakeGame(window == 0 ? "" : "demo=\"true\"");
    }
    for (const std::string& name : names)
        EXPECT_EQ(source->opened[name], 1) << name;
    // The sprite for kind 9 stays the same object, and kinds 0 and 18 have none, one below and one
    // above the kinds 1 to 17 the level tests use.
    EXPECT_EQ(Game::BallSprite(9).Get(), sprite.Get());
    EXPECT_FALSE(Game::BallSprite(0));
    EXPECT_FALSE(Game::BallSprite(18));
}

// --- Commands -----------------------------------------------------------------------------------

TEST_F(BoardWindow, LaterPlayWindowTakesTheCommandsAndADemoWindowDoesNot)
{
    // The second play window takes all five commands from the first, while the demo window made
    // after it leaves them alone.
    const core::ptr<Game> first = MakeGame();
    const core::ptr<Game> second = MakeGame();
    const core::ptr<Game> demo = MakeGame("demo=\"true\"");
    for (const char* name : kCommands)
        EXPECT_EQ(CommandTarget(name), second.Get()) << name;
}

TEST_F(BoardWindow, DestroyedWindowWithdrawsOnlyItsOwnCommands)
{
    core::ptr<Game> first = MakeGame();
    core::ptr<Game> second = MakeGame();
    // Destroying the older window does not withdraw the entries the newer one replaced.
    first.Reset();
    for (const char* name : kCommands)
        EXPECT_EQ(CommandTarget(name), second.Get()) << "the newer registration stays: " << name;

    std::vector<core::ptr<core::Functor>> held;
    for (const char* name : kCommands)
        held.push_back(core::FunctorRegistry::Get().Create(name));
    second.Reset();
    for (const char* name : kCommands)
        EXPECT_FALSE(core::FunctorRegistry::Get().Create(name)) << name;
    // Handles taken while the window lived reach nothing now (the sanitizer would see a use).
    settings::Config::Get().Set("score_url", "https://scores.example");
    settings::Config::Get().Set("score_key", std::string(112, '0'));
    AddPlayer("P");
    for (const core::ptr<core::Functor>& command : held)
        command->Call();
}

// --- Undo, pause and resume ---------------------------------------------------------------------

TEST_F(BoardWindow, UndoBeforeAnyMoveAndASecondUndoDoNothing)
{
    // Undo with nothing to restore keeps the same board object; a real undo swaps in a different
    // one, the copy taken before the move.
    const core::ptr<Game> game = MakeGame();
    const BoardState* board = &game->GetBoard();
    game->Undo();
    EXPECT_EQ(&game->GetBoard(), board);

    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    Press(*game, 5, 2);
    ASSERT_TRUE(game->CanUndo());
    game->Undo();
    const BoardState* restored = &game->GetBoard();
    EXPECT_NE(restored, board);
    EXPECT_TRUE(restored->BallAt(2, 2)) << "the board before the move";
    EXPECT_EQ(restored->Counters().move_count, 0);
    EXPECT_FALSE(game->CanUndo());
    game->Undo();
    EXPECT_EQ(&game->GetBoard(), restored) << "one level deep";
}

TEST_F(BoardWindow, UndoInALaterLevelPublishesTheEarlierLevelsScorePlusTheRestoredOne)
{
    // The stored profile puts the window on level 1 with 500 points from earlier levels, which is
    // what it publishes at first.
    AddPlayer("P", {{"last_level", 1}, {"last_score", 500}});
    const core::ptr<Game> game = MakeGame();
    EXPECT_EQ(ContextValue("vodad_score").AsString(), "500");
    BoardState& board = game->GetBoard();
    PlayLine(board);
    // The second line, played with the window's input, scores at the raised multiplier.
    for (int32_t x = 0; x < 4; ++x)
        Put(board, 2, x, 3);
    Put(board, 2, 4, 5);
    Press(*game, 4, 5);
    Press(*game, 4, 3);
    Frame(*game, 50); // the move ends
    Frame(*game, 10); // and the figures are published
    // The second line scores 100, so the level holds 50 + 100 = 150 and the published total is 500
    // + 150 = 650. Undo goes back to the snapshot with 50, giving 550.
    ASSERT_EQ(game->GetBoard().Counters().level_score, 150);
    ASSERT_EQ(ContextValue("vodad_score").AsString(), "650");
    game->Undo();
    EXPECT_EQ(ContextValue("vodad_score"), core::Value(std::string("550")));
}

TEST_F(BoardWindow, UndoDoesNothingOnceTheLevelHasEnded)
{
    // Ending the level, won or lost, turns undo into a no-op even though an undo copy was taken.
    for (Phase phase : {Phase::Won, Phase::Lost})
    {
        const core::ptr<Game> game = MakeGame();
        Put(game->GetBoard(), 1, 2, 2);
        Press(*game, 2, 2);
        Press(*game, 5, 2);
        ASSERT_TRUE(game->CanUndo());
        game->GetBoard().EndLevel(phase == Phase::Won);
        const BoardState* board = &game->GetBoard();
        game->Undo();
        EXPECT_EQ(&game->GetBoard(), board) << (phase == Phase::Won ? "won" : "lost");
    }
}

TEST_F(BoardWindow, APausedBoardTakesNoClicksUntilItResumes)
{
    const core::ptr<Game> game = MakeGame();
    Put(game->GetBoard(), 1, 2, 2);
    // Presses on a paused board neither select nor move, so no undo copy appears.
    game->Pause();
    Press(*game, 2, 2);
    Press(*game, 5, 2);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    EXPECT_EQ(game->GetBoard().Counters().move_count, 0);
    EXPECT_FALSE(game->CanUndo());

    game->Resume();
    Press(*game, 2, 2);
    Press(*game, 5, 2);
    EXPECT_TRUE(game->CanUndo()) << "the same clicks move once the board runs";
}

TEST_F(BoardWindow, PauseStopsThePlayClockAndResumeRestartsIt)
{
    const core::ptr<Game> game = MakeGame();
    const auto playTime = [] { return ContextValue("play_time").AsString(); };
    Frame(*game, 1); // the level's first frame starts its clock
    Frame(*game, 1000);
    EXPECT_EQ(playTime(), "00:00:01");
    game->Pause();
    game->Pause();
    // The 5000 ms spent paused add nothing to the clock.
    Frame(*game, 5000);
    EXPECT_EQ(playTime(), "00:00:01");
    game->Resume();
    EXPECT_FALSE(game->IsPaused());
    Frame(*game, 999);
    EXPECT_EQ(playTime(), "00:00:01") << "counted from the resume";
    Frame(*game, 1);
    EXPECT_EQ(playTime(), "00:00:02") << "one resume after two pauses runs again";

    // The 1700 ms before this resume are dropped: 999 ms after it the clock still shows two
    // seconds, and the next 1 ms makes three.
    Advance(1700);
    game->Resume(); // without a pause: only the last tick moves
    Frame(*game, 999);
    EXPECT_EQ(playTime(), "00:00:02");
    Frame(*game, 1);
    EXPECT_EQ(playTime(), "00:00:03");
}

TEST_F(BoardWindow, ThePlayClockStartsAtTheLevelsFirstFrameHoweverLongTheLoadTook)
{
    const core::ptr<Game> game = MakeGame();
    const auto playTime = [] { return ContextValue("play_time").AsString(); };
    Advance(2500); // the rest of the screen loading after the window was made
    // The 2500 ms before the first frame are not counted: the clock reads zero after that frame
    // and one second 1000 ms later.
    Frame(*game, 1);
    EXPECT_EQ(playTime(), "00:00:00");
    Frame(*game, 999);
    EXPECT_EQ(playTime(), "00:00:00");
    Frame(*game, 1);
    EXPECT_EQ(playTime(), "00:00:01");

    game->StartLevel();
    Advance(3000);
    Frame(*game, 1);
    EXPECT_EQ(playTime(), "00:00:00") << "a restarted level starts its clock anew";
    Frame(*game, 1000);
    EXPECT_EQ(playTime(), "00:00:01");
}

// --- Level start --------------------------------------------------------------------------------

std::string LevelWith(const std::string& options, const std::string& bonuses = "",
                      const std::string& name = "L")
{
    // Builds one level with the given options and bonuses inside their own elements; the name
    // defaults to L.
    return "<level name=\"" + name + "\"><options>" + options + "</options><bonuses>" + bonuses +
           "</bonuses></level>";
}

std::string Option(const std::string& name, const std::string& value)
{
    return "<option name=\"" + name + "\" value=\"" + value + "\"/>";
}

TEST_F(BoardWindow, ColoursInPlayHaveWeightFiftyAndTheOthersNone)
{
    // colors 3 gives kinds 1 to 3 weight 50, 9 still gives only the seven colour kinds, and 0
    // gives none.
    for (const auto& [colors, inPlay] :
         {std::pair<const char*, uint32_t>{"3", 3}, {"9", 7}, {"0", 0}})
    {
        LoadLevels("<levelset>" + LevelWith(Option("colors", colors)) + "</levelset>");
        const core::ptr<Game> game = MakeGame();
        for (uint32_t kind = 1; kind <= 7; ++kind)
        {
            const vodad::BallFactory::Kind& entry = game->GetBoard().Factory().kinds.at(kind);
            EXPECT_EQ(entry.weight, kind <= inPlay ? 50u : 0u) << colors << " kind " << kind;
            EXPECT_EQ(entry.delay, 0u);
            EXPECT_EQ(entry.sprite.Get(), Game::BallSprite(static_cast<int32_t>(kind)).Get());
        }
    }
}

TEST_F(BoardWindow, BonusesBecomeTheSpecialKindsWithTheirWeightsAndDelays)
{
    // names[i] maps to kind 8 + i, with prob i + 1 and delay 10 × i, so rc5 is kind 17 with weight
    // 10 and delay 90. freeze is left out and keeps weight and delay 0.
    const char* names[] = {"hameleon", "bomb", "bad", "freeze", "rc0",
                           "rc1",      "rc2",  "rc3", "rc4",    "rc5"};
    std::string bonuses;
    for (int i = 0; i < 10; ++i)
        if (i != 3) // no "freeze"
            bonuses += "<bonus name=\"" + std::string(names[i]) + "\" prob=\"" +
                       std::to_string(i + 1) + "\" delay=\"" + std::to_string(10 * i) + "\"/>";
    LoadLevels(
        "<levelset>" +
        LevelWith(Option("balls", "4") + Option("line_length", "6") + Option("initial_balls", "0"),
                  bonuses) +
        "</levelset>");
    const core::ptr<Game> game = MakeGame();
    const BoardState& board = game->GetBoard();
    for (int i = 0; i < 10; ++i)
    {
        const auto kind = static_cast<uint32_t>(8 + i);
        const vodad::BallFactory::Kind& entry = board.Factory().kinds.at(kind);
        EXPECT_EQ(entry.weight, i == 3 ? 0u : static_cast<uint32_t>(i + 1)) << names[i];
        EXPECT_EQ(entry.delay, i == 3 ? 0u : static_cast<uint32_t>(10 * i)) << names[i];
        EXPECT_EQ(entry.sprite.Get(), Game::BallSprite(static_cast<int32_t>(kind)).Get());
    }
    // The balls, line_length and initial_balls options land in the board's rules.
    EXPECT_EQ(board.Rules().balls_per_turn, 4);
    EXPECT_EQ(board.Rules().line_length, 6);
    EXPECT_EQ(board.Rules().initial_balls, 0);
}

TEST_F(BoardWindow, StoredLevelBeyondTheSetPlaysLevelZeroAndKeepsTheEarlierScore)
{
    // The stored profile asks for level 2 with 70 points earned before it.
    const core::ptr<players::User> user = AddPlayer("P", {{"last_level", 2}, {"last_score", 70}});
    const core::ptr<Game> game = MakeGame();
    EXPECT_EQ(ContextValue("level_id"), core::Value(2));
    EXPECT_EQ(ContextValue("vodad_score").AsString(), "70") << "the earlier levels' score";

    // The new figures lie past the set, so the restart falls back to level 0, titled First level,
    // and keeps the 70 read when the window was made.
    user->options.Set("last_level", core::Value(5u));
    user->options.Set("last_score", core::Value(900u));
    m_log.Clear();
    game->StartLevel();
    EXPECT_TRUE(m_log.Contains("Invalid level"));
    EXPECT_EQ(ContextValue("level_id"), core::Value(0));
    EXPECT_EQ(ContextValue("vodad_level").AsString(), " First level");
    EXPECT_EQ(ContextValue("vodad_score").AsString(), "70") << "the score is not read";
}

TEST_F(BoardWindow, LevelTitleIsEveryWordLocalisedAfterABlank)
{
    m_dir.Write("lang.xml", "<localization><messages><m key=\"A\" msg=\"Alpha\"/>"
                            "<m key=\"B\" msg=\"Beta\"/></messages></localization>");
    settings::Localization::Get().Load("lang.xml");
    // The title is a blank followed by each word looked up in the localisation. Unknown words such
    // as C stay as they are, a double blank survives, and an empty name leaves just the blank.
    for (const auto& [name, title] : {std::pair<const char*, const char*>{"A B", " Alpha Beta"},
                                      {"", " "},
                                      {"A  C", " Alpha  C"}})
    {
        LoadLevels("<levelset>" + LevelWith("", "", name) + "</levelset>");
        const core::ptr<Game> game = MakeGame();
        EXPECT_EQ(ContextValue("vodad_level"), core::Value(std::string(title))) << name;
    }
}

TEST_F(BoardWindow, LevelWithoutAMapPlaysTheDefaultBoard)
{
    LoadLevels("<levelset>" + LevelWith(Option("colors", "2")) + "</levelset>");
    const core::ptr<Game> game = MakeGame();
    const BoardState& board = game->GetBoard();
    // The reference board is parsed from board text, and the window's board must match it cell for
    // cell over the whole 18 by 12 grid, in both existence and counter.
    const auto reference = MakeBoard();
    reference->ParseBoardText("!10;10;" + std::string(100, '1') + ";" + std::string(100, '0') +
                              ";" + std::string(100, '0'));
    for (int32_t x = 0; x < 18; ++x)
        for (int32_t y = 0; y < 12; ++y)
        {
            EXPECT_EQ(board.CellAt(x, y).exists, reference->CellAt(x, y).exists) << x << y;
            EXPECT_EQ(board.CellAt(x, y).counter, reference->CellAt(x, y).counter) << x << y;
        }
    EXPECT_EQ(board.CellAt(17, 4).counter, 1) << "the cell layer is laid out 18 wide";
    EXPECT_EQ(board.CellTotal(), reference->CellTotal());
    EXPECT_EQ(board.CellsToClearAtStart(), 0);
    EXPECT_EQ(board.GameLog().board_text, "") << "the absent map is the text parsed last";
    EXPECT_EQ(board.CellWidth(), 10.0f);
    EXPECT_EQ(board.CellHeight(), 10.0f);
    EXPECT_TRUE(board.IsInPlay());
}

TEST_F(BoardWindow, TwoLevelStartsLeaveOneFreshBoardAndNoUndoCopy)
{
    const core::ptr<Game> game = MakeGame();
    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    Press(*game, 5, 2);
    ASSERT_TRUE(game->CanUndo());
    // Starting twice from a paused window with an undo copy leaves a fresh, running board: no
    // copy, no selection, no balls and a zeroed play clock.
    game->Pause();
    game->StartLevel();
    game->StartLevel();
    EXPECT_FALSE(game->CanUndo());
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    EXPECT_EQ(game->GetBoard().CurrentMove().selected.x, -1);
    EXPECT_EQ(game->GetBoard().CurrentMove().selected.y, -1);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:00");
    EXPECT_EQ(CountBalls(game->GetBoard()), 0);
}

TEST_F(BoardWindow, DemoTakesBoardAndMovesFromItsFileSilentlyAndLeavesThePlayTime)
{
    m_dir.Write("data/demos/demo.list", "d1.th\r\n");
    {
        // The recorded game is one move on an 18 by 12 board, saved as the file the demo list
        // names.
        auto recorded = MakePlayingBoard();
        recorded->ParseBoardText("!18;12;" + std::string(216, '1') + ";1" + std::string(215, '0') +
                                 ";" + std::string(216, '0'));
        PlayMove(*recorded, 0, 0, 3, 0);
        recorded->SaveGameLog("data/demos/d1.th");
    }
    // play_time is set by hand first, so the checks below show that the demo window never writes
    // it.
    core::Context::Get().Set("play_time", std::string("kept"));
    const core::ptr<Game> game = MakeGame("demo=\"true\"");
    const BoardState& board = game->GetBoard();
    EXPECT_TRUE(board.GameLog().demo);
    EXPECT_TRUE(board.Effects().IsSilent());
    EXPECT_EQ(board.GameLog().moves.size(), 2u);
    EXPECT_EQ(board.CellTotal(), 216);
    ASSERT_TRUE(board.BallAt(0, 0));
    EXPECT_EQ(board.BallAt(0, 0)->kind, 1);
    EXPECT_EQ(ContextValue("play_time").AsString(), "kept");
    // The first of the log's two records is played once 1001 ms of frames have run.
    Frame(*game, 1001);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Selected) << "the first record is played";
    EXPECT_EQ(ContextValue("play_time").AsString(), "kept");
}

TEST_F(BoardWindow, NoProfileAndAnEmptyLevelSetStillStartAndPlay)
{
    // An empty level set gives no valid level: level id -1 and a title of a single blank, yet
    // moves, undo and a restart still run.
    LoadLevels("<levelset name=\"empty\"/>");
    m_log.Clear();
    const core::ptr<Game> game = MakeGame();
    EXPECT_TRUE(m_log.Contains("Invalid level"));
    EXPECT_EQ(ContextValue("level_id"), core::Value(-1));
    EXPECT_EQ(ContextValue("vodad_level").AsString(), " ");
    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    Press(*game, 5, 2);
    for (int i = 0; i < 10; ++i)
        Frame(*game, 100);
    EXPECT_EQ(game->GetBoard().Counters().move_count, 1);
    game->Undo();
    game->StartLevel();
}

} // namespace
