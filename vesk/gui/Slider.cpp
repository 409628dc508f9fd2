#include "vesk/gui/Slider.h"

#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/VirtualKey.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace gui
{

Slider::Slider(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    LoadParts(element);
    Span(m_backRect);
    Span(m_frontRect);
    SetEnabled(true);
    OnChanged();
}

Slider::Slider(const std::string& name, const math::Rect& rect, core::ptr<render::Tile> front,
               core::ptr<render::Tile> back)
    : DrawableWindow(name, rect), m_front(std::move(front)), m_back(std::move(back)),
      m_frontRect(rect), m_backRect(rect)
{
    if (m_front)
        m_frontUv = m_frontCutUv = m_front->m_uv;
    SetEnabled(true);
    OnChanged();
}

Slider::~Slider() = default;

void Slider::LoadParts(const TiXmlElement* element)
{
    if (!element)
        return;
    if (const TiXmlElement* front = element->FirstChildElement("front"))
    {
        m_front = core::make_ptr<render::Tile>(front);
        m_frontUv = m_frontCutUv = m_front->m_uv;
        m_frontRect = math::Rect(front);
    }
    if (const TiXmlElement* back = element->FirstChildElement("back"))
    {
        m_back = core::make_ptr<render::Tile>(back);
        m_backRect = math::Rect(back);
    }
    if (const TiXmlElement* key = element->FirstChildElement("key"))
    {
        m_hasKey = true;
        m_key = core::make_ptr<render::Tile>(key);
        m_keyRect = math::Rect(key);
    }
}

void Slider::Span(math::Rect& rect) const
{
    const math::Rect& window = GetRect();
    if (rect.Height() == 0.0f)
        rect = window;
    rect.right = rect.left + window.Width();
    rect.MoveTo(window.left, window.top + (window.Height() - rect.Height()) * 0.5f);
}

void Slider::OnChanged()
{
    Refresh();
    const float value = std::clamp(GetValue().AsFloat(), 0.0f, 1.0f);
    const math::Rect& window = GetRect();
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
    if (m_front && GetValue().AsFloat() > 0.0f)
        renderer.DrawTexture(m_frontRect, m_front->m_color, m_front->GetTexture(), m_frontCutUv);
    if (m_hasKey && m_key)
        renderer.DrawTile(m_keyRect, *m_key);
    EndDraw();
}

} // namespace gui
