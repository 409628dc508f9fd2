/*
 * Drives whole board windows frame by frame. It covers move timing, the end of won and lost levels
 * with their handlers, logs, score files and music, play time through pauses and undo, hint rings,
 * announcements of grown special balls, the figures published to the context, demo playback, and
 * handlers that restart or release their window. BoardFlow sets each handler's script code to its
 * own name, so the recording engine shows a handler run as "Eval <name>". Time passes only through
 * Frame or Advance, and many checks sit one millisecond either side of a boundary. WriteCounter
 * counts writes of the game log with inotify, and DemoFlow records two one-move demos and tells
 * them apart by board text.
 */
#include "players/Users.h"
#include "tests/vodad/GameFixture.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/settings/Config.h"
#include "vodad/BoardState.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <sys/inotify.h>
#include <unistd.h>

namespace
{

using vodad::BoardState;
using vodad::CellPos;
using vodad::Game;
using vodad::Phase;

// Every handler a test may see run; Make gives each one code equal to its own name.
const char* const kHandlers[] = {"on_win",        "on_last_win",     "on_lose",
                                 "locked_appear", "hameleon_appear", "bomb_appear",
                                 "bad_appear",    "freeze_appear",   "rc_appear"};

// Counts the files of a name written in a folder (closed after writing, or renamed into place
// whole), from its construction on. Opens are watched too: the system merges identical events
// that follow each other unread.
class WriteCounter
{
public:
    // The descriptor is non-blocking, so Count reads only the events already queued and returns
    // instead of waiting.
    WriteCounter(const std::string& folder, std::string name)
        : m_fd(inotify_init1(IN_NONBLOCK)), m_name(std::move(name))
    {
        inotify_add_watch(m_fd, folder.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~WriteCounter() { close(m_fd); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    // Reads until the queue is empty and adds the close-after-write and moved-in events for the
    // watched name. The total carries over between calls, so a later call with no new writes
    // returns the same count.
    int Count()
    {
        // The buffer is aligned for inotify_event, because records are read through that struct.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* p = buffer; p < buffer + n;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                if ((event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0 && event->len > 0 &&
                    m_name == event->name)
                    ++m_count;
                // Each record is the fixed header plus len bytes of name, padding included.
                p += sizeof(inotify_event) + event->len;
            }
        return m_count;
    }

private:
    int m_fd;
    std::string m_name;
    int m_count = 0;
};

// A window whose handlers are script code named after them.
class BoardFlow : public test::GameFixture
{
protected:
    core::ptr<Game> Make(const std::string& attributes = "",
                         const math::Rect& rect = {0.0f, 0.0f, 180.0f, 120.0f})
    {
        core::ptr<Game> game = MakeGame(attributes, rect);
        for (const char* handler : kHandlers)
            game->SetHandlerCode(handler, handler);
        // Clears the script record after setup, so only runs the test causes remain.
        m_script.Clear();
        return game;
    }
    // The level gets one cell to clear, and a played line clears it.
    void Clear(Game& game)
    {
        BoardState& board = game.GetBoard();
        Shape(board, {"2"});
        for (int32_t x = 0; x < 4; ++x)
            Put(board, 1, x, 0);
        Put(board, 1, 4, 1);
        // Four balls on row 0 and the one at (4, 1) moved up to (4, 0) make a line of five, the
        // level set's line length.
        PlayMove(board, 4, 1, 4, 0);
    }
    // A move along the bottom row that removes nothing: the pending balls grow and wait to be
    // announced.
    void GrowPending(BoardState& board)
    {
        Put(board, 1, 0, 11);
        // A one-step move of a new ball along the bottom row.
        PlayMove(board, 0, 11, 1, 11);
    }
    // Walls down columns 1, 3 and 5, open at the bottom, the top and the bottom: the way from
    // (0, 0) to (6, 10) is 40 steps long.
    void Serpentine(BoardState& board)
    {
        for (int32_t y = 0; y < 12; ++y)
        {
            // The walls alternate kinds 1 and 2 down each column. Column 1 leaves y 11 open,
            // column 3 leaves y 0 and column 5 leaves y 11.
            if (y != 11)
                Put(board, 1 + y % 2, 1, y);
            if (y != 0)
                Put(board, 1 + y % 2, 3, y);
            if (y != 11)
                Put(board, 1 + y % 2, 5, y);
        }
        // The ball to move starts at (0, 0).
        Put(board, 3, 0, 0);
    }
};

TEST_F(BoardFlow, FortyStepsTakeOneSecondAndTheOffsetUsesTheCellWidthOnBothAxes)
{
    const core::ptr<Game> game = Make("", {0.0f, 0.0f, 180.0f, 240.0f}); // cells 10 by 20
    Serpentine(game->GetBoard());
    Press(*game, 0, 0);
    Press(*game, 6, 10);
    // The 40 steps give 41 path points, counting the start.
    ASSERT_EQ(game->GetBoard().CurrentMove().path.size(), 41u);
    // The trace starts on the clicked cell's centre, its row measured in rows.
    EXPECT_EQ(TracesOf(*game), (std::vector<math::Vec2>{{65.0f, 210.0f}}));

    // Each step takes 25 ms (40 steps in 1000 ms), and the offset runs towards the next point in
    // cell widths of 10 even though rows are 20 tall. At 12 ms it is 12/25 of 10 = 4.8; at 999 ms,
    // step 39 up from (6, 11) is 24/25 done, -9.6. The trace is point * 10 + 5 plus the offset, so
    // (65, 115 - 9.6).
    const struct
    {
        uint32_t at;
        uint32_t index;
        math::Vec2 offset;
        math::Vec2 trace;
    } frames[] = {
        {0, 0, {0.0f, 0.0f}, {5.0f, 5.0f}},
        {12, 0, {0.0f, 4.8f}, {5.0f, 9.8f}},       // (0, 0) towards (0, 1)
        {25, 1, {0.0f, 0.0f}, {5.0f, 15.0f}},      // at (0, 1), starting again
        {999, 39, {0.0f, -9.6f}, {65.0f, 105.4f}}, // (6, 11) towards (6, 10)
    };
    uint32_t elapsed = 0;
    for (const auto& frame : frames)
    {
        SCOPED_TRACE(frame.at);
        if (frame.at == 0)
            game->Update(); // the frame clock stands still
        else
            Frame(*game, frame.at - elapsed);
        elapsed = frame.at;
        EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Moving);
        EXPECT_EQ(game->GetPathIndex(), frame.index);
        EXPECT_NEAR(game->GetMoveOffset().x, frame.offset.x, 1e-3f);
        EXPECT_NEAR(game->GetMoveOffset().y, frame.offset.y, 1e-3f);
        const std::vector<math::Vec2> traces = TracesOf(*game);
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NEAR(traces[0].x, frame.trace.x, 1e-3f);
        EXPECT_NEAR(traces[0].y, frame.trace.y, 1e-3f);
    }
    // At 1000 ms the last step ends, the ball stands on (6, 10) and the game log has been written.
    Frame(*game, 1);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle) << "ended at 1000 ms";
    ASSERT_TRUE(game->GetBoard().BallAt(6, 10));
    game->Update(); // the clock stands still; the window's player lets the stopped trace go
    EXPECT_TRUE(TracesOf(*game).empty()) << "the trace stops with the move";
    EXPECT_TRUE(std::filesystem::exists("last_game.th"));
}

