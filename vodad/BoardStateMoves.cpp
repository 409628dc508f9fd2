/*
 * Turns a selection into a move and searches for a move worth suggesting. MoveSelected works only
 * in the Selected phase: it asks the path finder for a route over the current spots and, if one
 * exists, stores target and path and switches to Moving. FindSuggestion tries every movable ball
 * against every free or pending cell, keeping a move only when LineScore is nonzero and a path
 * exists.
 */
#include "vesk/core/Clock.h"
#include "vodad/BoardState.h"
#include "vodad/PathFinder.h"

namespace vodad
{
namespace
{
// The suggestion stops with what it has once this much system time has passed (ms).
constexpr uint32_t kSuggestionBudget = 20;
} // namespace

std::vector<CellPos> BoardState::FindPath(int32_t from_x, int32_t from_y, int32_t to_x,
                                          int32_t to_y) const
{
    return vodad::FindPath(Spots(), {from_x, from_y}, {to_x, to_y});
}

bool BoardState::HasPath(int32_t x, int32_t y) const
{
    // This is false outside the Selected phase, so the selected coordinates are read only while
    // they name a chosen ball.
    return m_move.phase == Phase::Selected &&
           !FindPath(m_move.selected.x, m_move.selected.y, x, y).empty();
}

bool BoardState::MoveSelected(int32_t x, int32_t y)
{
    if (m_move.phase != Phase::Selected)
        return false;
    std::vector<CellPos> found = FindPath(m_move.selected.x, m_move.selected.y, x, y);
    // An empty path means the cell is unreachable. The phase stays Selected and the move is not
    // counted, so another target can still be chosen.
    if (found.empty())
    {
        PlayEffectOnCell("move_wrong", x, y);
        return false;
    }
    m_move.target.x = x;
    m_move.target.y = y;
    m_move.path = std::move(found);
    // The move is counted when the path is accepted, not when the ball arrives.
    ++m_counters.move_count;
    m_move.phase = Phase::Moving;
    PlayEffectOnCell("move_setdest", x, y);
    return true;
}

// The last scoring, reachable move in row order, or the last found when the budget runs out; the
// budget is checked after every path search, found or not.
Suggestion BoardState::FindSuggestion() const
{
    Suggestion result = Suggestion::None();
    const game::Board<vodad::Spot> spots = Spots();
    vodad::PathFinder finder(spots);
    const uint32_t start = core::Clock::SystemTime();
    for (int32_t sy = 0; sy < Height(); ++sy)
        for (int32_t sx = 0; sx < Width(); ++sx)
        {
            const core::ptr<Ball>& ball = m_grids.balls.At(sx, sy);
            // Only kinds from FirstColor to Hameleon are tried. Pending and locked balls are
            // skipped because SelectBall refuses them.
            if (!ball || ball->kind < BallKind::FirstColor || ball->kind > BallKind::Hameleon ||
                m_grids.pending.At(sx, sy) || ball->locked)
                continue;
            for (int32_t ty = 0; ty < Height(); ++ty)
                for (int32_t tx = 0; tx < Width(); ++tx)
                {
                    // Pending cells stay targets, since a move may land on one. Only cells holding
                    // a grown ball are skipped.
                    if (m_grids.balls.At(tx, ty) && !m_grids.pending.At(tx, ty))
                        continue;
                    // The score check runs before the path search, so a search is paid only for
                    // cells that would complete a line.
                    const uint32_t score = LineScore(ball, tx, ty);
                    if (score == 0)
                        continue;
                    if (!finder.Find({sx, sy}, {tx, ty}).empty())
                        result = {sx, sy, tx, ty, static_cast<int32_t>(score)};
                    // Unsigned subtraction still gives the elapsed time if SystemTime wraps
                    // between the two reads.
                    if (core::Clock::SystemTime() - start > kSuggestionBudget)
                        return result;
                }
        }
    return result;
}

void BoardState::UpdateSuggestion()
{
    m_suggestion.move = FindSuggestion();
    m_suggestion.shown = true;
    m_graphics.RestartSuggestionRings();
}

void BoardState::ShowSuggestion(const Suggestion& suggestion)
{
    m_suggestion.move = suggestion;
    m_suggestion.shown = true;
}

} // namespace vodad
