/*
 * Text labels: attributes are read at Load, and each Draw compares the value's text with the text
 * the label was last built from, rebuilding only when they differ. Rebuild shortens the text to
 * "max_width", makes the label with the font and places a rectangle from the anchor by the
 * alignment, moving the window rectangle there too for a window that follows its label.
 * LabelOrigin then picks the drawing corner from that rectangle. m_anchor is fixed at Load or
 * construction, so each rebuild starts from the element's place, not the last label's.
 */
#include "vesk/gui/Text.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/ShortenedText.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/settings/Localization.h"

#include <tinyxml.h>

#include <cstring>

namespace gui
{
int Text::FontSize(float size)
{
    return core::TruncateToInt(size);
}

int32_t Text::ParseAlign(const char* text)
{
    // A missing "align" reads as Left.
    if (!text)
        return Text::Left;
    if (std::strcmp(text, "right") == 0)
        return Text::Right;
    if (std::strcmp(text, "center") == 0)
        return Text::Center;
    return Text::Left;
}

Text::Text(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    Load(element);
}

// A node that is not an element reaches the element constructor as null.
Text::Text(const TiXmlNode* node) : Text(node ? node->ToElement() : nullptr) {}

Text::Text(const std::string& name, const math::Rect& rect, const std::string& text,
           core::ptr<render::IFont> font, float size, int32_t align)
    : DrawableWindow(name, rect), m_anchor(rect), m_labelRect(rect), m_font(std::move(font)),
      m_align(align), m_size(size)
{
    SetValue(core::Value(text));
}

Text::~Text() = default;

void Text::Load(const TiXmlElement* element)
{
    // Taken before the null check, so even without an element the anchor and label place match the
    // rectangle.
    m_anchor = GetRect();
    m_labelRect = m_anchor;
    if (!element)
        return;
    if (const char* size = element->Attribute("size"))
        m_size = core::ParseFloat(size);
    // Kept, so that the element's own text is read only when there is no "text".
    const char* text = element->Attribute("text");
    if (text)
        SetLocalisedText(text);
    m_align = ParseAlign(element->Attribute("align"));
    if (const char* font = element->Attribute("font"))
        m_font = render::FontCache::Get().Get(font);
    if (const char* maxWidth = element->Attribute("max_width"))
        m_maxWidth = core::ParseFloat(maxWidth);
    const char* shorten = element->Attribute("shorten");
    // Any other value of "shorten", or none, shortens at the end.
    m_shortenInMiddle = shorten && std::strcmp(shorten, "middle") == 0;
    if (!text)
    {
        const TiXmlNode* first = element->FirstChild();
        // Only a text node first counts; an element first leaves the value as it is.
        if (first && first->ToText())
            SetLocalisedText(first->Value());
    }
}

void Text::SetLocalisedText(const std::string& text)
{
    SetValue(core::Value(settings::Localization::Get().Localize(text)));
}

void Text::Draw()
{
    if (!BeginDraw())
        return;
    const std::string current = GetValue().AsString();
    // Value stores are picked up here, at the next Draw, not when they are made.
    if (current != m_labelText)
        Rebuild(current);
    render::IRender* renderer = GetRenderer();
    if (m_label && renderer)
    {
        const math::Vec2 origin = LabelOrigin();
        // Pushed and popped around the label alone, so the translation does not reach later
        // drawing.
        renderer->PushWorldMatrix();
        renderer->MultiplyWorldMatrix(math::Matrix4::Translation(origin.x, origin.y, 0.0f));
        m_label->Draw(*renderer);
        renderer->PopWorldMatrix();
    }
    EndDraw();
}

math::Vec2 Text::LabelOrigin() const
{
    // For a following window, Rebuild has already set the rectangle to the label's.
    const math::Rect& rect = FollowsLabel() ? GetRect() : m_labelRect;
    return {rect.left, rect.top};
}

float Text::GetLabelWidth() const
{
    return m_label ? m_label->m_width : 0.0f;
}

void Text::Rebuild(const std::string& text)
{
    m_labelText = text;
    // Dropped first, so empty text or a missing font draws nothing.
    m_label = core::ptr<render::TextLabel>();
    if (m_labelText.empty() || !m_font.Get())
    {
        // A window that keeps its rectangle has its label's place ready for the next text.
        if (!FollowsLabel())
            m_labelRect = m_anchor;
        return;
    }
    m_label = m_font->CreateText(Shortened(m_labelText), FontSize(m_size), GetColor());
    math::Rect rect = m_anchor;
    // From the anchor's corner: with the anchor at left 100 and a label 40 wide, Right gives 60 to
    // 100 and Center shifts by -20, giving 80 to 120.
    rect.SetSize(m_label->m_width, m_label->m_height);
    if (m_align == Right)
        rect.MoveTo(rect.left - m_label->m_width, rect.top);
    else if (m_align == Center)
        rect.Offset((rect.right - rect.left) * -0.5f, 0.0f);
    m_labelRect = rect;
    // Only a following window moves; the others keep their rectangle, and LabelOrigin reads
    // m_labelRect.
    if (FollowsLabel())
        SetRect(rect);
}

std::string Text::Shortened(const std::string& text) const
{
    return ShortenedText(*m_font, text, m_maxWidth, m_shortenInMiddle);
}

} // namespace gui
