/*
 * Implements the joker ball: built like any other ball, copied through CloneAs, and matching any
 * ball.
 */
#include "vodad/Hameleon.h"

namespace vodad
{

Hameleon::Hameleon(const core::ptr<game::Sprite>& ballSprite, float cellWidth, float cellHeight,
                   int32_t ballKind)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind)
{
}

std::unique_ptr<Ball> Hameleon::Clone() const
{
    return CloneAs<Hameleon>();
}

bool Hameleon::Matches(const core::ptr<Ball>& /*other*/) const
{
    // The other ball is never read, so even a null pointer matches.
    return true;
}

} // namespace vodad
