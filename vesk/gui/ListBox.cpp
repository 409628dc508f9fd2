#include "vesk/gui/ListBox.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <cmath>

namespace gui
{

ListBox::ListBox(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    Load(element);
}

ListBox::ListBox(const TiXmlNode* node) : ListBox(node ? node->ToElement() : nullptr) {}

ListBox::ListBox(const std::string& name, const math::Rect& rect, core::ptr<render::IFont> font,
                 float rowHeight)
    : DrawableWindow(name, rect), m_font(std::move(font)), m_rowHeight(rowHeight),
      m_textColor(1.0f, 1.0f, 1.0f, 1.0f), m_selectedTextColor(1.0f, 0.0f, 0.0f, 1.0f),
      m_markColor(0.0f, 0.0f, 0.0f, 0.0f)
{
    SetEnabled(true);
    SetClip(true);
}

ListBox::~ListBox() = default;

void ListBox::Load(const TiXmlElement* element)
{
    m_selected = -1;
    m_hovered = -1;
    SetEnabled(true);
    SetClip(true);
    if (!element)
        return;
    if (const char* font = element->Attribute("font"))
        m_font = render::FontCache::Get().Get(font);
    if (const char* size = element->Attribute("size"))
        m_rowHeight = core::ParseFloat(size);
    if (const char* color = element->Attribute("color"))
        m_textColor = math::Color(color);
    if (const char* color = element->Attribute("sel_color"))
        m_selectedTextColor = math::Color(color);
    if (const char* color = element->Attribute("mark_color"))
        m_markColor = math::Color(color);
    if (const char* padding = element->Attribute("padding"))
        m_padding = core::ParseFloat(padding);
}

void ListBox::Draw()
{
    if (!BeginDraw())
        return;
    float y = 0.0f;
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        const auto index = static_cast<int32_t>(i);
        DrawRow(m_items[i], index == m_selected, index == m_selected || index == m_hovered, y);
        y += m_rowHeight;
    }
    EndDraw();
}

void ListBox::DrawRow(const Item& item, bool selected, bool highlighted, float y)
{
    render::IRender& renderer = *GetRenderer();
    const math::Rect& rect = GetRect();
    const render::WorldMatrixScope row(renderer,
                                       math::Matrix4::Translation(rect.left, rect.top + y, 0.0f));
    if (selected)
        renderer.FillRect(math::Rect(0.0f, 0.0f, rect.Width(), m_rowHeight), m_markColor);
    const core::ptr<render::TextLabel>& label = highlighted ? item.highlighted : item.label;
    if (!label)
        return;
    const render::WorldMatrixScope text(renderer,
                                        math::Matrix4::Translation(m_padding, TextTop(), 0.0f));
    renderer.DrawVertexBuffer(label->m_vertices.get(), label->m_texture.Get());
}

float ListBox::TextTop() const
{
    if (!m_font)
        return 0.0f;
    // One baseline for every row, whatever letters a name has: a capital's ink centred in the
    // row, on whole units so that the glyphs stay sharp.
    const math::Rect capital = m_font->GetInk('H');
    return std::round((m_rowHeight - capital.Height()) * 0.5f - capital.top);
}

void ListBox::Update() {}

void ListBox::OnEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::Move:
        m_hovered = RowAt(event.y);
        return;
    case Event::Leave:
        m_hovered = -1;
        return;
    case Event::ButtonUp:
        ReleaseAt(event.y);
        return;
    default:
        return;
    }
}

void ListBox::ReleaseAt(float y)
{
    const int32_t row = RowAt(y);
    if (row < 0)
        return;
    m_selected = row;
    OnSelect();
    // OnSelect may have rebuilt the rows: the text is read afresh, and copied, since the handler
    // may release this window. A rebuild that left no row selected has nothing to report.
    const std::string* text = TextAt(m_selected);
    if (!text)
        return;
    const std::string value = *text;
    FireHandler("on_change", value);
}

int32_t ListBox::RowAt(float y) const
{
    const float band = std::ceil((y - GetRect().top) / m_rowHeight);
    // Tested before the conversion: an infinite or NaN quotient (a row height of 0) or one past
    // the int range has no integer value.
    if (!(band >= 1.0f && band <= static_cast<float>(m_items.size())))
        return -1;
    return static_cast<int32_t>(band) - 1;
}

void ListBox::OnSelect() {}

void ListBox::AddItem(const std::string& text)
{
    Item item;
    item.text = text;
    if (m_font)
    {
        const int size = Text::FontSize(m_rowHeight);
        item.label = m_font->CreateText(text, size, m_textColor);
        item.highlighted = m_font->CreateText(text, size, m_selectedTextColor);
    }
    m_items.push_back(std::move(item));
}

void ListBox::SelectByText(const std::string& text)
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == text)
        {
            m_selected = static_cast<int32_t>(i);
            return;
        }
}

void ListBox::Clear()
{
    m_items.clear();
    m_selected = -1;
    m_hovered = -1;
}

void ListBox::RemoveItem(const std::string& text)
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == text)
        {
            RemoveAt(static_cast<int32_t>(i));
            return;
        }
}

void ListBox::RemoveAt(int32_t index)
{
    if (IsRow(index))
        m_items.erase(m_items.begin() + index);
}

void ListBox::RemoveSelected()
{
    RemoveAt(m_selected);
}

bool ListBox::IsRow(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_items.size();
}

const std::string* ListBox::TextAt(int32_t index) const
{
    return IsRow(index) ? &m_items[static_cast<size_t>(index)].text : nullptr;
}

} // namespace gui
