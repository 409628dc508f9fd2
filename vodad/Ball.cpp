/*
 * The default behaviour of board pieces. A ball keeps its cell, visibility and sprite, and passes
 * updates, drawing and animation states on to the sprite when it has one. It does nothing on
 * arrival or blast.
 */
#include "vodad/Ball.h"

#include "vesk/game/Sprite.h"
#include "vodad/CellPos.h"

namespace vodad
{

Ball::Ball(const core::ptr<game::Sprite>& ballSprite, float cellWidth, float cellHeight,
           int32_t ballKind)
    : kind(ballKind), sprite(ballSprite), cell_width(cellWidth), cell_height(cellHeight)
{
}

Ball::~Ball() = default;

std::unique_ptr<Ball> Ball::Clone() const
{
    return CloneAs<Ball>();
}

std::unique_ptr<Ball> Ball::WithOwnSprite(std::unique_ptr<Ball> copy) const
{
    // After the copy constructor the copy shares the original's sprite. Replacing it with a clone
    // lets both animate apart, and a missing sprite stays missing.
    copy->sprite = sprite ? core::ptr<game::Sprite>(sprite->Clone()) : core::ptr<game::Sprite>();
    return copy;
}

void Ball::Update(BoardState& /*board*/, uint32_t now)
{
    if (sprite)
        sprite->UpdateAt(now);
}

void Ball::Draw()
{
    if (visible && sprite)
        sprite->Draw();
}

bool Ball::OnArrive(BoardState& /*board*/)
{
    return false;
}

void Ball::OnBlast(BoardState& /*board*/) {}

bool Ball::Matches(const core::ptr<Ball>& other) const
{
    return other && other->kind == kind;
}

void Ball::SetPosition(const CellPos& cell)
{
    MoveTo(cell.x, cell.y);
}

void Ball::MoveTo(int32_t column, int32_t row)
{
    visible = true;
    x = column;
    y = row;
    if (sprite)
        sprite->SetPosition(static_cast<float>(column) * cell_width,
                            static_cast<float>(row) * cell_height);
}

void Ball::PlayCreate()
{
    SetSpriteState("create");
}

void Ball::PlayNext()
{
    SetSpriteState("next");
}

void Ball::PlayAmbient()
{
    SetSpriteState("ambient");
}

void Ball::PlaySelected()
{
    SetSpriteState("selected");
}

void Ball::SetSpriteState(const char* name)
{
    if (sprite)
        sprite->SetState(name);
}

bool BallsMatch(const core::ptr<Ball>& a, const core::ptr<Ball>& b)
{
    if (!a || !b)
        return false;
    // Asked both ways, so a kind that overrides Matches decides the pair whether it is passed
    // first or second.
    return a->Matches(b) || b->Matches(a);
}

} // namespace vodad
