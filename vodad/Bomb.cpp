#include "vodad/Bomb.h"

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
    return WithOwnSprite(std::unique_ptr<Ball>(new Bomb(*this)));
}

bool Bomb::Matches(const core::ptr<Ball>& /*other*/) const
{
    return false;
}

} // namespace vodad
