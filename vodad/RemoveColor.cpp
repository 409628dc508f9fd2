/*
 * A ball that hands its own cell and colour to the board's RemoveColor, both on arrival and when a
 * blast reaches it.
 */
#include "vodad/RemoveColor.h"

#include "vodad/BoardState.h"

namespace vodad
{

RemoveColor::RemoveColor(const core::ptr<game::Sprite>& ballSprite, float cellWidth,
                         float cellHeight, int32_t ballKind, int32_t removedColor)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind), color(removedColor)
{
    // Clears the scored flag inherited from Ball.
    scored = false;
}

std::unique_ptr<Ball> RemoveColor::Clone() const
{
    return CloneAs<RemoveColor>();
}

bool RemoveColor::OnArrive(BoardState& board)
{
    board.RemoveColor(x, y, color);
    return true;
}

void RemoveColor::OnBlast(BoardState& board)
{
    // The same request as on arrival, so a blast and an arrival end the same way.
    board.RemoveColor(x, y, color);
}

bool RemoveColor::Matches(const core::ptr<Ball>& /*other*/) const
{
    // No other ball counts as its match.
    return false;
}

} // namespace vodad
