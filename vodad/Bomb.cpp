/*
 * Implements the bomb ball, which never matches or scores. A move arms it and starts its "fire"
 * fuse state. Its per-frame update then hands its cell to the board's Explode once that state has
 * finished.
 */
#include "vodad/Bomb.h"

#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

namespace vodad
{

Bomb::Bomb(const core::ptr<game::Sprite>& ballSprite, float cellWidth, float cellHeight,
           int32_t ballKind)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind)
{
    scored = false;
}

std::unique_ptr<Ball> Bomb::Clone() const
{
    return CloneAs<Bomb>();
}

void Bomb::Update(BoardState& board, uint32_t now)
{
    // A missing sprite counts as a burnt fuse, so an armed bomb with no sprite explodes on its
    // next update.
    if (armed && (!sprite || sprite->IsStateFinished()))
    {
        board.Explode(x, y); // removes this bomb: nothing of it is touched afterwards
        return;
    }
    Ball::Update(board, now);
}

bool Bomb::OnArrive(BoardState& owner)
{
    armed = true;
    owner.SetPhase(Phase::BombFired);
    owner.PlayEffectAt(x, y);
    SetSpriteState("fire");
    return true;
}

void Bomb::OnBlast(BoardState& owner)
{
    armed = true;
    owner.Explode(x, y);
}

bool Bomb::Matches(const core::ptr<Ball>& /*other*/) const
{
    return false;
}

} // namespace vodad