TEST_F(BoardFlow, BoardsOwnOnePointMoveEndsInTheFrameItStarts)
{
    const core::ptr<Game> game = Make();
    Put(game->GetBoard(), 1, 4, 4);
    BoardState& board = game->GetBoard();
    ASSERT_TRUE(board.SelectBall(4, 4));
    ASSERT_TRUE(board.MoveSelected(4, 4)); // as demo playback may
    ASSERT_EQ(board.CurrentMove().path.size(), 1u);
    // A path of a single point ends in its first update, with a path index and offset of 0 and a
    // finite offset.
    game->Update();
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    EXPECT_EQ(game->GetPathIndex(), 0u);
    EXPECT_EQ(game->GetMoveOffset(), (math::Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(std::isfinite(game->GetMoveOffset().x));
    EXPECT_TRUE(std::filesystem::exists("last_game.th"));
}

TEST_F(BoardFlow, AWonLevelFiresOnWinAfterItsFirstStageOverItsFinishedBoard)
{
    AddPlayer("P");
    const core::ptr<Game> game = Make();
    Clear(*game);
    // A hint is shown before the win, so the test can check that the finished board drops it.
    game->GetBoard().UpdateSuggestion();
    Frame(*game, 10);
    ASSERT_EQ(game->GetBoard().GetPhase(), Phase::Won);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown()) << "no hint rings on a finished board";
    EXPECT_TRUE(m_script.Runs().empty());
    // The first stage of the win runs past 2010 ms in all; one more millisecond finishes the
    // window and runs on_win once.
    Frame(*game, 2000);
    EXPECT_FALSE(game->IsFinished()) << "not yet at 2000 ms";
    // The sprites' one state that ends, begun in the last frame before the dialog.
    const core::ptr<game::Sprite> sprite = Put(game->GetBoard(), 2, 9, 9)->sprite;
    sprite->SetState("fire");
    Frame(*game, 1);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->GetBoard().IsInPlay()) << "the finished board stays under the dialog";
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval on_win"}));
    // 100 ms later the ball's fire state has ended and gone back to ambient, so sprites keep
    // updating under the dialog.
    Frame(*game, 100);
    EXPECT_EQ(sprite->GetStateName(), "ambient") << "the balls under the dialog animate on";
    // Ten more seconds run no handler again, and the board stays in play.
    Frame(*game, 10000);
    EXPECT_EQ(m_script.Runs().size(), 1u) << "a finished window only plays its effects";
    EXPECT_TRUE(game->GetBoard().IsInPlay());
}

