/*
 * Tests how BoardState saves, loads and replays its move log. The log file holds a length-prefixed
 * board text, then 32-bit little-endian words: a record count followed by records of four words
 * each (record kind, ball kind, column, row). Helpers build such files byte by byte, and the
 * fixture's Demo loads one into a silent demo board whose DemoStep walks playback_index through
 * the records. Tests cover the exact byte layout, write failures reported once, damaged or
 * out-of-range input dropped without overrun, demo playback rules and game-over detection. They
 * also check that recorded games replayed through DemoStep end on the same board, pending cells,
 * counters and score.
 */
#include "tests/support/FilesInTheWay.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/Unprivileged.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/core/Notices.h"
#include "vesk/core/Random.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <gmock/gmock.h>

#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

using ::testing::Contains;
using ::testing::IsSupersetOf;

using Records = std::vector<vodad::MoveRecord>;

// Little-endian words.
std::string Words(const std::vector<int64_t>& words)
{
    // Each word keeps only its low 32 bits, least significant byte first; for example, -1 gives
    // four 0xFF bytes.
    std::string bytes;
    for (int64_t word : words)
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((static_cast<uint64_t>(word) >> shift) & 0xFF);
    return bytes;
}

// A log file: the text as a string, then the words (the count first).
std::string LogFile(const std::string& text, const std::vector<int64_t>& words)
{
    // The text's length comes first as one word, so LogFile("", {}) is four zero bytes with no
    // count after them.
    return Words({static_cast<int64_t>(text.size())}) + text + Words(words);
}

class MoveLog : public test::BoardFixture
{
public:
    // The log is loaded before demo mode is set; effects are silenced.
    std::unique_ptr<vodad::BoardState> Demo(const std::string& file)
    {
        auto board = MakeBoard();
        board->LoadGameLog(file);
        board->SetDemo(true);
        board->SetEffectsSilent(true);
        return board;
    }
    // Where a demo board draws its cursor: the last tile of its drawing.
    math::Vec2 CursorDrawnAt(const vodad::BoardState& board)
    {
        // Calls are cleared so that Last("DrawTile") is the final tile of this one Draw.
        m_render.ClearCalls();
        board.Draw();
        const math::Rect& drawn = m_render.Last("DrawTile").rect;
        return {drawn.left, drawn.top};
    }
};

TEST_F(MoveLog, EmptyLogIsEightZeroBytes)
{
    auto board = MakeBoard();
    board->SaveGameLog("last_game.th");
    // A zero text length followed by a zero record count.
    EXPECT_EQ(m_dir.Read("last_game.th"), std::string(8, '\0'));
}

TEST_F(MoveLog, RecordsAreWrittenKindBallKindColumnRow)
{
    auto board = MakeBoard();
    std::vector<std::string> oneCell(12, std::string(18, '-'));
    oneCell[4][3] = '.';
    Shape(*board, oneCell);
    // The text replaces the board but keeps the one free cell that Shape left.
    board->ParseBoardText("ab"); // keeps the cells
    test::SetRule(*board, &vodad::RuleSettings::initial_balls, 0);
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 1);
    test::ScriptedRandom random({200}); // kind 5 of five; the one free cell takes no draw
    board->NewGame();
    board->SaveGameLog("last_game.th");
    // One record: kind 2 (new ball), ball kind 5, column 3, row 4, matching the cell that oneCell
    // marks.
    EXPECT_EQ(m_dir.Read("last_game.th"), LogFile("ab", {1, 2, 5, 3, 4}));
    m_log.Clear();
    // Both an empty name and a missing folder fail; each logs a warning naming its path, so the
    // empty name leaves two spaces.
    board->SaveGameLog("");
    board->SaveGameLog("no/such/folder/log.th");
    EXPECT_THAT(m_log.Lines(),
                IsSupersetOf({
                    "Warning:  could not be saved; the old file is kept",
                    "Warning: no/such/folder/log.th could not be saved; the old file is kept",
                }));
}

