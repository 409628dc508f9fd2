#include "vesk/core/Clock.h"
#include "vodad/BoardState.h"

#include <algorithm>

namespace vodad
{

void BoardState::RemoveColor(int32_t x, int32_t y, int32_t color)
{
    m_move.phase = Phase::ColorRemoval;
    m_grids.marks.At(x, y) = true;
    m_move.colors_to_remove.push_back(color);
    RemoveMarked();
    m_move.color_removal_start = core::Clock::Get().Now(); // every remover restarts the delay
}

int32_t BoardState::Freeze(int32_t x, int32_t y, int32_t turns)
{
    m_grids.marks.At(x, y) = true;
    m_counters.freeze_turns += turns;
    return RemoveMarked();
}

// Marks the square around (x, y) and removes it; bombs caught in it explode at once, colour
// removers queue their colour. Every cell is marked before its ball is asked, so chains end.
void BoardState::Explode(int32_t x, int32_t y)
{
    const bool outermost = m_move.explosion_chain == 0;
    ++m_move.explosion_chain;
    for (int32_t cx = std::max(x - 1, 0); cx <= std::min(x + 1, Width() - 1); ++cx)
        for (int32_t cy = std::max(y - 1, 0); cy <= std::min(y + 1, Height() - 1); ++cy)
        {
            // Held here: its blast may remove it.
            const core::ptr<Ball> ball = m_grids.balls.At(cx, cy);
            if (!ball || m_grids.marks.At(cx, cy) || m_grids.pending.At(cx, cy))
                continue;
            m_grids.marks.At(cx, cy) = true;
            if (cx != x || cy != y)
                ball->OnBlast(*this);
        }
    if (outermost)
        PlayEffectOnCell(m_move.explosion_chain == 1 ? "explosion" : "explosion_big", x, y);
    RemoveMarked();
    m_move.explosion_chain = 0;
    if (m_move.phase == Phase::BombFired)
        m_move.phase = Phase::Idle;
}

void BoardState::MarkEveryBall()
{
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
            if (m_grids.balls.At(x, y))
                m_grids.marks.At(x, y) = true;
}

// Removes every ball without scoring: a first pass unlocks the locked ones, a second takes them.
void BoardState::ClearOnWin()
{
    MarkEveryBall();
    m_counters.freeze_turns = 0;
    m_inPlay = false;
    RemoveMarked();
    MarkEveryBall();
    RemoveMarked();
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            if (m_grids.cells.At(x, y).exists)
                PlayEffectOnCell("cell_remove", x, y);
    m_graphics.StartEndAnimation(core::Clock::Get().Now());
}

} // namespace vodad
