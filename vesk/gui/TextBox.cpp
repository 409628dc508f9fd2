/*
 * Shows a block of text as a stack of labels made by a font. Load reads the attributes, localises
 * the text and picks the font, then Layout breaks the text at spaces into lines no wider than the
 * rect and makes one label per line. Draw moves to the rect's top-left corner and draws the labels
 * one under another.
 */
#include "vesk/gui/TextBox.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/WorldMatrixScope.h"
#include "vesk/settings/Localization.h"

#include <tinyxml.h>

namespace gui
{

TextBox::TextBox(const TiXmlElement* element) : DrawableWindow(element)
{
    Load(element);
}

TextBox::TextBox(const TiXmlNode* node) : TextBox(node ? node->ToElement() : nullptr) {}

TextBox::TextBox(const std::string& name, const math::Rect& rect, const std::string& text,
                 core::ptr<render::IFont> font, float size, int32_t align)
    : DrawableWindow(name, rect), m_font(std::move(font)), m_align(align), m_size(size),
      m_text(text)
{
}

TextBox::~TextBox() = default;

void TextBox::Load(const TiXmlElement* element)
{
    // Set before the null check, so even a Load without an element leaves a spacing of 30.
    m_lineSpace = 30.0f;
    if (!element)
        return;
    if (const char* size = element->Attribute("size"))
        m_size = core::ParseFloat(size);
    if (const char* lineSpace = element->Attribute("linespace"))
        m_lineSpace = core::ParseFloat(lineSpace);
    const char* text = element->Attribute("text");
    if (text)
        m_text = settings::Localization::Get().Localize(text);
    m_align = Text::ParseAlign(element->Attribute("align"));
    if (const char* font = element->Attribute("font"))
        m_font = render::FontCache::Get().Get(font);
    const TiXmlNode* first = element->FirstChild();
    // The element's leading text child is used only when there is no "text" attribute.
    if (!text && first && first->ToText())
        m_text = settings::Localization::Get().Localize(first->Value());
    Layout();
}

void TextBox::Layout()
{
    if (!m_font.Get())
        return;
    const float width = GetRect().Width();
    std::string line;
    for (const std::string& piece : core::Split(m_text, " "))
    {
        // The measured string is the line so far, which already ends in a space, then another
        // space, then the piece. With width 100, if "aa  bb" measures 120, "aa " becomes a label
        // and "bb " starts the next line.
        if (m_font->GetTextWidth(line + " " + piece) > width)
        {
            AddLine(line);
            line = piece + " ";
        }
        else
        {
            line += piece + " ";
        }
    }
    if (!line.empty())
        AddLine(line);
}

void TextBox::AddLine(const std::string& line)
{
    m_lines.push_back(m_font->CreateText(line, 1, GetColor()));
}

void TextBox::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender* renderer = GetRenderer();
    {
        const math::Rect& rect = GetRect();
        // The inner block ends this scope before EndDraw, keeping its world matrix change inside
        // the bracket that BeginDraw opened.
        const render::WorldMatrixScope origin(
            *renderer, math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        renderer->SetTextureFilter(render::TextureFilter::Point);
        // Multiplied in after each label, so label n is drawn n times m_lineSpace below the top;
        // with 30, the third line sits 60 down.
        const math::Matrix4 nextLine = math::Matrix4::Translation(0.0f, m_lineSpace, 0.0f);
        for (const core::ptr<render::TextLabel>& label : m_lines)
        {
            label->Draw(*renderer);
            renderer->MultiplyWorldMatrix(nextLine);
        }
    }
    EndDraw();
}

} // namespace gui