// What a player may find in place of the last game: neither waited on nor saved over, and said
// once a run however many moves would save it.
TEST_F(MoveLog, AFileThatCannotBeReadIsLeftAloneAndToldOnce)
{
    // Each case is saved three times as an unprivileged player, yet only one notice is shown and
    // one warning logged; afterwards the files in the way must be untouched.
    chmod(m_dir.Path().c_str(), 0777);
    const test::FilesInTheWay inTheWay(m_dir, ".th");
    std::vector<std::string> shown;
    core::Notices::Get().SetShow([&](const std::string& text) { shown.push_back(text); });
    auto board = MakeBoard();
    board->ParseBoardText("ab");
    for (const test::FilesInTheWay::Case& c : inTheWay.Cases())
    {
        SCOPED_TRACE(c.name);
        shown.clear();
        m_log.Clear();
        {
            test::Unprivileged player;
            for (int move = 0; move < 3; ++move)
                board->SaveGameLog(c.name);
        }
        const std::string said = test::FilesInTheWay::Notice(c.name, c.reason);
        EXPECT_EQ(shown, std::vector<std::string>{said});
        EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"Warning: " + said});
    }
    inTheWay.ExpectUntouched();
}

TEST_F(MoveLog, SavedLogLoadsBack)
{
    auto board = MakeBoard(7);
    test::SetRule(*board, &vodad::RuleSettings::initial_balls, 1);
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 0);
    board->ParseBoardText("!3;1;111;120;100");
    // 300 picks kind 7 of seven, and 0 picks the first free cell, (0, 1).
    test::ScriptedRandom random({300, 0}); // kind 7 of seven on the first free cell, (0, 1)
    board->NewGame();
    PlayMove(*board, 1, 0, 17, 11); // to the last cell of the grid
    // In memory a record reads kind, column, row, ball kind: the new ball, the select of (1, 0)
    // and the move to (17, 11).
    ASSERT_EQ(board->GameLog().moves, (Records{{2, 0, 1, 7}, {0, 1, 0, 0}, {1, 17, 11, 0}}));
    board->SaveGameLog("game.th");
    auto loaded = MakeBoard();
    loaded->SetDemo(true);
    loaded->LoadGameLog("game.th");
    loaded->DemoStep();
    ASSERT_GT(loaded->GameLog().playback_index, 0u);
    // Loading again resets playback_index to 0 and rebuilds the board from the stored text.
    loaded->LoadGameLog("game.th");
    EXPECT_EQ(loaded->GameLog().board_text, "!3;1;111;120;100");
    EXPECT_EQ(loaded->GameLog().moves, board->GameLog().moves);
    EXPECT_EQ(loaded->GameLog().playback_index, 0u);
    ASSERT_TRUE(loaded->BallAt(0, 0));
    EXPECT_TRUE(loaded->BallAt(0, 0)->locked);
    EXPECT_EQ(loaded->BallAt(1, 0)->kind, 2);
}

TEST_F(MoveLog, UnknownKindWordsAreDroppedOneWordAtATime)
{
    m_dir.Write("demo.th", LogFile("", {3, 7, 2, 5, 1, 1, 0, 0, 2, 2}));
    auto board = MakeBoard();
    board->LoadGameLog("demo.th");
    // The 7 is dropped; the next word (2) starts a new-ball record of kind 5 at (1, 1); the
    // third record is cut short by the end of the file.
    EXPECT_EQ(board->GameLog().moves, (Records{{2, 1, 1, 5}, {0, 2, 2, 0}}));
}

// Records: ball kind 1 at (0, 0) is kept; ball kinds 18 and 0 are dropped; a select at column -1
// and a move to column 18 are off the board; the move to (17, 11) is kept.
TEST_F(MoveLog, RecordsOffTheBoardOrOfUnknownKindsAreDropped)
{
    m_dir.Write("demo.th", LogFile("", {6, 2, 1,  0, 0, 2, 18, 0, 0, 2, 0,  0, 0,
                                        0, 0, -1, 5, 1, 0, 18, 3, 1, 0, 17, 11}));
    auto board = MakeBoard();
    board->LoadGameLog("demo.th");
    EXPECT_EQ(board->GameLog().moves, (Records{{2, 0, 0, 1}, {1, 17, 11, 0}}));
}

struct Damage
{
    const char* why;
    std::string bytes;
    size_t records;
    const char* text;
    const char* warning;
};

