/*
 * Implements the freeze ball, which never scores or matches. On arrival it passes its cell and 1
 * to the board's Freeze.
 */
#include "vodad/Freeze.h"

#include "vodad/BoardState.h"

namespace vodad
{

Freeze::Freeze(const core::ptr<game::Sprite>& ballSprite, float cellWidth, float cellHeight,
               int32_t ballKind)
    : Ball(ballSprite, cellWidth, cellHeight, ballKind)
{
    scored = false;
}

std::unique_ptr<Ball> Freeze::Clone() const
{
    return CloneAs<Freeze>();
}

bool Freeze::OnArrive(BoardState& board)
{
    board.Freeze(x, y, 1);
    return true;
}

bool Freeze::Matches(const core::ptr<Ball>& /*other*/) const
{
    return false;
}

} // namespace vodad