TEST_F(BoardFlow, LostGameWritesTheLogTwiceEntersTheScoreAndFiresOnLoseOverItsFullBoard)
{
    // Seven cells in a row. A line of five scores; then the ball on the sixth cell moves onto the
    // pending ball on the seventh, which goes back to where the ball was and grows: nothing is
    // free any more.
    LoadLevels("<levelset name=\"S\"><level><options><option name=\"line_length\" value=\"5\"/>"
               "<option name=\"map\" value=\"!18;12;1111111" +
               std::string(209, '0') + ";" + std::string(216, '0') + ";" + std::string(216, '0') +
               "\"/></options></level></levelset>");
    AddPlayer("P");
    const core::ptr<Game> game = Make("lose_anim_len1=\"100\" lose_anim_len2=\"300\"");
    BoardState& board = game->GetBoard();
    for (int32_t x = 0; x < 4; ++x)
        Put(board, 1, x, 0);
    Put(board, 1, 5, 0);
    // The line of five on row 0 scores 50 and empties those five cells.
    PlayMove(board, 5, 0, 4, 0);
    ASSERT_EQ(board.Counters().level_score, 50) << "a score to enter";
    for (int32_t x = 0; x < 6; ++x)
        Put(board, 1 + x % 2, x, 0);
    // The row is refilled with six balls of kinds 1 and 2 in turn, and a pending kind-3 ball sits
    // on the seventh cell.
    Put(board, 3, 6, 0, true);
    // The count starts after the setup moves, so it covers only the losing move.
    WriteCounter writes(m_dir.Path(), "last_game.th");
    Press(*game, 5, 0);
    Press(*game, 6, 0);
    Frame(*game, 25);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Lost);
    // The losing move writes the log twice and puts a score file for level set S in the player's
    // folder.
    EXPECT_EQ(writes.Count(), 2);
    EXPECT_TRUE(std::filesystem::exists(m_dir.Path() + "/userdata/Orlanda Vedor/S.sc"));
    // An empty name stands for no music played.
    EXPECT_EQ(m_audio->LastMusic() ? test::FakeAudioDevice::NameOf(m_audio->LastMusic()) : "",
              "data/music/lose.ogg");
    // After 125 ms in all, no handler has run; the next millisecond runs on_lose and finishes the
    // window.
    Frame(*game, 100);
    EXPECT_TRUE(m_script.Runs().empty()) << "not yet at 100 ms";
    Frame(*game, 1);
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval on_lose"}));
    EXPECT_TRUE(game->IsFinished());
    // The final position stays for the dialog: grid and balls, unturned, as a won board.
    const auto fullBoard = [&game]
    {
        const BoardState& shown = game->GetBoard();
        for (int32_t x = 0; x < 7; ++x)
            if (!shown.BallAt(x, 0))
                return false;
        return shown.IsInPlay();
    };
    EXPECT_TRUE(fullBoard());
    Frame(*game, 10000);
    EXPECT_TRUE(fullBoard()) << "nothing clears the board later";
    EXPECT_EQ(m_script.Runs().size(), 1u);
    EXPECT_EQ(writes.Count(), 2);
    // The selected player's last_level option stays unset.
    EXPECT_EQ(players::Users::Get().GetSelected()->options.Get("last_level").GetType(),
              core::Value::UNSET)
        << "a loss moves the profile nowhere";
}

