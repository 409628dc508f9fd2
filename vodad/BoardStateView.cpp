#include "vesk/audio/Device.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Transform.h"
#include "vesk/game/Sprite.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Render.h"
#include "vesk/render/WorldMatrixScope.h"
#include "vodad/BoardState.h"

namespace vodad
{
namespace
{
// The demo cursor's picture, in board units.
constexpr float kCursorWidth = 33.0f;
constexpr float kCursorHeight = 38.0f;
// The lock overlay reaches over the cell's edges; the ice overlay sits inside them.
constexpr float kLockGrowth = 2.0f;
constexpr float kIceInset = -5.0f;
} // namespace

void BoardState::Draw()
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    const uint32_t now = core::Clock::Get().Now();
    if (board_shown)
    {
        if (cell_mesh)
            renderer.DrawVertexBuffer(cell_mesh.Get(), cell_tile.GetTexture());
    }
    else
    {
        // Once out of play the board turns and scales about its centre, without its grid.
        effects::Transform transform;
        if (end_animation)
            end_animation->Evaluate(now - end_animation_start, transform);
        const float centreX = static_cast<float>(Width()) * cell_width * 0.5f;
        const float centreY = static_cast<float>(Height()) * cell_height * 0.5f;
        renderer.PushWorldMatrix();
        render::MultiplyWorldMatrixAbout(renderer, {centreX, centreY}, transform.GetMatrix());
    }
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            DrawCell(renderer, x, y, now);
    DrawSuggestion();
    effects.Draw();
    if (!board_shown)
        renderer.PopWorldMatrix();
    if (demo)
        renderer.DrawTile(math::Rect(demo_cursor_x, demo_cursor_y, demo_cursor_x + kCursorWidth,
                                     demo_cursor_y + kCursorHeight),
                          demo_cursor);
}

void BoardState::DrawCell(render::IRender& renderer, int32_t x, int32_t y, uint32_t now)
{
    if (highlight_cells)
        if (const core::ptr<game::Sprite>& highlight = cell_sprites.At(x, y))
        {
            highlight->UpdateAt(now);
            highlight->Draw();
        }
    const bool selectedCell = x == selected_x && y == selected_y;
    if (phase == Phase::Selected && selectedCell && selection_tile)
        renderer.DrawTile(CellRect(x, y, 0.0f), *selection_tile);
    // The board window draws the moving ball along its path.
    if (phase == Phase::Moving && selectedCell)
        return;
    if (const core::ptr<Ball> ball = balls.At(x, y))
        ball->Update(now);
    // Read again: a bomb whose fuse ends in its update explodes and takes itself off the cell.
    const core::ptr<Ball> ball = balls.At(x, y);
    if (!ball)
        return;
    ball->Draw();
    if (ball->locked && lock_tile)
        renderer.DrawTile(CellRect(x, y, kLockGrowth), *lock_tile);
    if (freeze_turns != 0 && pending.At(x, y) && ice_tile)
        renderer.DrawTile(CellRect(x, y, kIceInset), *ice_tile);
}

void BoardState::DrawSuggestion()
{
    if (!suggestion_shown || suggestion.score <= 0 || !suggest_start_sprite || !suggest_end_sprite)
        return;
    suggest_start_sprite->SetPosition(static_cast<float>(suggestion.from_x) * cell_width,
                                      static_cast<float>(suggestion.from_y) * cell_height);
    suggest_end_sprite->SetPosition(static_cast<float>(suggestion.to_x) * cell_width,
                                    static_cast<float>(suggestion.to_y) * cell_height);
    suggest_start_sprite->Draw();
    suggest_end_sprite->Draw();
}

// The cell's rectangle in board units, grown by the amount on every side (shrunk when negative).
math::Rect BoardState::CellRect(int32_t x, int32_t y, float grow) const
{
    const float left = static_cast<float>(x) * cell_width;
    const float top = static_cast<float>(y) * cell_height;
    return {left - grow, top - grow, left + cell_width + grow, top + cell_height + grow};
}

void BoardState::PlayWinSequence()
{
    PlayEndSequence("on_win", "data/music/win.ogg");
}

void BoardState::PlayLoseSequence()
{
    PlayEndSequence("on_lose", "data/music/lose.ogg");
}

void BoardState::PlayEndSequence(const std::string& effect, const std::string& music)
{
    PlayEffect(effect, {static_cast<float>(Width()) * cell_width * 0.5f + cell_width * 0.5f,
                        static_cast<float>(Height()) * cell_height * 0.5f + cell_height * 0.5f});
    audio::Device::Get().PlayMusicFile(music, false);
}

} // namespace vodad
