/*
 * Places new balls on free cells and brings them into play. SpawnBalls draws a kind, picks a
 * random free cell, marks it pending and logs a NewBall record. UpdateBallStates then plays the
 * create state of each pending ball and, outside demo playback, queues a clone in m_appearedBalls,
 * which TakeNextBall drains from the front.
 */
#include "vesk/core/Random.h"
#include "vodad/BoardState.h"
#include "vodad/SpawnRules.h"

#include <algorithm>

namespace vodad
{

void BoardState::SpawnBalls(uint32_t count)
{
    if (m_log.demo)
        return; // playback places its balls from the log
    for (uint32_t i = 0; i < count; ++i)
    {
        // Free cells are recomputed on each pass because the previous ball has taken one. A full
        // board ends the spawn early, so fewer than count balls may appear.
        const std::vector<CellPos> free = GetFreeCells();
        if (free.empty())
            return;
        const core::ptr<Ball> ball = m_factory.CreateRandom(); // the kind is drawn first
        if (!ball)
            return;
        ball->PlayNext();
        const CellPos cell = vodad::PickCell(free, [] { return core::Random::Get().Rand(); });
        m_grids.balls.At(cell.x, cell.y) = ball;
        ball->SetPosition(cell);
        m_grids.pending.At(cell.x, cell.y) = true;
        m_log.moves.push_back({MoveRecord::NewBall, cell.x, cell.y, ball->kind});
    }
}

void BoardState::UpdateBallStates()
{
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            const core::ptr<Ball>& ball = m_grids.balls.At(x, y);
            if (!m_grids.pending.At(x, y) || !ball)
                continue;
            ball->PlayCreate();
            m_grids.pending.At(x, y) = false;
            if (!m_log.demo)
                m_appearedBalls.push_back(ball->Clone());
        }
}

void BoardState::NewGame()
{
    m_factory.turn = 0;
    m_factory.cell_width = m_cellWidth;
    m_factory.cell_height = m_cellHeight;
    // Negative rule values clamp to zero. Settling before the second spawn leaves the initial
    // balls in play and the turn's balls pending: initial_balls 5 and balls_per_turn 3 give 5
    // settled balls and 3 pending ones.
    SpawnBalls(static_cast<uint32_t>(std::max(m_rules.initial_balls, 0)));
    UpdateBallStates();
    SpawnBalls(static_cast<uint32_t>(std::max(m_rules.balls_per_turn, 0)));
    RebuildCellSprites();
    m_counters.level_score = 0;
    m_counters.move_count = 0;
    m_counters.cascade = 1;
    m_move.explosion_chain = 0;
    m_counters.freeze_turns = 0;
    m_suggestion.shown = false;
}

core::ptr<Ball> BoardState::TakeNextBall()
{
    // An empty queue yields a null pointer.
    if (m_appearedBalls.empty())
        return {};
    core::ptr<Ball> ball = m_appearedBalls.front();
    m_appearedBalls.pop_front();
    return ball;
}

} // namespace vodad