TEST_F(BoardFlow, TheMoveThatFillsTheBoardIsInTheFiguresShownOverIt)
{
    // Seven cells in a row, six of them taken and a pending ball on the seventh: the ball on the
    // sixth cell moves onto it, and the pending ball grows where the ball was.
    LoadLevels("<levelset name=\"S\"><level><options><option name=\"line_length\" value=\"5\"/>"
               "<option name=\"map\" value=\"!18;12;1111111" +
               std::string(209, '0') + ";" + std::string(216, '0') + ";" + std::string(216, '0') +
               "\"/></options></level></levelset>");
    // The player starts with a last_score of 1000, which vodad_score adds the level's 50 to,
    // giving 1050.
    AddPlayer("P", {{"last_score", 1000}});
    const core::ptr<Game> game = Make("lose_anim_len1=\"100\" lose_anim_len2=\"300\"");
    BoardState& board = game->GetBoard();
    for (int32_t x = 0; x < 4; ++x)
        Put(board, 1, x, 0);
    Put(board, 1, 5, 0);
    PlayMove(board, 5, 0, 4, 0); // 50 points in one move
    for (int32_t x = 0; x < 6; ++x)
        Put(board, 1 + x % 2, x, 0);
    Put(board, 3, 6, 0, true);
    Frame(*game, 1); // the level's first frame starts its clock
    Frame(*game, 1500);
    // After 1501 ms the figures show one move and one whole second of play.
    ASSERT_EQ(ContextValue("vodad_movecount").AsString(), "1");
    ASSERT_EQ(ContextValue("play_time").AsString(), "00:00:01");
    Press(*game, 5, 0);
    Press(*game, 6, 0);
    // The filling move ends within these 600 ms, and the loop gives the loss up to 500 ms more to
    // finish.
    Frame(*game, 600);
    ASSERT_EQ(game->GetBoard().GetPhase(), Phase::Lost);
    for (int frame = 0; frame < 5 && !game->IsFinished(); ++frame)
        Frame(*game, 100);
    ASSERT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval on_lose"}));
    EXPECT_EQ(ContextValue("vodad_movecount").AsString(), "2") << "the filling move counts";
    EXPECT_EQ(ContextValue("vodad_level_score").AsString(), "50");
    EXPECT_EQ(ContextValue("vodad_score").AsString(), "1050");
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:02") << "up to the move's end";
    Frame(*game, 10000);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:02") << "not after it";
}

TEST_F(BoardFlow, TenSecondPauseFreezesPlayTimeSuggestionAndAnnouncements)
{
    // With suggest_delay at 0, a hint comes as soon as play time has started.
    settings::Config::Get().Set("suggest_delay", "0");
    const core::ptr<Game> game = Make();
    Frame(*game, 1); // the level's first frame starts its clock
    Frame(*game, 1000);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:01");
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown()) << "no play time before this frame";
    // A pending kind-9 ball at (7, 7) grows in GrowPending, and its bomb_appear announcement
    // waits.
    Put(game->GetBoard(), 9, 7, 7, true);
    GrowPending(game->GetBoard()); // grown, it waits to be announced
    // While paused for 10 s, play time, the hint and the announcement all hold. After Resume the
    // clock counts only played time: 1000 + 500 + 499 ms still reads one second, and the next
    // millisecond makes two.
    game->Pause();
    Frame(*game, 10000);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:01");
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown());
    EXPECT_TRUE(m_script.Runs().empty()) << "no announcement while paused";
    game->Resume();
    Frame(*game, 500);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:01") << "no jump after the pause";
    EXPECT_TRUE(game->GetBoard().IsSuggestionShown());
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval bomb_appear"}));
    Frame(*game, 499);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:01") << "the pause counted nothing";
    Frame(*game, 1);
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:02");
}

