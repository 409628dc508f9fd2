/*
 * Loads the board's graphics and builds the cell layer. LoadGraphics fetches tiles, sprites and
 * the end animation, fills the shared effect table and resets the counters and demo flags.
 * RebuildCellSprites creates the cell vertex buffer once, sized to the cells existing at that
 * moment, then rewrites it and the highlight sprites. It must therefore run after the cell layout
 * is set. Effects are templates looked up by name, cloned for each play and offset by the board
 * origin.
 */
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/Loader.h"
#include "vesk/math/Color.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vodad/BoardState.h"

#include <memory>
#include <utility>

namespace vodad
{
namespace
{

using EffectTable = std::vector<std::pair<std::string, core::ptr<effects::Effect>>>;

// The named templates shared by every board, in loading order; empty until the first load.
EffectTable& Table()
{
    static EffectTable table;
    return table;
}

std::vector<std::string> TableNames()
{
    std::vector<std::string> names = {"10", "20", "30", "40", "50", "remove", "remove_big"};
    for (int i = 1; i <= 5; ++i)
        names.push_back("remove_cascade" + std::to_string(i));
    for (int i = 0; i <= 6; ++i)
        names.push_back("remove_ball" + std::to_string(i));
    for (const char* name : {"remove_hameleon", "remove_bomb", "remove_bad", "remove_freeze"})
        names.emplace_back(name);
    for (int i = 0; i <= 5; ++i)
        names.push_back("remove_rc" + std::to_string(i));
    for (const char* name : {"move_start", "move_end", "move_setdest", "move_wrong", "unlock",
                             "start_bomb", "explosion", "explosion_big", "cell_remove", "on_win",
                             "on_lose", "cell_swap", "cell_swap2"})
        names.emplace_back(name);
    return names;
}

core::ptr<effects::Effect> FindTemplate(const std::string& name)
{
    for (const auto& [entry, effect] : Table())
        if (entry == name)
            return effect;
    return {};
}

// The part of the cell picture that shows a clear counter: cleared (and holes' 0), 2, or 3 and
// above.
math::Vec2 CounterQuadrant(int32_t counter)
{
    if (counter <= 1)
        return {0.0f, 0.0f};
    return counter == 2 ? math::Vec2{0.5f, 0.0f} : math::Vec2{0.0f, 0.5f};
}

} // namespace

void BoardState::LoadGraphics()
{
    highlight_cells = false;
    // The tile takes the top-left quarter of the sheet. WriteCellMesh chooses a quarter for each
    // cell itself through CounterQuadrant.
    cell_tile =
        render::Tile(render::TextureCache::Get().Get("data/gfx/backgrounds/grid_blocks.png"),
                     math::Rect(0.0f, 0.0f, 0.5f, 0.5f));
    LoadEffects();
    end_animation = core::make_ptr<effects::AffineAnimation>(
        io::Loader::Get().Open("data/effects/end/default.xml"));
    suggest_start_sprite = core::make_ptr<game::Sprite>("data/sprites/start_suggest.xml");
    suggest_end_sprite = core::make_ptr<game::Sprite>("data/sprites/end_suggest.xml");
    highlight_sprite = core::make_ptr<game::Sprite>("data/sprites/highlight.xml");
    ice_tile = render::Tile::Shared("data/gfx/balls/ice_lock.png");
    selection_tile = render::Tile::Shared("data/gfx/backgrounds/selected_marker.png");
    demo_cursor = render::Tile(render::TextureCache::Get().Get("data/gfx/mouse/cursor1.png"));
    // A freshly loaded board starts with multiplier 1, no explosion chain, no freeze and demo mode
    // off, waiting for its first demo select.
    cascade = 1;
    explosion_chain = 0;
    freeze_turns = 0;
    demo = false;
    demo_first_select = true;
}

void BoardState::LoadEffects()
{
    if (!Table().empty())
        return;
    for (const std::string& name : TableNames())
        Table().emplace_back(name,
                             core::make_ptr<effects::Effect>("data/effects/" + name + ".xml"));
}

void BoardState::ReleaseEffects()
{
    Table().clear();
}

std::vector<std::string> BoardState::EffectNames()
{
    return TableNames();
}

void BoardState::PlayEffect(const std::string& name, const math::Vec2& point)
{
    const core::ptr<effects::Effect> effect = FindTemplate(name);
    if (!effect)
        return;
    const math::Vec2 at = point + math::Vec2{origin_x, origin_y};
    core::ptr<effects::Effect> clone(effect->Clone());
    clone->SetPosition(at);
    if (effect_observer)
        effect_observer(name, at);
    effects.Play(clone);
}

void BoardState::PlayEffectOnCell(const std::string& name, int32_t x, int32_t y)
{
    PlayEffect(name, CellCentre(x, y));
}

void BoardState::PlayEffectAt(int32_t x, int32_t y)
{
    PlayEffect("start_bomb",
               {static_cast<float>(x) * cell_width, static_cast<float>(y) * cell_height});
}

void BoardState::RebuildCellSprites()
{
    if (!cell_mesh)
    {
        // The buffer is made only while cell_mesh is empty, so its size of six vertices per
        // existing cell is fixed by the first call that gets a buffer from the renderer.
        int existing = 0;
        for (int32_t x = 0; x < Width(); ++x)
            for (int32_t y = 0; y < Height(); ++y)
                existing += cells.At(x, y).exists ? 1 : 0;
        // The null renderer makes no buffer: then there is no mesh to write.
        std::unique_ptr<render::IVertexBuffer> mesh;
        // With no existing cells no buffer is requested and cell_mesh stays empty, so a later call
        // tries again.
        if (existing > 0)
            mesh = render::Render::Get().GetImplementation().CreateVertexBuffer(6 * existing);
        if (mesh)
        {
            mesh->SetCount(6 * existing);
            cell_mesh = std::move(mesh);
        }
    }
    if (cell_mesh)
        WriteCellMesh();
    UpdateCellHighlights();
}

// Six vertices per existing cell, rows top down, each cell showing its counter's look.
void BoardState::WriteCellMesh()
{
    render::ITexture* texture = cell_tile.GetTexture();
    // Without a texture the scales fall back to 1. They multiply every u and v taken from the
    // half-unit quadrants.
    const float scaleU = texture ? texture->GetScaleU() : 1.0f;
    const float scaleV = texture ? texture->GetScaleV() : 1.0f;
    const math::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    cell_mesh->Lock();
    // index advances only for existing cells, so holes leave no gap and the total matches the 6 *
    // existing vertices allocated.
    int index = 0;
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
        {
            const BoardCell& cell = cells.At(x, y);
            if (!cell.exists)
                continue;
            const float left = static_cast<float>(x) * cell_width;
            const float top = static_cast<float>(y) * cell_height;
            const float right = left + cell_width;
            const float bottom = top + cell_height;
            // For example, counter 3 gives quadrant (0, 0.5): u runs from 0 to 0.5*scaleU and v
            // from 0.5*scaleV to scaleV.
            const math::Vec2 q = CounterQuadrant(cell.counter);
            const float u0 = q.x * scaleU, u1 = (q.x + 0.5f) * scaleU;
            const float v0 = q.y * scaleV, v1 = (q.y + 0.5f) * scaleV;
            // Two triangles per cell: top-left, top-right, bottom-right, then bottom-right,
            // bottom-left, top-left, both wound the same way.
            const std::pair<math::Vec3, math::Vec2> corners[6] = {
                {{left, top, 0.0f}, {u0, v0}},     {{right, top, 0.0f}, {u1, v0}},
                {{right, bottom, 0.0f}, {u1, v1}}, {{right, bottom, 0.0f}, {u1, v1}},
                {{left, bottom, 0.0f}, {u0, v1}},  {{left, top, 0.0f}, {u0, v0}}};
            for (const auto& [position, uv] : corners)
                cell_mesh->SetVertex(index++, position, uv, white);
        }
    cell_mesh->Unlock();
}

void BoardState::UpdateCellHighlights()
{
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
        {
            const BoardCell& cell = cells.At(x, y);
            if (!cell.exists)
                continue;
            core::ptr<game::Sprite>& highlight = cell_sprites.At(x, y);
            // Highlights exist only for counters of 2 or more. A counter lowered to 1 drops its
            // sprite, and a cell's sprite is cloned once, not on every call. Nothing is made when
            // highlight_sprite is not loaded.
            if (cell.counter <= 1)
                highlight.Reset();
            else if (!highlight && highlight_sprite)
            {
                highlight = highlight_sprite->Clone();
                highlight->SetPosition(static_cast<float>(x) * cell_width,
                                       static_cast<float>(y) * cell_height);
            }
        }
}

} // namespace vodad
