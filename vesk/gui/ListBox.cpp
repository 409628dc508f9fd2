/*
 * Shows a scrolling list of text rows, with a scroll bar when they overflow. Each Item keeps its
 * full text and two labels made once by AddItem, one plain and one highlighted. GetScroll clamps
 * the offset on every read, and Bar lays the scroll bar out afresh each time it is asked, so
 * neither goes stale when rows or the rectangle change. OnEvent lets the bar take an event first;
 * otherwise pointer moves set the hovered row, a release selects a row and reports it, and
 * WalkPointer moves a pointer between rows by key.
 */
#include "vesk/gui/ListBox.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/ShortenedText.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/IFont.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace gui
{
namespace
{
// Rows a notch of the wheel scrolls, as desktop lists take it.
constexpr float kWheelRows = 3.0f;
// The scroll bar's colour without "bar_color": the hints' muted lavender.
const math::Color kBarColor(0x9A / 255.0f, 0xA3 / 255.0f, 0xD9 / 255.0f, 1.0f);
} // namespace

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
    // The bar's colour is set here by hand, since this constructor skips Load.
    SetEnabled(true);
    SetClip(true);
    m_bar.SetColor(kBarColor);
}

ListBox::~ListBox() = default;

void ListBox::Load(const TiXmlElement* element)
{
    // Selection and hover are reset on every load, before the element is looked at.
    m_selected = -1;
    m_hovered = -1;
    SetEnabled(true);
    SetClip(true);
    m_bar.SetColor(kBarColor);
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
    if (const char* color = element->Attribute("bar_color"))
        m_bar.SetColor(math::Color(color));
}

