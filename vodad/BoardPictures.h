#pragma once

#include "vesk/core/ptr.h"
#include "vesk/render/Tile.h"

namespace effects
{
class AffineAnimation;
}

namespace game
{
class Sprite;
}

namespace render
{
class IVertexBuffer;
} // namespace render

namespace vodad
{

// What a board draws with, as its graphics loaded or made them; a missing file leaves its piece
// empty. Shared with the undo copy.
struct BoardPictures
{
    render::Tile cell_tile;                     // the cell picture, a quadrant a counter
    core::ptr<render::IVertexBuffer> cell_mesh; // every existing cell, made on the first rebuild
    core::ptr<game::Sprite> highlight;          // cloned for each cell still to clear
    core::ptr<render::Tile> lock_tile;
    core::ptr<render::Tile> ice_tile;
    core::ptr<render::Tile> selection_tile;
    core::ptr<game::Sprite> suggest_start;
    core::ptr<game::Sprite> suggest_end;
    core::ptr<effects::AffineAnimation> end_animation;
    render::Tile cursor_tile; // the demo cursor
};

} // namespace vodad
