/*
 * Checks what finishing a level leaves behind on a Game window: the statistics line appended to
 * playing_stat.csv, the score table entry, the handler that runs, and the profile options that
 * AdvanceLevel moves on. The fixture loads a five-level set and builds windows whose handlers have
 * code equal to their own names, so the script log shows which handler ran. PlayLine scores 50 in
 * one move. Tests then either drive frames or call EnterScore, AppendStatistics and AdvanceLevel
 * directly, and check files, profile options, the users' revision and context values. Demo mode, a
 * zero score, a missing profile, odd names, a hostile set name and a symlink in place of the file
 * are each checked.
 */
#include "players/LevelSet.h"
#include "players/ScoreTable.h"
#include "players/Users.h"
#include "tests/vodad/GameFixture.h"
#include "vodad/BoardState.h"

#include <filesystem>

namespace
{

using vodad::BoardState;
using vodad::Game;
using vodad::Phase;

// Five levels "L0" to "L4" in the set "S"; the window's handlers are code named after them.
class LevelResults : public test::GameFixture
{
protected:
    LevelResults()
    {
        // Every level sets line_length to 5, so the five balls PlayLine lines up form a line on
        // any level of the set.
        std::string xml = "<levelset name=\"S\">";
        // i runs from 0 to 4, so the set's last level has index 4; the AdvanceLevel cases rely on
        // this for on_last_win.
        for (int i = 0; i < 5; ++i)
            xml += "<level name=\"L" + std::to_string(i) +
                   "\"><options><option name=\"line_length\" value=\"5\"/></options></level>";
        LoadLevels(xml + "</levelset>");
    }

