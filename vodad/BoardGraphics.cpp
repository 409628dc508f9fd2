/*
 * Draws a lines board from the state it is handed: Load fills the pictures, Rebuild turns the cell
 * grid into one textured mesh plus a highlight sprite for each cell still to clear, Update
 * advances those highlights, and Draw renders a frame. Draw reads the board only through
 * BoardState's accessors, though it repositions the shared suggestion and travelling sprites.
 * Rebuild relies on Load having run: without the cell texture its coordinates fall back to a scale
 * of 1, and without the highlight template no cell gets a highlight. A piece left empty is skipped
 * wherever it is used.
 */
#include "vodad/BoardGraphics.h"

#include "vesk/core/Clock.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Transform.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/Loader.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vesk/render/WorldMatrixScope.h"
#include "vodad/BoardState.h"

#include <memory>
#include <utility>

namespace vodad
{
namespace
{
// The demo cursor's picture, in board units.
constexpr float kCursorWidth = 33.0f;
constexpr float kCursorHeight = 38.0f;
// The lock overlay reaches over the cell's edges; the ice overlay sits inside them.
constexpr float kLockGrowth = 2.0f;
// Negative, so CellRect shrinks the ice rectangle by 5 units on each side: a 40 by 40 cell gets a
// 30 by 30 overlay.
constexpr float kIceInset = -5.0f;

// The part of the cell picture that shows a clear counter: cleared (and holes' 0), 2, or 3 and
// above.
math::Vec2 CounterQuadrant(int32_t counter)
{
    // Counters of 1 or less share the top-left quadrant, 2 takes the top-right and every higher
    // count the bottom-left, so counter 5 looks like counter 3. The offsets are unscaled;
    // WriteCellMesh multiplies them by the texture's scale.
    if (counter <= 1)
        return {0.0f, 0.0f};
    return counter == 2 ? math::Vec2{0.5f, 0.0f} : math::Vec2{0.0f, 0.5f};
}
} // namespace

BoardGraphics::BoardGraphics(uint32_t width, uint32_t height) : m_cellHighlights(width, height) {}

void BoardGraphics::Load()
{
    // Reloading also hides the highlights until HighlightCells is called again.
    m_highlightCells = false;
    m_pictures.cell_tile =
        render::Tile(render::TextureCache::Get().Get("data/gfx/backgrounds/grid_blocks.png"),
                     math::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    m_pictures.end_animation = core::make_ptr<effects::AffineAnimation>(
        io::Loader::Get().Open("data/effects/end/default.xml"));
    m_pictures.suggest_start = core::make_ptr<game::Sprite>("data/sprites/start_suggest.xml");
    m_pictures.suggest_end = core::make_ptr<game::Sprite>("data/sprites/end_suggest.xml");
    m_pictures.highlight = core::make_ptr<game::Sprite>("data/sprites/highlight.xml");
    m_pictures.ice_tile = render::Tile::Shared("data/gfx/balls/ice_lock.png");
    m_pictures.selection_tile = render::Tile::Shared("data/gfx/backgrounds/selected_marker.png");
    m_pictures.cursor_tile =
        render::Tile(render::TextureCache::Get().Get("data/gfx/mouse/cursor1.png"));
}

const core::ptr<game::Sprite>& BoardGraphics::CellHighlight(int32_t x, int32_t y) const
{
    return m_cellHighlights.At(x, y);
}

void BoardGraphics::RestartSuggestionRings()
{
    // Neither ring is restarted alone, matching DrawSuggestion, which draws both or neither.
    if (!m_pictures.suggest_start || !m_pictures.suggest_end)
        return;
    m_pictures.suggest_start->SetState("def");
    m_pictures.suggest_end->SetState("def");
}

void BoardGraphics::Rebuild(const game::Board<BoardCell>& cells, float cellWidth, float cellHeight)
{
    if (!m_pictures.cell_mesh)
    {
        // Counting first sizes the buffer exactly, at six vertices (two triangles) per existing
        // cell; a board with no existing cell gets no buffer and so no mesh.
        int existing = 0;
        for (int32_t x = 0; x < static_cast<int32_t>(cells.width); ++x)
            for (int32_t y = 0; y < static_cast<int32_t>(cells.height); ++y)
                existing += cells.At(x, y).exists ? 1 : 0;
        // The null renderer makes no buffer: then there is no mesh to write.
        std::unique_ptr<render::IVertexBuffer> mesh;
        if (existing > 0)
            mesh = render::Render::Get().GetImplementation().CreateVertexBuffer(6 * existing);
        // A failed creation leaves cell_mesh empty, so the next Rebuild tries again.
        if (mesh)
        {
            mesh->SetCount(6 * existing);
            m_pictures.cell_mesh = std::move(mesh);
        }
    }
    // Later rebuilds reuse the mesh made here and only rewrite its vertices from the current
    // counters, in the same cell order.
    if (m_pictures.cell_mesh)
        WriteCellMesh(cells, cellWidth, cellHeight);
    // Highlights are updated even without a mesh, so the null renderer still tracks which cells
    // remain.
    UpdateCellHighlights(cells, cellWidth, cellHeight);
}

// Six vertices per existing cell, rows top down, each cell showing its counter's look.
void BoardGraphics::WriteCellMesh(const game::Board<BoardCell>& cells, float cellWidth,
                                  float cellHeight)
{
    // Without a texture the coordinates use a scale of 1 on each axis.
    render::ITexture* texture = m_pictures.cell_tile.GetTexture();
    const float scaleU = texture ? texture->GetScaleU() : 1.0f;
    const float scaleV = texture ? texture->GetScaleV() : 1.0f;
    const math::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Lock and Unlock bracket the writes; index runs over the vertices of all existing cells
    // together, up to the count set in Rebuild.
    m_pictures.cell_mesh->Lock();
    int index = 0;
    // Rows outer and columns inner, unlike the counting loop in Rebuild, which only needs the
    // total.
    for (int32_t y = 0; y < static_cast<int32_t>(cells.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(cells.width); ++x)
        {
            const BoardCell& cell = cells.At(x, y);
            if (!cell.exists)
                continue;
            // For example, cell (2, 1) with counter 3 on 40 by 40 cells spans 80 to 120 across and
            // 40 to 80 down, and takes quadrant (0, 0.5): u from 0 to 0.5 and v from 0.5 to 1,
            // each times the texture's scale.
            const float left = static_cast<float>(x) * cellWidth;
            const float top = static_cast<float>(y) * cellHeight;
            const float right = left + cellWidth;
            const float bottom = top + cellHeight;
            const math::Vec2 q = CounterQuadrant(cell.counter);
            const float u0 = q.x * scaleU, u1 = (q.x + 0.5f) * scaleU;
            const float v0 = q.y * scaleV, v1 = (q.y + 0.5f) * scaleV;
            // Two triangles share the top-left to bottom-right diagonal: top-left, top-right,
            // bottom-right, then bottom-right, bottom-left, top-left. Every vertex is white, so
            // the texture shows unchanged.
            const std::pair<math::Vec3, math::Vec2> corners[6] = {
                {{left, top, 0.0f}, {u0, v0}},     {{right, top, 0.0f}, {u1, v0}},
                {{right, bottom, 0.0f}, {u1, v1}}, {{right, bottom, 0.0f}, {u1, v1}},
                {{left, bottom, 0.0f}, {u0, v1}},  {{left, top, 0.0f}, {u0, v0}}};
            for (const auto& [position, uv] : corners)
                m_pictures.cell_mesh->SetVertex(index++, position, uv, white);
        }
    m_pictures.cell_mesh->Unlock();
}

void BoardGraphics::UpdateCellHighlights(const game::Board<BoardCell>& cells, float cellWidth,
                                         float cellHeight)
{
    for (int32_t y = 0; y < static_cast<int32_t>(cells.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(cells.width); ++x)
        {
            const BoardCell& cell = cells.At(x, y);
            if (!cell.exists)
                continue;
            core::ptr<game::Sprite>& highlight = m_cellHighlights.At(x, y);
            // A cell counted down to 1 or 0 loses its highlight; a cell still to clear keeps the
            // sprite it already has, so its animation is not restarted on each rebuild.
            if (cell.counter <= 1)
                highlight.Reset();
            else if (!highlight && m_pictures.highlight)
            {
                highlight = m_pictures.highlight->Clone();
                // Placed at the cell's top-left corner in board units, the same origin the mesh
                // uses.
                highlight->SetPosition(static_cast<float>(x) * cellWidth,
                                       static_cast<float>(y) * cellHeight);
            }
        }
}

void BoardGraphics::Update(uint32_t now)
{
    // Until HighlightCells is called the highlight animations stand still; DrawCell hides them
    // under the same flag.
    if (!m_highlightCells)
        return;
    for (int32_t y = 0; y < static_cast<int32_t>(m_cellHighlights.height); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(m_cellHighlights.width); ++x)
            if (const core::ptr<game::Sprite>& highlight = m_cellHighlights.At(x, y))
                highlight->UpdateAt(now);
}

void BoardGraphics::Draw(const BoardState& board, const TravellingBall& travelling) const
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    const uint32_t now = core::Clock::Get().Now();
    if (board.IsInPlay())
    {
        // In play the whole grid is one draw call; out of play the mesh is not drawn at all.
        if (m_pictures.cell_mesh)
            renderer.DrawVertexBuffer(m_pictures.cell_mesh.Get(),
                                      m_pictures.cell_tile.GetTexture());
    }
    else
    {
        // Once out of play the board turns and scales about its centre, without its grid.
        effects::Transform transform;
        // Elapsed time is now minus the start: started at 1000 and drawn at 1250, the animation is
        // evaluated 250 ms in. Without an end animation the transform is left as constructed.
        if (m_pictures.end_animation)
            m_pictures.end_animation->Evaluate(now - m_endAnimationStart, transform);
        // The centre is half the board's extent, so 9 columns of 40 units put it at x = 180; the
        // animation is applied about that point rather than the board's corner.
        const float centreX = static_cast<float>(board.Width()) * board.CellWidth() * 0.5f;
        const float centreY = static_cast<float>(board.Height()) * board.CellHeight() * 0.5f;
        // Paired with the pop after the effects, so the cells, suggestion and effects turn
        // together while the cursor and travelling ball stay upright.
        renderer.PushWorldMatrix();
        render::MultiplyWorldMatrixAbout(renderer, {centreX, centreY}, transform.GetMatrix());
    }
    // Cells go row by row, so a later row's overlays lie over an earlier row's.
    for (int32_t y = 0; y < board.Height(); ++y)
        for (int32_t x = 0; x < board.Width(); ++x)
            DrawCell(board, renderer, x, y);
    DrawSuggestion(board);
    board.Effects().Draw();
    if (!board.IsInPlay())
        renderer.PopWorldMatrix();
    // The cursor's rectangle starts at the point last given to PointCursorAt and has the picture's
    // size.
    if (board.GameLog().demo)
        renderer.DrawTile(math::Rect(m_cursor.x, m_cursor.y, m_cursor.x + kCursorWidth,
                                     m_cursor.y + kCursorHeight),
                          m_pictures.cursor_tile);
    if (travelling.sprite)
    {
        // The sprite is reached through its handle, so it can be positioned here despite const;
        // its place is set on each draw from the ball's current position.
        travelling.sprite->SetPosition(travelling.position.x, travelling.position.y);
        travelling.sprite->Draw();
    }
}

void BoardGraphics::DrawCell(const BoardState& board, render::IRender& renderer, int32_t x,
                             int32_t y) const
{
    // The highlight goes first, under the selection marker and the ball.
    if (m_highlightCells)
        if (const core::ptr<game::Sprite>& highlight = m_cellHighlights.At(x, y))
            highlight->Draw();
    const bool selectedCell = board.CurrentMove().selected == CellPos{x, y};
    const Phase phase = board.GetPhase();
    // The marker shows only while a ball is selected and not yet moving.
    if (phase == Phase::Selected && selectedCell && m_pictures.selection_tile)
        renderer.DrawTile(CellRect(board, x, y, 0.0f), *m_pictures.selection_tile);
    // The moving ball is drawn along its path instead.
    if (phase == Phase::Moving && selectedCell)
        return;
    // A cell without a ball stops here, so lock and ice overlays appear only over balls.
    const core::ptr<Ball>& ball = board.BallAt(x, y);
    if (!ball)
        return;
    ball->Draw();
    // The lock grows by 2 units on each side: cell (1, 0) on 40 by 40 cells gives the rectangle
    // from (38, -2) to (82, 42).
    if (ball->locked && m_pictures.lock_tile)
        renderer.DrawTile(CellRect(board, x, y, kLockGrowth), *m_pictures.lock_tile);
    // Ice covers only pending balls, and only while freeze turns remain.
    if (board.Counters().freeze_turns != 0 && board.IsPending(x, y) && m_pictures.ice_tile)
        renderer.DrawTile(CellRect(board, x, y, kIceInset), *m_pictures.ice_tile);
}

void BoardGraphics::DrawSuggestion(const BoardState& board) const
{
    const Suggestion& suggestion = board.GetSuggestion();
    // A score of 0 or less stands for no suggestion, so nothing is drawn even while the suggestion
    // is marked shown.
    if (!board.IsSuggestionShown() || suggestion.score <= 0 || !m_pictures.suggest_start ||
        !m_pictures.suggest_end)
        return;
    const float w = board.CellWidth();
    const float h = board.CellHeight();
    // Both rings sit at their cells' top-left corners; the shared sprites are repositioned on
    // every draw.
    m_pictures.suggest_start->SetPosition(static_cast<float>(suggestion.from_x) * w,
                                          static_cast<float>(suggestion.from_y) * h);
    m_pictures.suggest_end->SetPosition(static_cast<float>(suggestion.to_x) * w,
                                        static_cast<float>(suggestion.to_y) * h);
    m_pictures.suggest_start->Draw();
    m_pictures.suggest_end->Draw();
}

// The cell's rectangle in board units, grown by the amount on every side (shrunk when negative).
math::Rect BoardGraphics::CellRect(const BoardState& board, int32_t x, int32_t y, float grow)
{
    // Negative growth shrinks the rectangle: -5 on a 40 by 40 cell at (0, 0) gives (5, 5) to (35,
    // 35).
    const float left = static_cast<float>(x) * board.CellWidth();
    const float top = static_cast<float>(y) * board.CellHeight();
    return {left - grow, top - grow, left + board.CellWidth() + grow,
            top + board.CellHeight() + grow};
}

} // namespace vodad
