/*
 * Lays a horizontal slider's pictures out from its bound value and turns presses, moves, keys and
 * wheel notches into new values. Construction reads the parts, spans back and front across the
 * window, then calls OnChanged so the first layout matches the value already stored. OnChanged is
 * where the front's width, its cut texture coordinates and the key's position are worked out. The
 * event paths write the value with SetValue and fire "on_change" without touching the rectangles,
 * and Draw uses the rectangles as OnChanged left them.
 */
#include "vesk/gui/Slider.h"

#include "vesk/gui/Style.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace gui
{

namespace
{
// The element's own part of that name where it has one, else the style's.
Style::Part PartOf(const TiXmlElement* element, const char* name, const Style::Part* styled)
{
    // A null element goes straight to the style's part. With neither, the returned Part has an
    // empty tile, which LoadParts treats as absent.
    if (const TiXmlElement* own = element ? element->FirstChildElement(name) : nullptr)
        return Style::Part(own);
    return styled ? *styled : Style::Part();
}
} // namespace

Slider::Slider(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    LoadParts(element);
    // Spanned after LoadParts so that the loaded heights are kept. For example, a window (10, 20,
    // 110, 40) and a back 8 high give a back from 10 to 110 across and 26 to 34 down.
    Span(m_backRect);
    Span(m_frontRect);
    SetEnabled(true);
    // Last, so the front is cut to the value already stored rather than drawn whole.
    OnChanged();
}

Slider::Slider(const std::string& name, const math::Rect& rect, core::ptr<render::Tile> front,
               core::ptr<render::Tile> back)
    : DrawableWindow(name, rect), m_front(std::move(front)), m_back(std::move(back)),
      m_frontRect(rect), m_backRect(rect)
{
    // m_frontUv keeps the tile's whole range. m_frontCutUv is recut from it on every OnChanged.
    if (m_front)
        m_frontUv = m_frontCutUv = m_front->m_uv;
    SetEnabled(true);
    OnChanged();
}

Slider::~Slider() = default;

void Slider::LoadParts(const TiXmlElement* element)
{
    // Without a style, only the element's own parts are read.
    const Style* style = GetStyle().Get();
    const Style::Part front = PartOf(element, "front", style ? &style->front : nullptr);
    const Style::Part back = PartOf(element, "back", style ? &style->back : nullptr);
    const Style::Part key = PartOf(element, "key", style ? &style->key : nullptr);
    if (front.tile)
    {
        m_front = front.tile;
        m_frontUv = m_frontCutUv = m_front->m_uv;
        m_frontRect = front.rect;
    }
    if (back.tile)
    {
        m_back = back.tile;
        m_backRect = back.rect;
    }
    if (key.tile)
    {
        m_hasKey = true;
        m_key = key.tile;
        m_keyRect = key.rect;
    }
}

void Slider::Span(math::Rect& rect) const
{
    const math::Rect& window = GetRect();
    if (rect.Height() == 0.0f)
        rect = window;
    // The width is set before the move, so the move carries the new size.
    rect.right = rect.left + window.Width();
    rect.MoveTo(window.left, window.top + (window.Height() - rect.Height()) * 0.5f);
}

void Slider::OnChanged()
{
    Refresh();
    // DragTo stores a share below 0 or above 1 when the pointer is past either end. The clamp
    // keeps the front and key inside the window all the same.
    const float value = std::clamp(GetValue().AsFloat(), 0.0f, 1.0f);
    const math::Rect& window = GetRect();
    // For a window with left 10 and width 100 at a value of 0.25, the front ends at 35, and UVs of
    // 0 to 1 are cut to 0 to 0.25.
    m_frontRect.right = window.left + window.Width() * value;
    m_frontCutUv.right = m_frontCutUv.left + (m_frontUv.right - m_frontUv.left) * value;
    // The key travels within the track: centred on the front's end it would overhang both ends.
    if (m_hasKey)
        m_keyRect.MoveTo(window.left + (window.Width() - m_keyRect.Width()) * value,
                         window.top + (window.Height() - m_keyRect.Height()) * 0.5f);
}

void Slider::OnEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::ButtonDown:
        // A press alone leaves the value; only a later Move while held writes one.
        m_dragging = true;
        return;
    case Event::Move:
        if (m_dragging)
            DragTo(event.x);
        return;
    case Event::ButtonUp:
    case Event::Leave:
        m_dragging = false;
        return;
    case Event::KeyDown:
        if (event.code == platform::VirtualKey::Left || event.code == platform::VirtualKey::Right)
            Step(event.code == platform::VirtualKey::Left ? -kKeyStep : kKeyStep);
        return;
    case Event::Wheel:
        // Each notch is one kKeyStep, so a code of 3 moves the value by 0.15.
        Step(kKeyStep * static_cast<float>(event.code));
        return;
    default:
        return;
    }
}

void Slider::Step(float change)
{
    // Rounded to the step, so that a value set by a drag comes onto the keys' grid.
    const float from = std::round(GetValue().AsFloat() / kKeyStep) * kKeyStep;
    const float value = std::clamp(from + change, 0.0f, 1.0f);
    SetValue(core::Value(value));
    FireHandler("on_change", value);
}

void Slider::DragTo(float x)
{
    const math::Rect& window = GetRect();
    // A window without width has no share to divide out: its one position reads as 0.
    const float value = window.Width() > 0.0f ? (x - window.left) / window.Width() : 0.0f;
    // Stored unclamped; only the layout in OnChanged is held to 0 to 1.
    SetValue(core::Value(value));
    FireHandler("on_change", value);
}

void Slider::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = *GetRenderer();
    if (m_back)
        renderer.DrawTile(m_backRect, *m_back);
    // At 0 or below, the front has been cut to no width, so it is skipped. It is drawn with the
    // cut UVs, so the picture is cut at the value rather than squeezed.
    if (m_front && GetValue().AsFloat() > 0.0f)
        renderer.DrawTexture(m_frontRect, m_front->m_color, m_front->GetTexture(), m_frontCutUv);
    if (m_hasKey && m_key)
        renderer.DrawTile(m_keyRect, *m_key);
    EndDraw();
}

} // namespace gui