TEST_F(MoveLog, DamagedFilesAreReadWithoutOverrun)
{
    // Bad text lengths keep the board text already there and read no records. After a good text,
    // only whole records are kept, so a count of 3 with one whole record keeps 1.
    const Damage cases[] = {
        {"empty file", "", 0, "kept", "no board kept"},
        {"half a length", "\x05\x00", 0, "kept", "no board kept"},
        {"length past the end", Words({1000}) + "abc", 0, "kept", "no board kept"},
        {"negative length", Words({-1}) + "abc", 0, "kept", "no board kept"},
        {"huge length", Words({0x7FFFFFFF}), 0, "kept", "no board kept"},
        {"no count", LogFile("", {}), 0, "", "whole moves kept: 0"},
        {"huge count", LogFile("", {0x7FFFFFFF, 0, 1, 1}), 0, "", "whole moves kept: 0"},
        {"count past the records", LogFile("", {3, 2, 1, 0, 0, 0, 1}), 1, "",
         "whole moves kept: 1"},
        {"record cut short", LogFile("", {1, 2, 1, 0}), 0, "", "whole moves kept: 0"},
    };
    for (const Damage& c : cases)
    {
        m_dir.Write("damaged.th", c.bytes);
        auto board = MakeBoard();
        board->ParseBoardText("kept");
        // NewGame fills moves first, so an empty result shows the load replaced them.
        board->NewGame(); // records the damaged log replaces
        ASSERT_FALSE(board->GameLog().moves.empty());
        m_log.Clear();
        ASSERT_NO_THROW(board->LoadGameLog("damaged.th")) << c.why;
        EXPECT_EQ(board->GameLog().moves.size(), c.records) << c.why;
        EXPECT_EQ(board->GameLog().board_text, c.text) << c.why;
        EXPECT_THAT(m_log.Lines(),
                    Contains(std::string("Warning: damaged.th is damaged; ") + c.warning))
            << c.why;
    }
    auto board = MakeBoard();
    board->NewGame();
    ASSERT_FALSE(board->GameLog().moves.empty());
    m_log.Clear();
    // A missing file also clears the moves, with its own warning.
    board->LoadGameLog("missing.th");
    EXPECT_TRUE(board->GameLog().moves.empty());
    EXPECT_THAT(m_log.Lines(), Contains("Warning: no move log missing.th"));
}

TEST_F(MoveLog, FirstStepPlacesTheBallsGrowsThemAndSelects)
{
    // Five new balls of kinds 1 to 5 along row 0, a select of (2, 0), a move to (6, 0), and a last
    // select of (9, 9).
    m_dir.Write("demo.th", LogFile("", {8, 2, 1, 0, 0, 2, 2, 1, 0, 2, 3, 2, 0, 2, 4, 3, 0,
                                        2, 5, 4, 0, 0, 0, 2, 0, 1, 0, 6, 0, 0, 0, 9, 9}));
    auto board = Demo("demo.th");
    // The first step places all five balls grown, then applies the select, so playback_index is 6.
    board->DemoStep();
    for (int32_t x = 0; x < 5; ++x)
    {
        ASSERT_TRUE(board->BallAt(x, 0));
        EXPECT_EQ(board->BallAt(x, 0)->kind, x + 1);
        EXPECT_FALSE(board->IsPending(x, 0));
    }
    EXPECT_FALSE(board->GameLog().demo_first_select);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Selected);
    EXPECT_EQ(board->CurrentMove().selected.x, 2);
    EXPECT_EQ(CursorDrawnAt(*board).x, 25.0f);
    EXPECT_EQ(CursorDrawnAt(*board).y, 5.0f);
    EXPECT_EQ(board->GameLog().playback_index, 6u);
    EXPECT_TRUE(board->AppearedBalls().empty());
    EXPECT_FALSE(board->IsGameOver());

    // The move record starts the ball moving. Only the final select is left, so the game already
    // counts as over.
    board->DemoStep();
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Moving);
    EXPECT_EQ(CursorDrawnAt(*board).x, 65.0f);
    EXPECT_TRUE(board->IsGameOver()); // at the last record
    board->DemoStep();
    EXPECT_EQ(board->GameLog().playback_index, 7u); // waits while the ball moves
}

TEST_F(MoveLog, RefusedSelectsAreRetriedAndStrayMovesConsumed)
{
    // Records: a move to (4, 4), a select of (3, 3), and a new kind-1 ball at (3, 3).
    m_dir.Write("demo.th", LogFile("", {3, 1, 0, 4, 4, 0, 0, 3, 3, 2, 1, 3, 3}));
    auto board = Demo("demo.th");
    board->DemoStep(); // a move record while idle is used up
    EXPECT_EQ(board->GameLog().playback_index, 1u);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    board->DemoStep(); // no ball at (3, 3) yet: retried
    EXPECT_EQ(board->GameLog().playback_index, 1u);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Idle);
    Put(*board, 1, 3, 3);
    board->DemoStep();
    EXPECT_EQ(board->GameLog().playback_index, 2u);
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Selected);
}

