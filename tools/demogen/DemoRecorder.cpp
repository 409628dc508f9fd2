/*
 * Drives a BoardState through one scripted game on a clock of its own. The constructor points the
 * clock at g_now, seeds the random source, weighs the ball kinds, parses the level and starts a
 * new game. Play then alternates ChooseMove and MakeMove until the move limit, game over, or the
 * moment no move is left. MakeMove moves g_now on by 400 for each move, and Settle adds 50 a tick
 * while a bomb or a colour removal runs. The destructor frees the board before it clears the time
 * source.
 */
#include "tools/demogen/DemoRecorder.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Random.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/File.h"
#include "vodad/BoardState.h"

namespace demogen
{
namespace
{

// The recorder's own time: every step of the game moves it on, so a run never waits.
uint32_t g_now = 100000;

// The longest run along any of the four axes (horizontal, vertical and both diagonals), adding
// what RunLength finds on each side of (x, y).
uint32_t CountLines(const vodad::BoardState& board, const core::ptr<vodad::Ball>& ball, int32_t x,
                    int32_t y)
{
    const int32_t axes[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    uint32_t best = 0;
    for (const auto& axis : axes)
    {
        const uint32_t run = board.RunLength(ball, x, y, axis[0], axis[1]) +
                             board.RunLength(ball, x, y, -axis[0], -axis[1]);
        best = std::max(best, run);
    }
    return best;
}

} // namespace

DemoRecorder::DemoRecorder(const Setup& setup) : m_setup(setup)
{
    // The time source is installed before the first Update, so the frame clock starts from g_now.
    core::Clock::SetTimeSource([] { return g_now; });
    core::Clock::Get().Update();
    core::Random::Get().Seed(setup.seed);
    m_board = std::make_unique<vodad::BoardState>(18, 12);
    m_board->SetCellSize(40.0f, 40.0f);
    m_board->SetInPlay(true);
    for (int32_t kind = vodad::BallKind::FirstColor; kind <= vodad::BallKind::LastKind; ++kind)
    {
        // A kind whose number is at most setup.colors weighs 50; every other kind weighs 0 and is
        // never drawn.
        uint32_t weight = static_cast<uint32_t>(kind) <= setup.colors ? 50u : 0u;
        // The joker and the bomb take the special weight whatever their number, so a weight of 0
        // keeps them out of the game.
        if (kind == vodad::BallKind::Hameleon || kind == vodad::BallKind::Bomb)
            weight = setup.special;
        m_board->SetBallKind(kind, core::make_ptr<game::Sprite>(), weight, 0u);
    }
    m_board->ParseBoardText(setup.board_text);
    m_board->NewGame();
}

DemoRecorder::~DemoRecorder()
{
    // The board goes first, so it is freed while the recorder's time source is still set.
    m_board.reset();
    core::Clock::SetTimeSource({});
}

uint32_t DemoRecorder::Play()
{
    uint32_t moves = 0;
    Move move{};
    while (moves < m_setup.max_moves && !m_board->IsGameOver() && ChooseMove(move))
    {
        MakeMove(move);
        ++moves;
    }
    return moves;
}

bool DemoRecorder::Save(const std::string& fileName) const
{
    m_board->SaveGameLog(fileName);
    // Success is judged by whether the written file can then be opened for reading.
    return io::File(fileName, io::File::MODE_READ).IsOpen();
}

// Every grown, unlocked ball to every reachable empty cell, valued by the longest line of its
// kind it would stand in; the board's suggestion first when it completes a line.
bool DemoRecorder::ChooseMove(Move& move) const
{
    const vodad::BoardState& board = *m_board;
    const vodad::Suggestion hint = board.FindSuggestion();
    if (hint.score > 0)
    {
        move = {hint.from_x, hint.from_y, hint.to_x, hint.to_y, 1000};
        return true;
    }
    std::vector<Move> best;
    uint32_t bestValue = 0;
    for (int32_t fy = 0; fy < board.Height(); ++fy)
        for (int32_t fx = 0; fx < board.Width(); ++fx)
        {
            const core::ptr<vodad::Ball>& ball = board.BallAt(fx, fy);
            // Pending balls and locked balls are never moved.
            if (!ball || board.IsPending(fx, fy) || ball->locked)
                continue;
            for (int32_t ty = 0; ty < board.Height(); ++ty)
                for (int32_t tx = 0; tx < board.Width(); ++tx)
                {
                    if (!board.CellAt(tx, ty).exists || board.BallAt(tx, ty))
                        continue;
                    const uint32_t value = CountLines(board, ball, tx, ty) + 1;
                    // The cheap value test runs first; a path is searched only for a move that
                    // ties or beats the best so far, and ties accumulate in best.
                    if (value < bestValue || board.FindPath(fx, fy, tx, ty).empty())
                        continue;
                    if (value > bestValue)
                        best.clear();
                    bestValue = value;
                    best.push_back({fx, fy, tx, ty, value});
                }
        }
    if (best.empty())
        return false;
    const int last = static_cast<int>(best.size()) - 1;
    // The tie is broken by the seeded random source, so the same seed replays the same game.
    move = best[static_cast<size_t>(core::Random::Get().RandomInt(0, last))];
    return true;
}

void DemoRecorder::MakeMove(const Move& move)
{
    // A failed selection or move leaves both the clock and the board as they were.
    if (!m_board->SelectBall(move.from_x, move.from_y) ||
        !m_board->MoveSelected(move.to_x, move.to_y))
        return;
    g_now += 400;
    core::Clock::Get().Update();
    m_board->EndMove();
    Settle();
}

void DemoRecorder::Settle()
{
    // The loop stops after 200 ticks at most, that is 10000 of clock time, even if the phase never
    // ends.
    for (int i = 0; i < 200 && (m_board->GetPhase() == vodad::Phase::BombFired ||
                                m_board->GetPhase() == vodad::Phase::ColorRemoval);
         ++i)
    {
        g_now += 50;
        core::Clock::Get().Update();
        m_board->Update();
    }
}

} // namespace demogen