TEST_F(BoardFlow, SuggestionComesOncePerMoveAfterTheDelay)
{
    // With a 3000 ms delay, the hint is missing after 3000 and 3001 ms of play and shown after
    // 3002.
    settings::Config::Get().Set("suggest_delay", "3000");
    const core::ptr<Game> game = Make();
    Put(game->GetBoard(), 1, 2, 2);
    Frame(*game, 1); // the level's first frame starts its clock
    Frame(*game, 3000);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown());
    Frame(*game, 1);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown()) << "measured with the previous frame's time";
    Frame(*game, 1);
    EXPECT_TRUE(game->GetBoard().IsSuggestionShown());
    game->GetBoard().HideSuggestion();
    Frame(*game, 5000);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown()) << "once per move";
    // A move restarts the wait: 25 ms for the move, then no hint after 3000 ms more and a hint one
    // millisecond later.
    Press(*game, 2, 2);
    Press(*game, 3, 2);
    Frame(*game, 25);
    Frame(*game, 3000);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown());
    Frame(*game, 1);
    EXPECT_TRUE(game->GetBoard().IsSuggestionShown()) << "again after the next move";
}

TEST_F(BoardFlow, UndoBringsBackTheBoardButNotThePlayTimeOrTheOffer)
{
    settings::Config::Get().Set("suggest_delay", "3000");
    const core::ptr<Game> game = Make();
    Put(game->GetBoard(), 1, 2, 2);
    Frame(*game, 1);
    Press(*game, 2, 2);
    Press(*game, 3, 2);
    Frame(*game, 25);
    Frame(*game, 3001);
    Frame(*game, 1);
    ASSERT_TRUE(game->GetBoard().IsSuggestionShown());
    game->GetBoard().HideSuggestion();
    ASSERT_TRUE(game->CanUndo());
    // Undo puts the ball back on (2, 2) but doesn't offer the hint again, and play time runs on: 1
    // + 25 + 3001 + 1 + 5000 ms makes eight seconds.
    game->Undo();
    EXPECT_TRUE(game->GetBoard().BallAt(2, 2)) << "the board before the move";
    Frame(*game, 5000);
    EXPECT_FALSE(game->GetBoard().IsSuggestionShown()) << "offered once a move, undo or not";
    EXPECT_EQ(ContextValue("play_time").AsString(), "00:00:08") << "the clock runs on";
}

TEST_F(BoardFlow, OneBallIsAnnouncedPerFrameByItsLockOrKind)
{
    const core::ptr<Game> game = Make();
    BoardState& board = game->GetBoard();
    while (board.TakeNextBall())
        continue;
    // A locked pending ball in column 1, then pending kinds 2, 8, 9, 10, 11, 12 and 17 in columns
    // 2 to 8.
    Put(board, 9, 1, 1, true)->locked = true;
    const int32_t kinds[] = {2, 8, 9, 10, 11, 12, 17};
    for (int32_t i = 0; i < 7; ++i)
        Put(board, kinds[i], 2 + i, 1, true);
    GrowPending(board); // they grow and wait to be announced, column by column
    std::vector<std::string> perFrame;
    for (int frame = 0; frame < 9; ++frame)
    {
        m_script.Clear();
        Frame(*game, 10);
        perFrame.push_back(m_script.Runs().empty() ? "-" : m_script.Runs().at(0));
        EXPECT_LE(m_script.Runs().size(), 1u);
    }
    // One handler per frame, in column order. The locked ball is announced by its lock, kind 2 by
    // nothing, and kinds 8 to 12 and 17 by kind, with 12 and 17 both running rc_appear; the ninth
    // frame has none left.
    EXPECT_EQ(perFrame,
              (std::vector<std::string>{"Eval locked_appear", "-", "Eval hameleon_appear",
                                        "Eval bomb_appear", "Eval bad_appear", "Eval freeze_appear",
                                        "Eval rc_appear", "Eval rc_appear", "-"}));
}