TEST_F(MoveLog, NewBallsOnHolesTakenCellsOrTheSelectedBallArePassedOver)
{
    // Kind-3 balls at (1, 0), which is a hole, and at (2, 0), which is taken; then a select of (0,
    // 0); then kind-3 balls at (0, 0), the selected cell, and at (3, 0), the only one placed, as
    // pending.
    m_dir.Write("demo.th",
                LogFile("", {5, 2, 3, 1, 0, 2, 3, 2, 0, 0, 0, 0, 0, 2, 3, 0, 0, 2, 3, 3, 0}));
    auto board = Demo("demo.th");
    Shape(*board, {".-"});
    Put(*board, 1, 0, 0);
    Put(*board, 2, 2, 0);
    board->DemoStep(); // the hole and the taken cell, then the select
    EXPECT_EQ(board->GetPhase(), vodad::Phase::Selected);
    board->DemoStep(); // the selected ball, then a free cell
    EXPECT_EQ(board->GameLog().playback_index, 5u);
    EXPECT_FALSE(board->BallAt(1, 0));
    EXPECT_EQ(board->BallAt(2, 0)->kind, 2);
    EXPECT_EQ(board->BallAt(0, 0)->kind, 1);
    EXPECT_FALSE(board->IsPending(0, 0));
    ASSERT_TRUE(board->BallAt(3, 0));
    EXPECT_EQ(board->BallAt(3, 0)->kind, 3);
    EXPECT_TRUE(board->IsPending(3, 0));
}

TEST_F(MoveLog, GameOverWhenEveryExistingCellHoldsAGrownBall)
{
    auto board = MakeBoard();
    // With an empty log, IsGameOver falls through to checking the board.
    board->SetDemo(true); // an empty log falls through to the board test
    const std::vector<std::string> holes(12, std::string(18, '-'));
    std::vector<std::string> twoCells = holes;
    twoCells[0].replace(0, 2, "..");
    Shape(*board, twoCells);
    EXPECT_FALSE(board->IsGameOver());
    Put(*board, 1, 0, 0);
    // The trailing true leaves this ball pending, so the board is not yet over.
    Put(*board, 1, 1, 0, true);
    EXPECT_FALSE(board->IsGameOver());
    board->PlaceBall(1, 0, board->BallAt(1, 0)); // grown
    EXPECT_TRUE(board->IsGameOver());
    Shape(*board, holes);
    EXPECT_TRUE(board->IsGameOver()); // no cell at all
}

// Plays a move that scores when there is one, else the first move in scan order; neither passes
// through nor ends on a pending cell.
bool PlayOneMove(vodad::BoardState& board)
{
    // A usable path has at least two cells and no pending cell after its start.
    const auto clean = [&board](const std::vector<vodad::CellPos>& path)
    {
        if (path.size() < 2)
            return false;
        for (size_t i = 1; i < path.size(); ++i)
            if (board.IsPending(path[i].x, path[i].y))
                return false;
        return true;
    };
    vodad::Suggestion move = board.FindSuggestion();
    if (move.score == 0 || !clean(board.FindPath(move.from_x, move.from_y, move.to_x, move.to_y)))
    {
        move = vodad::Suggestion::None();
        // i encodes from * 216 + to, with cell index x + 18 * y; setting move.from_x to 0 or more
        // ends the scan at the first usable pair.
        for (int32_t i = 0; i < 18 * 12 * 18 * 12 && move.from_x < 0; ++i)
        {
            const int32_t from = i / (18 * 12);
            const int32_t to = i % (18 * 12);
            const auto& ball = board.BallAt(from % 18, from / 18);
            if (ball && !board.IsPending(from % 18, from / 18) && !board.BallAt(to % 18, to / 18) &&
                !board.IsPending(to % 18, to / 18) &&
                clean(board.FindPath(from % 18, from / 18, to % 18, to / 18)))
                move = {from % 18, from / 18, to % 18, to / 18, 0};
        }
    }
    // Returns false when no move exists or when the select or move is refused. EndMove finishes
    // the move at once so the next can begin without frames.
    if (move.from_x < 0 || !board.SelectBall(move.from_x, move.from_y) ||
        !board.MoveSelected(move.to_x, move.to_y))
        return false;
    board.EndMove();
    return true;
}

