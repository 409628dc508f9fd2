/*
 * Constructs boards, makes their undo copies and stores cell size and ball placement; construction
 * sizes the grids and the graphics' highlight grid to the same width and height, so their
 * coordinates agree.
 */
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
    // A negative size becomes 0, giving an empty board rather than a wrapped huge extent:
    // Extent(-3) is 0.
    return static_cast<uint32_t>(std::max(size, 0));
}
} // namespace

BoardState::BoardState(int32_t width, int32_t height)
    : m_grids(Extent(width), Extent(height)), m_graphics(Extent(width), Extent(height))
{
    LoadEffects();
    m_graphics.Load();
}

BoardState::BoardState(int32_t size) : BoardState(size, size) {}

// Grids get arrays of their own (handles shared), everything else is copied or shared as is.
BoardState::BoardState(const BoardState& other) = default;

BoardState::~BoardState() = default;

std::unique_ptr<BoardState> BoardState::Clone() const
{
    std::unique_ptr<BoardState> copy(new BoardState(*this));
    // The copy starts idle, whatever phase the original was in.
    copy->m_move.phase = Phase::Idle;
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            core::ptr<Ball>& ball = copy->m_grids.balls.At(x, y);
            if (!ball)
                continue;
            // Each ball is cloned so that animating the live board leaves the undo board's balls
            // as they were; only grown balls return to their ambient look.
            ball = ball->Clone();
            if (!copy->m_grids.pending.At(x, y))
                ball->PlayAmbient();
        }
    return copy;
}

void BoardState::SetCellSize(float width, float height)
{
    m_cellWidth = width;
    m_cellHeight = height;
}

void BoardState::PlaceBall(int32_t x, int32_t y, const core::ptr<Ball>& ball, bool pending)
{
    m_grids.balls.At(x, y) = ball;
    m_grids.pending.At(x, y) = pending;
}

void BoardState::RebuildCellSprites()
{
    m_graphics.Rebuild(m_grids.cells, m_cellWidth, m_cellHeight);
}

math::Vec2 BoardState::CellCentre(int32_t x, int32_t y) const
{
    // For x = 2 on 40-unit cells this gives 80 + 20 = 100.
    return {static_cast<float>(x) * m_cellWidth + m_cellWidth * 0.5f,
            static_cast<float>(y) * m_cellHeight + m_cellHeight * 0.5f};
}

} // namespace vodad