void ListBox::Draw()
{
    if (!BeginDraw())
        return;
    const math::Rect& rect = GetRect();
    ScrollBar& bar = Bar();
    // The rows give the bar its column, so that a name never runs under it.
    const float width = bar.IsNeeded() ? bar.Left() - ScrollBar::kGap : rect.Width();
    const float scroll = GetScroll();
    const math::Vec2 text(m_padding, TextTop());
    for (size_t i = 0; i < m_items.size(); ++i)
    {
        // With rows 20 high, a scroll of 30 and a window 100 high, row 0 sits at -30 and is
        // skipped, row 1 at -10 is drawn in part, and row 7 at 110 is skipped.
        const float y = static_cast<float>(i) * m_rowHeight - scroll;
        // Out of sight: the clip would take all of it. Rows of no height all draw at the top.
        if (m_rowHeight > 0.0f && (y + m_rowHeight <= 0.0f || y >= rect.Height()))
            continue;
        const auto index = static_cast<int32_t>(i);
        // The selected row draws with the highlighted label; the hovered row does too, but without
        // the mark behind it.
        DrawRow(m_items[i], index == m_selected, index == m_selected || index == m_hovered,
                math::Vec2(width, y), text);
    }
    if (bar.IsNeeded())
    {
        render::IRender& renderer = *GetRenderer();
        // The bar draws in the list's own coordinates, from its top-left corner.
        const render::WorldMatrixScope origin(
            renderer, math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        bar.Draw(renderer);
    }
    EndDraw();
}

void ListBox::DrawRow(const Item& item, bool selected, bool highlighted, const math::Vec2& at,
                      const math::Vec2& text)
{
    render::IRender& renderer = *GetRenderer();
    const math::Rect& rect = GetRect();
    const render::WorldMatrixScope row(
        renderer, math::Matrix4::Translation(rect.left, rect.top + at.y, 0.0f));
    // The mark spans the rows' width, stopping short of the bar's column.
    if (selected)
        renderer.FillRect(math::Rect(0.0f, 0.0f, at.x, m_rowHeight), m_markColor);
    const core::ptr<render::TextLabel>& label = highlighted ? item.highlighted : item.label;
    if (!label)
        return;
    // Nested in the row's scope, this adds the padding and the baseline to the row's origin.
    const render::WorldMatrixScope inset(renderer,
                                         math::Matrix4::Translation(text.x, text.y, 0.0f));
    label->Draw(renderer);
}

float ListBox::TextTop() const
{
    if (!m_font)
        return 0.0f;
    // One baseline for every row, whatever letters a name has: a capital's ink centred in the
    // row, on whole units so that the glyphs stay sharp.
    const math::Rect capital = m_font->GetInk('H');
    // With rows 20 high and a capital 14 tall whose ink top is -14, the result is round(3 + 14) =
    // 17, which puts that ink from 3 to 17 within the row.
    return std::round((m_rowHeight - capital.Height()) * 0.5f - capital.top);
}

// Nothing runs per frame: the base class's update is not called.
void ListBox::Update() {}

void ListBox::OnEvent(const Event& event)
{
    // An event the bar takes clears the hover, so no row is lit while the pointer is on the bar or
    // dragging it.
    if (OnBar(event))
    {
        m_hovered = -1;
        return;
    }
    switch (event.type)
    {
    case Event::Move:
        m_hovered = RowAt(event.y);
        return;
    case Event::Leave:
        m_hovered = -1;
        return;
    case Event::ButtonUp:
        // Selection happens on release, not on press.
        ReleaseAt(event.y);
        return;
    case Event::Wheel:
        // A notch away from the user (code 1) with rows 20 high scrolls up by 60; ScrollTo keeps
        // the result in range.
        ScrollTo(GetScroll() - static_cast<float>(event.code) * kWheelRows * m_rowHeight);
        // The rows moved under the pointer.
        m_hovered = Bar().Contains(Local(event)) ? -1 : RowAt(event.y);
        return;
    default:
        return;
    }
}

bool ListBox::OnBar(const Event& event)
{
    ScrollBar& bar = Bar();
    const math::Vec2 local = Local(event);
    switch (event.type)
    {
    case Event::Move:
        // While the bar is held, every move goes to it, even outside it, and the list scrolls
        // along.
        if (bar.IsHeld())
            ScrollTo(bar.DragTo(local.y));
        return bar.IsHeld() || bar.Contains(local);
    case Event::Leave:
        // A release away from the list never comes here.
        bar.Let();
        return false;
    case Event::ButtonDown:
        if (!bar.Contains(local))
            return false;
        ScrollTo(bar.Press(local.y));
        return true;
    case Event::ButtonUp:
    {
        // A release ends any drag; when a drag was on or it lands on the bar, it is kept from the
        // rows and selects nothing.
        const bool held = bar.IsHeld();
        bar.Let();
        return held || bar.Contains(local);
    }
    default:
        return false;
    }
}

void ListBox::ReleaseAt(float y)
{
    const int32_t row = RowAt(y);
    if (row < 0)
        return;
    m_selected = row;
    // OnSelect is empty in this class.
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
    const float local = y - GetRect().top;
    // Rows scrolled out of the window are out of reach.
    if (!(local > 0.0f && local <= GetRect().Height()))
        return -1;
    // With the list's top at 50, rows 20 high and a scroll of 30, y = 65 gives local 15 and (15 +
    // 30) / 20 = 2.25, so band 3 and row 2. A point right on a boundary belongs to the row above
    // it.
    const float band = std::ceil((local + GetScroll()) / m_rowHeight);
    // Tested before the conversion: an infinite or NaN quotient (a row height of 0) or one past
    // the int range has no integer value.
    if (!(band >= 1.0f && band <= static_cast<float>(m_items.size())))
        return -1;
    return static_cast<int32_t>(band) - 1;
}

std::optional<math::Vec2> ListBox::WalkPointer(int32_t key, const math::Vec2& pointer)
{
    // No rows, or a row height that is zero, negative or NaN, gives no position.
    if (m_items.empty() || !(m_rowHeight > 0.0f))
        return std::nullopt;
    const math::Rect screen = GetScreenRect();
    const float rowsRight = Bar().IsNeeded() ? screen.left + Bar().Left() : screen.right;
    // The bar's column counts as outside; x excludes the right end, y includes both ends.
    const bool inside = screen.left <= pointer.x && pointer.x < rowsRight &&
                        screen.top <= pointer.y && pointer.y <= screen.bottom;
    const float at = (inside ? pointer.y : screen.Center().y) - screen.top;
    const auto last = static_cast<int32_t>(m_items.size()) - 1;
    const int32_t from =
        std::clamp(static_cast<int32_t>(std::ceil((at + GetScroll()) / m_rowHeight)) - 1, 0, last);
    // A pointer outside the rows lands, on Up or Down, on the centre row itself rather than one
    // beside it.
    const int32_t step = inside ? 1 : 0;
    const auto page =
        std::max(1, static_cast<int32_t>(std::floor(screen.Height() / m_rowHeight)) - 1);
    int32_t to = from;
    switch (key)
    {
    case platform::VirtualKey::Up:
        to = from - step;
        break;
    case platform::VirtualKey::Down:
        to = from + step;
        break;
    case platform::VirtualKey::Prior:
        to = from - page;
        break;
    case platform::VirtualKey::Next:
        to = from + page;
        break;
    case platform::VirtualKey::Home:
        to = 0;
        break;
    case platform::VirtualKey::End:
        to = last;
        break;
    default:
        return std::nullopt;
    }
    to = std::clamp(to, 0, last);
    // The row is scrolled into view first, so the position below uses the new scroll.
    ShowRow(to);
    const float x = inside ? pointer.x : (screen.left + rowsRight) * 0.5f;
    const float rowTop = static_cast<float>(to) * m_rowHeight - GetScroll();
    // The middle of the target row in screen coordinates; x stays with the pointer when it was
    // inside.
    return math::Vec2(x, screen.top + rowTop + m_rowHeight * 0.5f);
}

void ListBox::ShowRow(int32_t index)
{
    if (!IsRow(index))
        return;
    const float top = static_cast<float>(index) * m_rowHeight;
    const float scroll = GetScroll();
    // Row 7, 20 high, in a window 100 high scrolled to 0 has its top at 140 and bottom at 160, so
    // the scroll becomes min(140, 60) = 60. The min keeps a row taller than the window showing its
    // top.
    if (top < scroll)
        ScrollTo(top);
    else if (top + m_rowHeight > scroll + GetRect().Height())
        ScrollTo(std::min(top, top + m_rowHeight - GetRect().Height()));
}

float ListBox::GetScroll() const
{
    // Ten rows 20 high in a window 100 high can scroll from 0 to 100; with five or fewer the
    // scroll is always 0.
    const float beyond = static_cast<float>(m_items.size()) * m_rowHeight - GetRect().Height();
    // Also a NaN offset or row height comes out as the top.
    return beyond > 0.0f && m_scroll > 0.0f ? std::min(m_scroll, beyond) : 0.0f;
}

math::Vec2 ListBox::Local(const Event& event) const
{
    return {event.x - GetRect().left, event.y - GetRect().top};
}

void ListBox::ScrollTo(float scroll)
{
    m_scroll = scroll;
    // Stored, then clamped against the current rows and height.
    m_scroll = GetScroll();
}

ScrollBar& ListBox::Bar()
{
    const math::Rect& rect = GetRect();
    m_bar.Layout(rect.Width(), rect.Height(), static_cast<float>(m_items.size()) * m_rowHeight,
                 GetScroll());
    return m_bar;
}

void ListBox::OnSelect() {}

void ListBox::AddItem(const std::string& text)
{
    Item item;
    item.text = text;
    if (m_font)
    {
        const int size = Text::FontSize(m_rowHeight);
        // Room is left for the scroll bar that more rows bring, so that a name keeps its look.
        const float room = GetRect().Width() - 2.0f * m_padding - ScrollBar::kWidth;
        const std::string shown = ShortenedText(*m_font, text, room, false);
        item.label = m_font->CreateText(shown, size, m_textColor);
        // Item.text keeps the full name, which matching and "on_change" use; only the labels are
        // shortened.
        item.highlighted = m_font->CreateText(shown, size, m_selectedTextColor);
    }
    m_items.push_back(std::move(item));
}

void ListBox::SelectByText(const std::string& text)
{
    // Only the first row with the text is selected and scrolled into view.
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].text == text)
        {
            m_selected = static_cast<int32_t>(i);
            ShowRow(m_selected);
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
    // With no selection (-1), IsRow refuses and nothing is removed.
    RemoveAt(m_selected);
}

bool ListBox::IsRow(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_items.size();
}

const std::string* ListBox::TextAt(int32_t index) const
{
    // The pointer lasts only until the rows change.
    return IsRow(index) ? &m_items[static_cast<size_t>(index)].text : nullptr;
}

} // namespace gui
