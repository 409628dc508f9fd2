#include "vodad/RemoveColor.h"

namespace vodad
{

RemoveColor::RemoveColor(const core::ptr<game::Sprite>& ballSprite, float cellWidth,
                         float cellHeight, int32_t ballKind, int32_t removedColor)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind), color(removedColor)
{
    scored = false;
}

std::unique_ptr<Ball> RemoveColor::Clone() const
{
    return WithOwnSprite(std::unique_ptr<Ball>(new RemoveColor(*this)));
}

bool RemoveColor::Matches(const core::ptr<Ball>& /*other*/) const
{
    return false;
}

} // namespace vodad
