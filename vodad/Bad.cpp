/*
 * A ball kind whose Matches always answers false, so through BallsMatch it pairs only with balls
 * whose own Matches accepts it.
 */
#include "vodad/Bad.h"

namespace vodad
{

Bad::Bad(const core::ptr<game::Sprite>& ballSprite, float cellWidth, float cellHeight,
         int32_t ballKind)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind)
{
}

std::unique_ptr<Ball> Bad::Clone() const
{
    return CloneAs<Bad>();
}

bool Bad::Matches(const core::ptr<Ball>& /*other*/) const
{
    return false;
}

} // namespace vodad
