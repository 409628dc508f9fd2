/*
 * Derives views of the board and applies the line rules. Spots and Kinds copy the ball grids into
 * plain boards for the path, spawn and removal helpers. SelectBall sets the Selected phase that
 * moving requires. LineScore, MarkLine and MarkSquare decide which neighbours match an anchor
 * ball. Pending balls never anchor a line or square, never extend one, and cannot be selected.
 */
#include "vodad/BoardState.h"
#include "vodad/LineRules.h"
#include "vodad/RemovalRules.h"
#include "vodad/SpawnRules.h"

namespace vodad
{
namespace
{
// The four axes, each a direction and its opposite.
constexpr int32_t kAxes[4][4] = {{-1, -1, 1, 1}, {1, -1, -1, 1}, {0, -1, 0, 1}, {-1, 0, 1, 0}};
} // namespace

uint8_t BoardState::GetCellState(int32_t x, int32_t y) const
{
    // Holes and cells holding a grown ball give 0; empty cells and cells whose ball is still
    // pending give 1.
    if (!m_grids.cells.At(x, y).exists)
        return 0;
    if (!m_grids.balls.At(x, y))
        return 1;
    return m_grids.pending.At(x, y) ? 1 : 0;
}

std::vector<CellPos> BoardState::GetFreeCells() const
{
    return vodad::FreeCells(Spots());
}

game::Board<vodad::Spot> BoardState::Spots() const
{
    game::Board<vodad::Spot> spots(m_grids.balls.width, m_grids.balls.height);
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            vodad::Spot& spot = spots.At(x, y);
            // A hole outranks everything, then pending outranks the ball's presence, so a pending
            // ball shows as Pending, never Grown.
            if (!m_grids.cells.At(x, y).exists)
                spot = vodad::Spot::Hole;
            else if (m_grids.pending.At(x, y))
                spot = vodad::Spot::Pending;
            else
                spot = m_grids.balls.At(x, y) ? vodad::Spot::Grown : vodad::Spot::Empty;
        }
    return spots;
}

game::Board<int32_t> BoardState::Kinds() const
{
    game::Board<int32_t> kinds(m_grids.balls.width, m_grids.balls.height);
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
            if (const core::ptr<Ball>& ball = m_grids.balls.At(x, y))
                kinds.At(x, y) = ball->kind;
    return kinds;
}

bool BoardState::SelectBall(int32_t x, int32_t y)
{
    const core::ptr<Ball> ball = m_grids.balls.At(x, y);
    // These refusals return before anything changes, keeping the phase and any earlier selection.
    if (!ball || m_grids.pending.At(x, y) || ball->locked)
        return false;
    m_suggestion.shown = false;
    if (!m_grids.cells.At(x, y).exists)
        return false;
    // The earlier ball goes back to its ambient look only while it is on the board and not
    // pending.
    if (m_grids.balls.Contains(m_move.selected.x, m_move.selected.y) &&
        !m_grids.pending.At(m_move.selected.x, m_move.selected.y))
        if (const core::ptr<Ball>& previous =
                m_grids.balls.At(m_move.selected.x, m_move.selected.y))
            previous->PlayAmbient();
    m_move.selected.x = x;
    m_move.selected.y = y;
    m_move.phase = Phase::Selected;
    ball->PlaySelected();
    PlayEffectOnCell("move_start", x, y);
    return true;
}

bool BoardState::HasNoFreeBall() const
{
    return !vodad::HasGrownBall(Spots());
}

float BoardState::GetClearedShare() const
{
    // A zero total gives 0 instead of dividing by zero.
    if (m_grids.cell_total == 0)
        return 0.0f;
    int32_t cleared = 0;
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
            if (m_grids.cells.At(x, y).counter == 1)
                ++cleared;
    // For example, 12 cells at counter 1 out of a total of 48 gives 0.25.
    return static_cast<float>(cleared) / static_cast<float>(m_grids.cell_total);
}

uint32_t BoardState::CountCellsToClear() const
{
    uint32_t count = 0;
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
            if (m_grids.cells.At(x, y).counter >= 2)
                ++count;
    return count;
}

void BoardState::ClearBalls()
{
    m_grids.balls.Fill({});
    m_grids.marks.Fill(false);
    m_move.phase = Phase::Idle;
    m_grids.pending.Fill(false);
    m_factory.turn = 0;
    m_factory.cell_width = m_cellWidth;
    m_factory.cell_height = m_cellHeight;
    m_counters.level_score = 0;
    m_counters.move_count = 0;
    m_counters.cascade = 1;
}

void BoardState::SetBallKind(int32_t kind, const core::ptr<game::Sprite>& sprite, uint32_t weight,
                             uint32_t delay)
{
    m_factory.SetKind(static_cast<uint32_t>(kind), sprite, weight, delay);
}

uint32_t BoardState::RunLength(const core::ptr<Ball>& ball, int32_t x, int32_t y, int32_t dx,
                               int32_t dy) const
{
    uint32_t run = 0;
    // The walk starts at the neighbour of (x, y) and stops at the edge, at the ball's own cell, at
    // a pending ball or at the first mismatch. The cell (x, y) itself is not counted.
    for (int32_t cx = x + dx, cy = y + dy; m_grids.balls.Contains(cx, cy); cx += dx, cy += dy)
    {
        // The ball's own cell ends the run because, for a suggestion, the ball still stands on its
        // start cell and must not count toward its own line.
        if ((cx == ball->x && cy == ball->y) || m_grids.pending.At(cx, cy) ||
            !BallsMatch(m_grids.balls.At(cx, cy), ball))
            break;
        ++run;
    }
    return run;
}

uint32_t BoardState::LineScore(const core::ptr<Ball>& ball, int32_t x, int32_t y) const
{
    // Wildcards score 0, and FindSuggestion skips every target scoring 0.
    if (ball->IsWildcard())
        return 0;
    // The moved ball fills the target, so with line length 5 the two runs on an axis must add up
    // to at least 4. Each axis reaching that adds its sum to the score.
    const auto needed = static_cast<uint32_t>(m_rules.line_length - 1);
    uint32_t score = 0;
    for (const auto& axis : kAxes)
    {
        const uint32_t sum =
            RunLength(ball, x, y, axis[0], axis[1]) + RunLength(ball, x, y, axis[2], axis[3]);
        if (sum >= needed)
            score += sum;
    }
    return score;
}

void BoardState::MarkLine(int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    // A pending ball never anchors a line, and the predicate below stops one from extending a
    // line.
    if (m_grids.pending.At(x, y))
        return;
    const core::ptr<Ball>& anchor = m_grids.balls.At(x, y);
    // A wildcard never anchors a line.
    if (!anchor || !m_grids.cells.At(x, y).exists || anchor->IsWildcard())
        return;
    vodad::MarkLine(m_grids.marks, x, y, dx, dy, static_cast<uint32_t>(m_rules.line_length),
                    [&](int32_t cx, int32_t cy) {
                        return !m_grids.pending.At(cx, cy) &&
                               BallsMatch(m_grids.balls.At(cx, cy), anchor);
                    });
}

void BoardState::MarkSquare(int32_t x, int32_t y)
{
    const core::ptr<Ball>& anchor = m_grids.balls.At(x, y);
    if (m_grids.pending.At(x, y) || !anchor || !m_grids.cells.At(x, y).exists)
        return;
    vodad::MarkSquare(m_grids.marks, x, y,
                      [&](int32_t cx, int32_t cy) {
                          return !m_grids.pending.At(cx, cy) &&
                                 BallsMatch(m_grids.balls.At(cx, cy), anchor);
                      });
}

} // namespace vodad
