/*
 * Turns an element into a clickable line of text with a label per state. Load reads size, text,
 * alignment, colours and font, builds three labels of the same text and size, and fits the
 * rectangle to the normal one; without a font it stops before any label exists, and Draw then
 * shows nothing. Draw translates to the rectangle's corner, picks the pressed, active or normal
 * label by the state, and undoes the translation.
 */
#include "vesk/gui/Link.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"

#include <tinyxml.h>

#include <string>

namespace gui
{

Link::Link(const TiXmlElement* element) : ClickableWindow(element)
{
    Load(element);
}

Link::Link(const TiXmlNode* node) : Link(node ? node->ToElement() : nullptr) {}

Link::Link(const std::string& name, const math::Rect& rect) : ClickableWindow(name, rect) {}

Link::~Link() = default;

void Link::Load(const TiXmlElement* element)
{
    if (!element)
        return;
    std::string text;
    if (const char* size = element->Attribute("size"))
        m_size = core::ParseFloat(size);
    const char* attribute = element->Attribute("text");
    if (attribute)
        text = attribute;
    m_align = Text::ParseAlign(element->Attribute("align"));
    // Both state colours start as the window colour, so a missing "color_active" or
    // "color_pressed" draws that state like the normal one.
    math::Color active = GetColor();
    math::Color pressed = GetColor();
    if (const char* color = element->Attribute("color_active"))
        active = math::Color(color);
    if (const char* color = element->Attribute("color_pressed"))
        pressed = math::Color(color);
    if (const char* font = element->Attribute("font"))
        m_font = render::FontCache::Get().Get(font);
    const TiXmlNode* first = element->FirstChild();
    // A "text" attribute, even an empty one, wins over the element's text content.
    if (!attribute && first && first->ToText())
        text = first->Value();
    // Without a font there is nothing to draw or to measure: the rectangle stays as read.
    if (!m_font.Get())
        return;
    const int size = Text::FontSize(m_size);
    m_normal = m_font->CreateText(text, size, GetColor());
    m_active = m_font->CreateText(text, size, active);
    m_pressed = m_font->CreateText(text, size, pressed);
    FitRect();
}

void Link::FitRect()
{
    const math::Rect read = GetRect();
    const float width = m_normal->m_width;
    math::Rect rect(0.0f, 0.0f, width, m_normal->m_height);
    // With the element's left at 200 and a label 80 wide, right alignment spans 120 to 200,
    // centring 160 to 240, and anything else 200 to 280.
    if (m_align == Text::Right)
        rect.MoveTo(read.left - width, read.top);
    else if (m_align == Text::Center)
        rect.MoveTo(read.left - width * 0.5f, read.top);
    else
        rect.MoveTo(read.left, read.top);
    SetRect(rect);
}

void Link::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender* renderer = GetRenderer();
    if (renderer)
    {
        const math::Rect& rect = GetRect();
        // The push and pop keep the translation from reaching later windows.
        renderer->PushWorldMatrix();
        renderer->MultiplyWorldMatrix(math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        // Pressed is tested before active, so a held button shows the pressed label.
        const core::ptr<render::TextLabel>& label = GetState() == Pressed  ? m_pressed
                                                    : GetState() == Active ? m_active
                                                                           : m_normal;
        if (label)
            label->Draw(*renderer);
        renderer->PopWorldMatrix();
    }
    EndDraw();
}

} // namespace gui
