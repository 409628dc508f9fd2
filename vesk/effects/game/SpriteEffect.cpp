/*
 * Wraps an optional sprite loaded from the element's "filename" and forwards updates and draws to
 * it. The effect's position is copied onto the sprite just before each draw. When no file was
 * named, every method does nothing.
 */
#include "vesk/effects/game/SpriteEffect.h"

#include "vesk/effects/EffectFactory.h"
#include "vesk/game/Sprite.h"

#include <tinyxml.h>

namespace effects
{

SpriteEffect::SpriteEffect(const TiXmlElement& element) : Effect(element)
{
    if (const char* fileName = element.Attribute("filename"))
        m_sprite = core::make_ptr<game::Sprite>(std::string(fileName));
}

SpriteEffect::~SpriteEffect() = default;

std::unique_ptr<Effect> SpriteEffect::Clone() const
{
    return std::make_unique<SpriteEffect>(*this);
}

void SpriteEffect::Update()
{
    if (m_sprite)
        m_sprite->Update();
}

void SpriteEffect::UpdateAt(uint32_t now)
{
    if (m_sprite)
        m_sprite->UpdateAt(now);
}

void SpriteEffect::Draw()
{
    if (!m_sprite)
        return;
    // The position is set at draw time, so a moved effect, or a clone sharing the sprite, draws at
    // its own position.
    m_sprite->SetPosition(GetPosition());
    m_sprite->Draw();
}

std::unique_ptr<Effect> SpriteEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<SpriteEffect>(element);
}

void SpriteEffect::Register()
{
    EffectFactory::Get().Register("sprite", &SpriteEffect::Create);
}

} // namespace effects