    // attributes go straight to MakeGame, for example demo="true" for a demo window.
    core::ptr<Game> Make(const std::string& attributes = "")
    {
        core::ptr<Game> game = MakeGame(attributes);
        // Each handler's code is its own name, so m_script.Runs() records "Eval on_win" and so on
        // for whichever handler ran.
        for (const char* handler : {"on_win", "on_last_win", "on_lose"})
            game->SetHandlerCode(handler, handler);
        // Cleared after setup so Runs() holds only what the test itself causes.
        m_script.Clear();
        return game;
    }
    // A line of five played on the window's board, as the board's first removal: 50 points in
    // one move.
    void PlayLine(Game& game)
    {
        // Four kind-1 balls sit at columns 0 to 3 of row 0 and a fifth at (4, 1); moving it up to
        // (4, 0) completes the row of five.
        BoardState& board = game.GetBoard();
        for (int32_t x = 0; x < 4; ++x)
            Put(board, 1, x, 0);
        Put(board, 1, 4, 1);
        PlayMove(board, 4, 1, 4, 0);
        ASSERT_EQ(board.Counters().level_score, 50);
    }
    // The score file lies in the user data folder under the temp dir and is named after the set
    // with ".sc".
    std::string ScoreFile() const { return m_dir.Path() + "/userdata/Orlanda Vedor/S.sc"; }
    bool Exists(const std::string& path) const { return std::filesystem::exists(path); }
    static uint32_t Option(const core::ptr<players::User>& user, const char* name)
    {
        return user->options.Get(name).AsUInt();
    }
};

// The expected line has player, set, level (3 from last_level), score 50, moves 3 (two empty moves
// plus the line) and 95 seconds. The ten later frames must neither add a line nor change the time,
// and on_win must run just once.
TEST_F(LevelResults, WinningWritesTheStatisticsLineOnce)
{
    AddPlayer("P", {{"last_level", 3}});
    const core::ptr<Game> game = Make();
    BoardState& board = game->GetBoard();
    Frame(*game, 1); // the level's first frame starts its clock
    Shape(board, {"2"});
    Put(board, 2, 9, 9);
    PlayMove(board, 9, 9, 9, 8); // two moves that remove nothing
    PlayMove(board, 9, 8, 9, 9);
    // The line clears the level's one cell to clear.
    PlayLine(*game);
    Frame(*game, 95000); // the level is won in the frame that counts the 95 s
    ASSERT_EQ(board.GetPhase(), Phase::Won);
    for (int frame = 0; frame < 10; ++frame)
        Frame(*game, 1000);
    EXPECT_EQ(m_dir.Read("playing_stat.csv"), "P;S;3;50;3;95\r\n");
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval on_win"}));

    // The table read back from the file has one entry, holding the level score of this level only.
    players::ScoreTable table;
    table.Load(ScoreFile());
    ASSERT_EQ(table.Count(), 1u);
    EXPECT_EQ(table.GetEntry(0)->name, "P");
    EXPECT_EQ(table.GetEntry(0)->score, 50u) << "the level score alone";
}

TEST_F(LevelResults, StatisticsAccumulateAndNameTheLevelThatWasPlayed)
{
    // The old line must survive, with the new line appended after it.
    m_dir.Write("playing_stat.csv", "old line\r\n");
    // The name contains ";", so the expected line quotes it. The level is 0 and the time is 0,
    // since no frame ran.
    AddPlayer("a;b", {{"last_level", 9}}); // beyond the set: level 0 was played
    const core::ptr<Game> game = Make();
    PlayLine(*game);
    game->AppendStatistics();
    EXPECT_EQ(m_dir.Read("playing_stat.csv"), "old line\r\n\"a;b\";S;0;50;1;0\r\n");
}

// Each line has the six fields a CSV reader splitting at ";" finds, whatever the names hold.
TEST_F(LevelResults, StatisticsQuoteNamesAsCsvDoes)
{
    // From the expected lines: a field holding ";", a quote, "\n" or "\r" is put in quotes with
    // inner quotes doubled, so a set named by one quote becomes four quotes; a comma or a
    // non-ASCII byte leaves the field bare.
    const struct
    {
        const char* player;
        const char* set;
        const char* line;
    } cases[] = {
        {"Ann", "S", "Ann;S;0;50;1;0\r\n"},
        {"say \"hi\"", "S", "\"say \"\"hi\"\"\";S;0;50;1;0\r\n"},
        {"two\nlines", "a;b", "\"two\nlines\";\"a;b\";0;50;1;0\r\n"},
        {"cr\r", "\"", "\"cr\r\";\"\"\"\";0;50;1;0\r\n"},
        {"Jos\xe9, ok", "S", "Jos\xe9, ok;S;0;50;1;0\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.player);
        // Removed first so each case's file holds only its own line.
        std::filesystem::remove(m_dir.File("playing_stat.csv"));
        RemovePlayers();
        AddPlayer(c.player);
        players::LevelSet::Get().name = c.set;
        const core::ptr<Game> game = Make();
        PlayLine(*game);
        game->AppendStatistics();
        EXPECT_EQ(m_dir.Read("playing_stat.csv"), c.line);
    }
}

// A link in place of the file is not followed: its target outside the folder stays as it was.
TEST_F(LevelResults, StatisticsAreNotWrittenThroughALink)
{
    // The link's target is a file in a second temp dir. After appending, the target's text is
    // unchanged and the link is still a link.
    test::TempDir outside;
    const std::string target = outside.Write("elsewhere.txt", "not the game's\n");
    std::filesystem::create_symlink(target, m_dir.File("playing_stat.csv"));
    AddPlayer("P");
    const core::ptr<Game> game = Make();
    PlayLine(*game);
    game->AppendStatistics();
    EXPECT_EQ(outside.Read("elsewhere.txt"), "not the game's\n");
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir.File("playing_stat.csv")));
}