TEST_F(BoardFlow, FiguresArePublishedEveryFrameInPlay)
{
    // Cells are highlighted only once no more than two cells are left to clear.
    settings::Config::Get().Set("highlight_threshold", "2");
    // The first layer begins with three '2' cells and the rest '1'; the progress below counts one
    // of those three cleared.
    LoadLevels("<levelset name=\"S\"><level name=\"A\"><options><option name=\"line_length\" "
               "value=\"5\"/><option name=\"map\" value=\"!18;12;222" +
               std::string(213, '1') + ";" + std::string(216, '0') + ";" + std::string(216, '0') +
               "\"/></options></level></levelset>");
    AddPlayer("P", {{"last_score", 1000}});
    const core::ptr<Game> game = Make();
    BoardState& board = game->GetBoard();
    // 50 points in three moves, away from the cells to clear.
    Put(board, 2, 10, 10);
    // Two moves that score nothing, then a line of five on row 5 for 50 points, in three moves in
    // all.
    PlayMove(board, 10, 10, 11, 10);
    PlayMove(board, 11, 10, 10, 10);
    for (int32_t x = 0; x < 4; ++x)
        Put(board, 1, x, 5);
    Put(board, 1, 4, 6);
    PlayMove(board, 4, 6, 4, 5);
    // A stale value shows that the figures are written every frame, not only when they change.
    core::Context::Get().Set("vodad_score", std::string("stale"));
    Frame(*game, 10);
    EXPECT_EQ(ContextValue("vodad_score").AsString(), "1050");
    EXPECT_EQ(ContextValue("vodad_level_score").AsString(), "50");
    EXPECT_EQ(ContextValue("vodad_movecount").AsString(), "3");
    // The level name is published with a leading space.
    EXPECT_EQ(ContextValue("vodad_level").AsString(), " A");
    EXPECT_EQ(ContextValue("vodad_progress"), core::Value(0.0f)) << "nothing cleared yet";
    EXPECT_FALSE(board.Graphics().HighlightsCells()) << "three cells left over a threshold of two";
    for (int32_t y = 1; y < 5; ++y) // a line down the first column clears (0, 0)
        Put(board, 3, 0, y);
    Put(board, 3, 1, 1);
    // The kind-3 line down column 0 reaches (0, 0), one of the three cells, so progress becomes
    // 1/3 and the two cells left meet the threshold.
    PlayMove(board, 1, 1, 0, 0);
    core::Context::Get().Set("vodad_movecount", std::string("stale"));
    Frame(*game, 10);
    EXPECT_EQ(ContextValue("vodad_progress"), core::Value(1.0f / 3.0f)) << "one of three";
    EXPECT_EQ(ContextValue("vodad_movecount").AsString(), "4") << "written again";
    EXPECT_TRUE(board.Graphics().HighlightsCells());
    settings::Config::Get().Set("highlight_threshold", "0"); // two cells left over it now
    Frame(*game, 10);
    EXPECT_TRUE(board.Graphics().HighlightsCells()) << "never cleared here";

    LoadLevels("<levelset name=\"S\"><level/></levelset>"); // the default board: nothing to clear
    const core::ptr<Game> open = Make();
    Frame(*open, 10);
    EXPECT_EQ(ContextValue("vodad_progress"), core::Value(0.0f));
    EXPECT_EQ(open->GetBoard().GetPhase(), Phase::Idle) << "nothing to clear: never won";
}

// Two demos of one select and one move each.
class DemoFlow : public BoardFlow
{
protected:
    DemoFlow()
    {
        // Two demos listed with CRLF line ends. Each is recorded from a playing board with one
        // ball at (0, row) moved to (2, row) and saved under data/demos.
        m_dir.Write("data/demos/demo.list", "one.th\r\ntwo.th\r\n");
        for (const auto& [file, row] :
             {std::pair<const char*, int32_t>{"one.th", 0}, {"two.th", 5}})
        {
            auto recorded = MakePlayingBoard();
            std::string balls(216, '0');
            // Index row * 18 is cell (0, row) in the row-major layer of 18 by 12.
            balls[static_cast<size_t>(row * 18)] = '1';
            recorded->ParseBoardText("!18;12;" + std::string(216, '1') + ";" + balls + ";" +
                                     std::string(216, '0'));
            PlayMove(*recorded, 0, row, 2, row);
            recorded->SaveGameLog(std::string("data/demos/") + file);
            // The log's board text is the key Playing uses to name the demo.
            m_demos[recorded->GameLog().board_text] = std::string("data/demos/") + file;
        }
    }

    // The demo whose board the window plays, known by its board text; empty for none.
    std::string Playing(const Game& game) const
    {
        const auto found = m_demos.find(game.GetBoard().GameLog().board_text);
        return found == m_demos.end() ? std::string() : found->second;
    }

    std::map<std::string, std::string> m_demos;
};

