/*
 * Shows an effect inside a window and leaves the ticking and drawing to it. Only the element
 * constructor makes one; otherwise m_effect stays null and Update and Draw skip it.
 */
#include "vesk/gui/EffectHolder.h"

#include "vesk/effects/Effect.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/Render.h"

#include <tinyxml.h>

namespace gui
{

EffectHolder::EffectHolder(const TiXmlElement* element) : DrawableWindow(element)
{
    if (!element)
        return;
    m_effect = core::make_ptr<effects::Effect>(*element);
    const math::Rect& rect = GetRect();
    // A rectangle from (10, 20) to (110, 60) puts the effect at (60, 40).
    m_effect->SetPosition(
        math::Vec2((rect.left + rect.right) * 0.5f, (rect.top + rect.bottom) * 0.5f));
    m_effect->Start(false);
}

EffectHolder::EffectHolder(const TiXmlNode* node) : EffectHolder(node ? node->ToElement() : nullptr)
{
}

EffectHolder::EffectHolder(const std::string& name, const math::Rect& rect)
    : DrawableWindow(name, rect)
{
}

EffectHolder::~EffectHolder() = default;

void EffectHolder::Update()
{
    if (m_effect)
        m_effect->Update();
}

void EffectHolder::Draw()
{
    // The range test of BeginDraw, without anything that BeginDraw applies.
    const auto lod = static_cast<uint32_t>(render::Render::Get().GetLod());
    // Both ends of the range are inclusive.
    if (lod < GetMinLod() || lod > GetMaxLod())
        return;
    if (m_effect)
        m_effect->Draw();
}

} // namespace gui
