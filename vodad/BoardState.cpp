#include "vodad/BoardState.h"

#include "vesk/effects/AffineAnimation.h"
#include "vesk/game/Sprite.h"
#include "vesk/render/IVertexBuffer.h"

#include <algorithm>

namespace vodad
{
namespace
{
uint32_t Extent(int32_t size)
{
    return static_cast<uint32_t>(std::max(size, 0));
}
} // namespace

BoardState::BoardState(int32_t width, int32_t height)
    : balls(Extent(width), Extent(height)), cells(Extent(width), Extent(height)),
      pending(Extent(width), Extent(height)), marks(Extent(width), Extent(height)),
      cell_sprites(Extent(width), Extent(height))
{
    LoadGraphics();
}

BoardState::BoardState(int32_t size) : BoardState(size, size) {}

// Grids get arrays of their own (handles shared), everything else is copied or shared as is.
BoardState::BoardState(const BoardState& other) = default;

BoardState::~BoardState() = default;

std::unique_ptr<BoardState> BoardState::Clone() const
{
    std::unique_ptr<BoardState> copy(new BoardState(*this));
    copy->phase = Phase::Idle;
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            core::ptr<Ball>& ball = copy->balls.At(x, y);
            if (!ball)
                continue;
            ball = ball->Clone();
            if (!copy->pending.At(x, y))
                ball->PlayAmbient();
        }
    return copy;
}

math::Vec2 BoardState::CellCentre(int32_t x, int32_t y) const
{
    return {static_cast<float>(x) * cell_width + cell_width * 0.5f,
            static_cast<float>(y) * cell_height + cell_height * 0.5f};
}

} // namespace vodad
