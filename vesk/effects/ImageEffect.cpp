/*
 * Draws one tile in a fixed-size rectangle centred on the effect's position. The half sizes are
 * worked out once at construction, and the tint is taken from the current transform at each draw.
 */
#include "vesk/effects/ImageEffect.h"

#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Transform.h"
#include "vesk/render/Render.h"

namespace effects
{

ImageEffect::ImageEffect(const TiXmlElement& element)
    : Effect(element), m_tile(&element), m_rect(&element), m_halfWidth(m_rect.Width() * 0.5f),
      m_halfHeight(m_rect.Height() * 0.5f)
{
}

std::unique_ptr<Effect> ImageEffect::Clone() const
{
    return std::make_unique<ImageEffect>(*this);
}

void ImageEffect::Draw()
{
    const math::Vec2& position = GetPosition();
    // Centring again at every draw follows any change of position since the last one.
    m_rect.MoveTo(position.x - m_halfWidth, position.y - m_halfHeight);
    // The colour read from the file never shows: the drawing affine effect decides it.
    m_tile.SetColor(CurrentTransform().GetColor());
    render::Render::Get().GetImplementation().DrawTile(m_rect, m_tile);
}

std::unique_ptr<Effect> ImageEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<ImageEffect>(element);
}

void ImageEffect::Register()
{
    EffectFactory::Get().Register("image", &ImageEffect::Create);
}

} // namespace effects
