#include "vesk/core/Clock.h"
#include "vodad/BoardState.h"

#include <algorithm>

namespace vodad
{

void BoardState::RemoveColor(int32_t x, int32_t y, int32_t color)
{
    phase = Phase::ColorRemoval;
    marks.At(x, y) = true;
    colors_to_remove.push_back(color);
    RemoveMarked();
    color_removal_start = core::Clock::Get().Now(); // every remover restarts the delay
}

int32_t BoardState::Freeze(int32_t x, int32_t y, int32_t turns)
{
    marks.At(x, y) = true;
    freeze_turns += turns;
    return RemoveMarked();
}

// Marks the square around (x, y) and removes it; bombs caught in it explode at once, colour
// removers queue their colour. Every cell is marked before its ball is asked, so chains end.
void BoardState::Explode(int32_t x, int32_t y)
{
    const bool outermost = explosion_chain == 0;
    ++explosion_chain;
    for (int32_t cx = std::max(x - 1, 0); cx <= std::min(x + 1, Width() - 1); ++cx)
        for (int32_t cy = std::max(y - 1, 0); cy <= std::min(y + 1, Height() - 1); ++cy)
        {
            // Held here: its blast may remove it.
            const core::ptr<Ball> ball = balls.At(cx, cy);
            if (!ball || marks.At(cx, cy) || pending.At(cx, cy))
                continue;
            marks.At(cx, cy) = true;
            if (cx != x || cy != y)
                ball->OnBlast(*this);
        }
    if (outermost)
        PlayEffectOnCell(explosion_chain == 1 ? "explosion" : "explosion_big", x, y);
    RemoveMarked();
    explosion_chain = 0;
    if (phase == Phase::BombFired)
        phase = Phase::Idle;
}

void BoardState::MarkEveryBall()
{
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
            if (balls.At(x, y))
                marks.At(x, y) = true;
}

// Removes every ball without scoring: a first pass unlocks the locked ones, a second takes them.
void BoardState::ClearOnWin()
{
    MarkEveryBall();
    freeze_turns = 0;
    board_shown = false;
    RemoveMarked();
    MarkEveryBall();
    RemoveMarked();
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            if (cells.At(x, y).exists)
                PlayEffectOnCell("cell_remove", x, y);
    end_animation_start = core::Clock::Get().Now();
}

} // namespace vodad
