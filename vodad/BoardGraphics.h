#pragma once

#include "vesk/core/ptr.h"
#include "vesk/game/Board.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/Tile.h"
#include "vodad/BoardCell.h"
#include "vodad/BoardPictures.h"
#include "vodad/TravellingBall.h"

#include <cstdint>

namespace game
{
class Sprite;
}

namespace render
{
class IRender;
}

namespace vodad
{

class BoardState;

// What a board draws with and how: the grid of cells as one mesh, the highlights of the cells
// still to clear, the selection, lock and ice overlays, the suggestion's rings, the end
// animation and the demo cursor. Copied with its board for undo: pictures, sprites and the mesh
// stay shared.
class BoardGraphics
{
public:
    BoardGraphics(uint32_t width, uint32_t height);

    // Loads the pictures, sprites and end animation; a missing file leaves its piece empty.
    void Load();
    // Makes the cell mesh on the first call that has cells and a renderer that makes buffers,
    // writes it with each cell's counter, and gives each cell still to clear a highlight.
    void Rebuild(const game::Board<BoardCell>& cells, float cellWidth, float cellHeight);
    // Moves the highlights' animations on to the frame-clock time now (ms); the board's update
    // calls it.
    void Update(uint32_t now);
    // Draws the board for the frame: grid, highlights, selection, balls with their overlays,
    // suggestion and effects, turned by the end animation once the board is no longer in play,
    // then the demo cursor and the travelling ball. Changes nothing of the board.
    void Draw(const BoardState& board, const TravellingBall& travelling) const;

    // Shows the highlights of the cells still to clear from now on.
    void HighlightCells() { m_highlightCells = true; }
    bool HighlightsCells() const { return m_highlightCells; }
    // The rings of a new suggestion start their animation again.
    void RestartSuggestionRings();
    // The end animation counts from now (ms).
    void StartEndAnimation(uint32_t now) { m_endAnimationStart = now; }
    uint32_t EndAnimationStart() const { return m_endAnimationStart; }
    void PointCursorAt(const math::Vec2& point) { m_cursor = point; }
    void SetLockTile(const core::ptr<render::Tile>& tile) { m_pictures.lock_tile = tile; }

    // What it draws with.
    const BoardPictures& Pictures() const { return m_pictures; }
    // The highlight of the cell; empty for a cell with nothing left to clear.
    const core::ptr<game::Sprite>& CellHighlight(int32_t x, int32_t y) const;

private:
    void WriteCellMesh(const game::Board<BoardCell>& cells, float cellWidth, float cellHeight);
    void UpdateCellHighlights(const game::Board<BoardCell>& cells, float cellWidth,
                              float cellHeight);
    void DrawCell(const BoardState& board, render::IRender& renderer, int32_t x, int32_t y) const;
    void DrawSuggestion(const BoardState& board) const;
    static math::Rect CellRect(const BoardState& board, int32_t x, int32_t y, float grow);

    BoardPictures m_pictures;
    game::Board<core::ptr<game::Sprite>> m_cellHighlights;
    bool m_highlightCells = false;
    uint32_t m_endAnimationStart = 0;
    math::Vec2 m_cursor;
};

} // namespace vodad