// A board for a recorded game: four kinds, lines of four, every cell there.
std::unique_ptr<vodad::BoardState> RecordingBoard(test::BoardFixture& fixture)
{
    auto board = fixture.MakeBoard(4);
    board->SetInPlay(true);
    test::SetRule(*board, &vodad::RuleSettings::line_length, 4);
    test::SetRule(*board, &vodad::RuleSettings::initial_balls, 5);
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 3);
    // The first layer has 216 characters, one for each cell of the 18 by 12 grid, followed by two
    // empty layers.
    board->ParseBoardText("!18;12;" + std::string(216, '2') + ";;");
    return board;
}

// Plays the log to its end as the board window does, and checks the board and score are the
// recorded game's.
void ExpectReplayEndsAs(test::BoardFixture& fixture, const vodad::BoardState& game,
                        const std::string& log)
{
    // Only line_length is set here; the ball placements come from the log's new-ball records.
    auto replay = fixture.MakeBoard(4);
    replay->SetInPlay(true);
    test::SetRule(*replay, &vodad::RuleSettings::line_length, 4);
    replay->LoadGameLog(log);
    replay->SetDemo(true);
    replay->NewGame();
    // Each moving ball is ended at once. The 1000-step cap stops a replay that never reaches the
    // end of the log.
    for (int steps = 0;
         steps < 1000 && replay->GameLog().playback_index < replay->GameLog().moves.size(); ++steps)
    {
        replay->DemoStep();
        if (replay->GetPhase() == vodad::Phase::Moving)
            replay->EndMove();
    }
    EXPECT_EQ(replay->GameLog().playback_index, replay->GameLog().moves.size());
    EXPECT_EQ(replay->Counters().level_score, game.Counters().level_score);
    for (int32_t x = 0; x < 18; ++x)
        for (int32_t y = 0; y < 12; ++y)
        {
            const auto& expected = game.BallAt(x, y);
            const auto& actual = replay->BallAt(x, y);
            ASSERT_EQ(static_cast<bool>(actual), static_cast<bool>(expected)) << x << "," << y;
            if (expected)
            {
                EXPECT_EQ(actual->kind, expected->kind) << x << "," << y;
            }
            EXPECT_EQ(replay->IsPending(x, y), game.IsPending(x, y)) << x << "," << y;
            // Cell counters must match too, not only balls and pending marks.
            EXPECT_EQ(replay->CellAt(x, y).counter, game.CellAt(x, y).counter);
        }
}

TEST_F(MoveLog, RecordedGameReplaysToTheSameBoard)
{
    // The fixed seed makes the board's draws, and so the scripted game, the same on every run.
    core::Random::Get().Seed(2024);
    auto game = RecordingBoard(*this);
    game->NewGame();
    int played = 0;
    while (played < 25 && !game->IsGameOver() && PlayOneMove(*game))
        ++played;
    ASSERT_GT(game->Counters().level_score, 0) << "the scripted game should score";
    game->SaveGameLog("game.th");
    ExpectReplayEndsAs(*this, *game, "game.th");
}

// Random moves, many of them onto pending balls, which then find another cell at random.
TEST_F(MoveLog, RandomGamesReplayToTheSameBoardAndScore)
{
    // Each seed drives both the board's Random and the player's mt19937. "to" includes pending
    // cells, so many moves land on pending balls, which must then be placed elsewhere the same way
    // in the replay.
    for (const uint32_t seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u, 55u, 89u})
    {
        SCOPED_TRACE(seed);
        core::Random::Get().Seed(seed);
        std::mt19937 player(seed);
        auto game = RecordingBoard(*this);
        game->NewGame();
        for (int move = 0; move < 60 && !game->IsGameOver(); ++move)
        {
            std::vector<vodad::CellPos> from;
            std::vector<vodad::CellPos> to;
            for (int32_t x = 0; x < 18; ++x)
                for (int32_t y = 0; y < 12; ++y)
                    (game->BallAt(x, y) && !game->IsPending(x, y) ? from : to).push_back({x, y});
            bool moved = false;
            // Up to 50 random pairs are tried; if none is accepted, the game stops there and is
            // saved as it stands.
            for (int tries = 0; tries < 50 && !moved && !from.empty() && !to.empty(); ++tries)
            {
                const vodad::CellPos a = from[player() % from.size()];
                const vodad::CellPos b = to[player() % to.size()];
                moved = game->SelectBall(a.x, a.y) && game->MoveSelected(b.x, b.y);
            }
            if (!moved)
                break;
            game->EndMove();
        }
        game->SaveGameLog("game.th");
        ExpectReplayEndsAs(*this, *game, "game.th");
    }
}

} // namespace
