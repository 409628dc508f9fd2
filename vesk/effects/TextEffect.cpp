/*
 * Builds a text label once from the element's size, text, alignment, color and font. Each frame it
 * then draws the label translated to the effect's position. Right alignment shifts it left by the
 * full label width and centre alignment by half the width. The size is truncated to an int for the
 * font. Without a font name, or a font from the cache, no label exists and Draw does nothing.
 */
#include "vesk/effects/TextEffect.h"

#include "vesk/core/Convert.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <cmath>
#include <limits>
#include <string>

namespace effects
{

namespace
{

// Toward zero; a size out of int's range (or not a number) would make the conversion undefined
// and means nothing to a font anyway.
int TruncatedSize(float size)
{
    // The negated test also rejects NaN, since every comparison with NaN is false; 12.7 becomes 12
    // and -3.9 becomes -3.
    if (!(std::fabs(size) < static_cast<float>(std::numeric_limits<int>::max())))
        return 0;
    return static_cast<int>(size);
}

} // namespace

TextEffect::TextEffect(const TiXmlElement& element) : Effect(element)
{
    float size = 10.0f;
    if (const char* text = element.Attribute("size"))
        size = core::ParseFloat(text);
    std::string text;
    // The "text" attribute wins over the element's inner text; with neither, the text stays empty.
    if (const char* attribute = element.Attribute("text"))
        text = attribute;
    else if (const char* content = element.GetText())
        text = content;
    if (const char* align = element.Attribute("align"))
    {
        const std::string value = align;
        // Any other value, misspellings included, falls back to centre.
        if (value == "left")
            m_alignment = kLeft;
        else if (value == "right")
            m_alignment = kRight;
        else
            m_alignment = kCenter;
    }
    if (const char* color = element.Attribute("color"))
        m_color = math::Color(color);
    core::ptr<render::IFont> font;
    if (const char* name = element.Attribute("font"))
        font = render::FontCache::Get().Get(name);
    // The label is laid out with the color as read here.
    if (font)
        m_label = font->CreateText(text, TruncatedSize(size), m_color);
}

std::unique_ptr<Effect> TextEffect::Clone() const
{
    return std::make_unique<TextEffect>(*this);
}

void TextEffect::Draw()
{
    // A label laid out without a renderer has no buffer to draw.
    if (!m_label || !m_label->m_vertices)
        return;
    const math::Vec2& position = GetPosition();
    float x = position.x;
    // For a label 80 wide at x 100, right alignment draws from 20, centre from 60 and left from
    // 100.
    if (m_alignment == kRight)
        x -= m_label->m_width;
    else if (m_alignment == kCenter)
        x -= m_label->m_width / 2.0f;
    render::IRender& renderer = render::Render::Get().GetImplementation();
    // The translation is set through a scope object that lasts only for the label's draw.
    const render::WorldMatrixScope matrix(renderer,
                                          math::Matrix4::Translation(x, position.y, 0.0f));
    m_label->Draw(renderer);
}

std::unique_ptr<Effect> TextEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<TextEffect>(element);
}

void TextEffect::Register()
{
    EffectFactory::Get().Register("text", &TextEffect::Create);
}

} // namespace effects
