#pragma once

#include "vesk/effects/Effect.h"
#include "vesk/math/Rect.h"
#include "vesk/render/Tile.h"

namespace render
{
class IRender;
}

namespace effects
{

// One tile drawn in a rectangle of fixed size centred on the effect's position, tinted by the
// current transform's colour (opaque white outside any affine effect). Lives while running; it
// neither updates nor draws its children.
class ImageEffect : public Effect
{
public:
    // The tile from "color", "texture" and a child "rect"; the rectangle's size from the
    // rectangle attributes of the same element.
    explicit ImageEffect(const TiXmlElement& element);

    std::unique_ptr<Effect> Clone() const override;
    void Update() override {}
    void UpdateAt(uint32_t /*now*/) override {}
    void Draw() override;
    bool IsAlive() const override { return IsRunning(); }

    const render::Tile& GetTile() const { return m_tile; }
    const math::Rect& GetRect() const { return m_rect; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

private:
    render::Tile m_tile;
    math::Rect m_rect;
    float m_halfWidth;
    float m_halfHeight;
};

} // namespace effects
