/*
 * Draws a bar for a 0-to-1 context value and moves its filled edge toward each new value.
 * OnChanged clamps the value. It then either places the fill at once or starts a linear animation,
 * which Update advances by the frame clock. Both paths end in PlaceFill. Draw paints the back,
 * then masks the front to the fill rectangle through the stencil and lays the shadow over it.
 */
#include "vesk/gui/Progress.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Tile.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>

namespace gui
{

namespace
{
// Closer than this to the target counts as there.
constexpr float kNear = 0.01f;
// Animation times up to this many milliseconds show changes at once.
constexpr float kShortest = 2.0f;

// Gives a tile from the first child element of that name, or none; the element must not be null.
core::ptr<render::Tile> PartOf(const TiXmlElement* element, const char* name)
{
    const TiXmlElement* part = element->FirstChildElement(name);
    return part ? core::make_ptr<render::Tile>(part) : core::ptr<render::Tile>();
}
} // namespace

Progress::Progress(const TiXmlElement* element)
    : DrawableWindow(element), core::Context::Link(element)
{
    Load(element);
}

Progress::Progress(const TiXmlNode* node) : Progress(node ? node->ToElement() : nullptr) {}

Progress::Progress(const std::string& name, const math::Rect& rect)
    : DrawableWindow(name, rect), m_vertical(rect.Height() > rect.Width())
{
}

Progress::~Progress() = default;

void Progress::Load(const TiXmlElement* element)
{
    const math::Rect& window = GetRect();
    m_vertical = window.Height() > window.Width();
    if (element)
    {
        m_back = PartOf(element, "back");
        m_front = PartOf(element, "front");
        m_shadow = PartOf(element, "shadow");
    }
    m_animating = false;
    // The fill starts as the whole window. PlaceFill(0) then collapses its moving edge onto the
    // fixed one.
    m_fillRect = window;
    PlaceFill(0.0f);
    m_current = 0.0f;
    m_target = 0.0f;
    m_animationTime = 1.0f;
    if (element)
        if (const char* time = element->Attribute("animation_time"))
            m_animationTime = core::ParseFloat(time);
    // Load ends by taking the bound value, so a bar with an animation time animates up from 0 when
    // loaded.
    OnChanged();
}

void Progress::PlaceFill(float value)
{
    const math::Rect& window = GetRect();
    if (m_vertical)
        m_fillRect.top = window.bottom - window.Height() * value;
    else
        m_fillRect.right = window.left + window.Width() * value;
}

void Progress::OnChanged()
{
    Refresh();
    const float value = std::clamp(GetValue().AsFloat(), 0.0f, 1.0f);
    // Example with 500 ms: a change from 0.2 to 0.7 animates from wherever the fill is now. A
    // change to 0.705 while heading for 0.7 is ignored.
    if (m_animationTime > kShortest)
    {
        // A value next to the target lets a running animation go on.
        if (std::fabs(value - m_target) > kNear)
        {
            m_animating = true;
            m_start = m_current;
            m_target = value;
            m_startTime = core::Clock::Get().Now();
        }
        return;
    }
    m_current = value;
    PlaceFill(value);
}

void Progress::Update()
{
    if (!m_animating)
        return;
    const auto elapsed = static_cast<float>(core::Clock::Get().Now() - m_startTime);
    // Example: start 0.2, target 0.7, 250 of 500 ms gives 0.2 + 0.5 * 0.5 = 0.45.
    float value = m_start + (elapsed / m_animationTime) * (m_target - m_start);
    // The last frame snaps to the target, whatever the frame rate.
    if (std::fabs(m_target - value) <= kNear || elapsed >= m_animationTime)
    {
        value = m_target;
        m_animating = false;
    }
    m_current = value;
    PlaceFill(value);
}

void Progress::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = *GetRenderer();
    if (m_back)
        renderer.DrawTile(GetRect(), *m_back);
    // The bound value itself, not the animated one: a bar going down to 0 loses its front at once.
    if (GetValue().AsFloat() > 0.0f)
        DrawFront(renderer);
    EndDraw();
}

void Progress::DrawFront(render::IRender& renderer) const
{
    // The stencil is cleared and written with the fill rectangle alone under the NoColor blend
    // mode, so the front tile drawn next shows only inside the fill.
    renderer.ClearStencil();
    renderer.EnableStencilTest();
    renderer.BeginStencilWrite();
    renderer.SetBlendMode(render::BlendMode::NoColor);
    renderer.FillRect(m_fillRect, math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    renderer.EndStencilWrite();
    renderer.SetBlendMode(render::BlendMode::Alpha);
    if (m_front)
        renderer.DrawTile(GetRect(), *m_front);
    renderer.DisableStencilTest();
    // The shadow is drawn after the test is off, so it is stretched to the fill rectangle rather
    // than masked.
    if (m_shadow)
        renderer.DrawTile(m_fillRect, *m_shadow);
}

} // namespace gui