TEST_F(DemoFlow, DemoStepsComeOnlyAfterMoreThanASecondAndWaitWhilePaused)
{
    const core::ptr<Game> game = Make("demo=\"true\"");
    // The first step, the select, comes in the first update. The move comes only once more than
    // 1000 ms have passed, and not while demo_paused is "true"; then it comes in the next frame.
    game->Update();
    EXPECT_EQ(game->GetBoard().GameLog().playback_index, 1u) << "the first step at once";
    Frame(*game, 1000);
    EXPECT_EQ(game->GetBoard().GameLog().playback_index, 1u);
    core::Context::Get().Set("demo_paused", std::string("true"));
    Frame(*game, 5000);
    EXPECT_EQ(game->GetBoard().GameLog().playback_index, 1u);
    core::Context::Get().Set("demo_paused", std::string("false"));
    Frame(*game, 1);
    EXPECT_EQ(game->GetBoard().GameLog().playback_index, 2u);
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Moving);
}

TEST_F(DemoFlow, NextDemoStarts1500MsAfterTheEndAndTheListWraps)
{
    const core::ptr<Game> game = Make("demo=\"true\"");
    std::vector<std::string> played = {Playing(*game)};
    // Frames of 50 ms for at most 10 s, until four demos have been seen in turn; after two the
    // list starts again from one.th.
    for (int frame = 0; frame < 200 && played.size() < 4; ++frame)
    {
        Frame(*game, 50);
        if (Playing(*game) != played.back())
            played.push_back(Playing(*game));
    }
    EXPECT_EQ(played, (std::vector<std::string>{"data/demos/one.th", "data/demos/two.th",
                                                "data/demos/one.th", "data/demos/two.th"}));
    // Demos publish no play time and write no score file.
    EXPECT_EQ(ContextValue("play_time").GetType(), core::Value::UNSET);
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "/userdata/Orlanda Vedor/S.sc"));
}

TEST_F(DemoFlow, DemoRotationWaitsFifteenHundredMilliseconds)
{
    const core::ptr<Game> game = Make("demo=\"true\"");
    game->Update();     // select
    Frame(*game, 1001); // move
    Frame(*game, 50);   // the move ends: the demo is over
    ASSERT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    // 1500 ms after the end, the first demo still shows; the next millisecond loads the second.
    Frame(*game, 1500);
    EXPECT_EQ(Playing(*game), "data/demos/one.th");
    Frame(*game, 1);
    EXPECT_EQ(Playing(*game), "data/demos/two.th");
}

TEST_F(BoardFlow, EmptyDemoListIdles)
{
    // A list holding one empty line names no demo, so the window loads nothing in 50 s of frames.
    m_dir.Write("data/demos/demo.list", "\r\n");
    const core::ptr<Game> game = Make("demo=\"true\"");
    EXPECT_TRUE(game->GetDemoNames().empty());
    for (int frame = 0; frame < 50; ++frame)
        Frame(*game, 1000);
    EXPECT_TRUE(game->GetBoard().GameLog().moves.empty()) << "no demo loaded";
    EXPECT_EQ(CountBalls(game->GetBoard()), 0);
}

TEST_F(BoardFlow, HandlersMayRestartTheLevelOrReleaseTheWindow)
{
    AddPlayer("P");
    core::ptr<Game> game = Make();
    // on_win calls the vodad_board_reset command. That restarts the level, so the window isn't
    // finished, the board is Idle and level_id reads 1.
    m_script.On("on_win", [] { core::FunctorRegistry::Get().Create("vodad_board_reset")->Call(); });
    Clear(*game);
    Frame(*game, 10);
    Frame(*game, 4001);
    EXPECT_FALSE(game->IsFinished()) << "restarted by its handler";
    EXPECT_EQ(game->GetBoard().GetPhase(), Phase::Idle);
    EXPECT_EQ(ContextValue("level_id"), core::Value(1));

    // This handler resets the test's pointer to the window from inside its Update, so window keeps
    // the raw pointer that Update is called through.
    m_script.On("bomb_appear", [&game] { game.Reset(); });
    Put(game->GetBoard(), 9, 3, 3, true);
    GrowPending(game->GetBoard());
    Game* window = game.Get();
    Advance(10);
    window->Update(); // its handler releases it
    EXPECT_FALSE(game);

    game = Make();
    m_script.On("on_lose", [&game] { game.Reset(); });
    // EndLevel(false) ends the level as lost, and on_lose runs, and resets the pointer, within the
    // 5000 ms frame.
    game->GetBoard().EndLevel(false);
    window = game.Get();
    Advance(5000);
    window->Update();
    EXPECT_FALSE(game);
}

} // namespace