// last_level 1 moves to 2 and raises max_level from 0 to 2. A max_level of 5 is kept. At level 4,
// the set's last, on_last_win runs and leaves the options as they were. On advancing, last_score
// grows by the level's 50.
TEST_F(LevelResults, AdvanceLevelMovesTheProfileOnOrFinishesTheSet)
{
    const struct
    {
        const char* what;
        uint32_t lastLevel;
        uint32_t maxLevel;
        const char* handler;
        uint32_t newLast;
        uint32_t newMax;
        uint32_t newScore;
        const char* title;
    } cases[] = {
        {"next level", 1, 0, "Eval on_win", 2, 2, 300 + 50, " L2"},
        {"max level kept", 2, 5, "Eval on_win", 3, 5, 300 + 50, " L3"},
        {"last level", 4, 4, "Eval on_last_win", 4, 4, 300, " L4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        RemovePlayers();
        const core::ptr<players::User> user = AddPlayer(
            "P", {{"last_level", c.lastLevel}, {"max_level", c.maxLevel}, {"last_score", 300}});
        const core::ptr<Game> game = Make();
        PlayLine(*game);
        // Taken before AdvanceLevel; a higher revision afterwards shows the users were committed,
        // which the test expects only when the profile advanced.
        const uint32_t revision = players::Users::Get().GetRevision();
        // vodad_level must still name the finished level after AdvanceLevel; it changes only once
        // the next level starts.
        const std::string finished = ContextValue("vodad_level").AsString();
        game->AdvanceLevel();
        EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{c.handler}));
        EXPECT_EQ(Option(user, "last_level"), c.newLast);
        EXPECT_EQ(Option(user, "max_level"), c.newMax);
        EXPECT_EQ(Option(user, "last_score"), c.newScore);
        EXPECT_EQ(ContextValue("vodad_level").AsString(), finished)
            << "the finished level's name stays behind its dialog";
        const bool advanced = std::string(c.handler) == "Eval on_win";
        EXPECT_EQ(players::Users::Get().GetRevision() > revision, advanced) << "committed";
        if (advanced)
        {
            EXPECT_EQ(user->options.Get("last_level").GetType(), core::Value::UINT32);
            // StartLevel then Update publish the next level's values: its name, level_id equal to
            // the new last_level as int32, and the carried score.
            game->StartLevel();
            game->Update();
            EXPECT_EQ(ContextValue("vodad_level").AsString(), c.title) << "with the next level";
            EXPECT_EQ(ContextValue("level_id"), core::Value(static_cast<int32_t>(c.newLast)));
            EXPECT_EQ(ContextValue("vodad_score").AsString(), std::to_string(c.newScore))
                << "the earlier levels' score";
        }
    }
}

TEST_F(LevelResults, ZeroScoreDemoModeAndNoProfileWriteNothing)
{
    AddPlayer("P");
    core::ptr<Game> game = Make();
    // No move was played, so EnterScore sees 0 and must write no score file.
    ASSERT_EQ(game->GetBoard().Counters().level_score, 0) << "nothing played";
    game->EnterScore();
    EXPECT_FALSE(Exists(ScoreFile())) << "a level score of 0";

    // All three steps of a won level with a score to enter; no file may follow.
    const auto recordWin = [this](Game& window)
    {
        PlayLine(window);
        window.EnterScore();
        window.AppendStatistics();
        window.AdvanceLevel();
        EXPECT_FALSE(Exists(ScoreFile()));
        EXPECT_FALSE(Exists("playing_stat.csv"));
    };
    // A demo window leaves last_level unset and runs no handler.
    game = Make("demo=\"true\"");
    recordWin(*game);
    EXPECT_EQ(players::Users::Get().GetSelected()->options.Get("last_level").GetType(),
              core::Value::UNSET);
    EXPECT_TRUE(m_script.Runs().empty());

    RemovePlayers();
    // With no profile, on_win still runs, but no users.dat appears.
    game = Make();
    recordWin(*game);
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval on_win"}))
        << "without a profile the set goes on from its first level";
    EXPECT_FALSE(Exists("users.dat"));
}

TEST_F(LevelResults, ScoreFileStaysInTheUserDataFolderWhateverTheSetIsCalled)
{
    // The expected file name shows each "/" replaced by "_", so the file stays in the user data
    // folder; neither parent folder gets escape.sc.
    players::LevelSet::Get().name = "../../escape";
    AddPlayer("P");
    const core::ptr<Game> game = Make();
    PlayLine(*game);
    game->EnterScore();
    EXPECT_TRUE(Exists(m_dir.Path() + "/userdata/Orlanda Vedor/.._.._escape.sc"));
    EXPECT_FALSE(Exists(m_dir.Path() + "/escape.sc"));
    EXPECT_FALSE(Exists(m_dir.Path() + "/userdata/escape.sc"));
}

} // namespace
