/*
 * Shows an unsigned bound value as decimal text that counts toward each new value over a set time.
 * Draw drives the whole path. Each frame, Count compares the bound value with the one on show and
 * starts or retargets a count at the frame clock's time. CountedValue gives the in-between value.
 * Rebuild then remakes the label and refits the rectangle against the anchor saved by Load.
 */
#include "vesk/gui/Number.h"

#include "vesk/core/Clock.h"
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

#include <algorithm>
#include <cmath>

namespace gui
{

uint32_t Number::CountedValue(uint32_t start, uint32_t target, uint32_t elapsed, uint32_t duration)
{
    if (elapsed >= duration)
        return target;
    // 64 bits hold every distance between two unsigned 32-bit values, either way.
    const int64_t distance = int64_t{target} - int64_t{start};
    // Example: start 10, target 4, 250 of 1000 ms. The share is 250 * -6 / 1000 = -1.5, which
    // truncates to -1, so 9 is shown.
    const double share = static_cast<double>(elapsed) * static_cast<double>(distance) /
                         static_cast<double>(duration);
    const int64_t shown = int64_t{start} + static_cast<int64_t>(std::trunc(share));
    // The clamp holds the result between start and target, so the cast back to 32 bits cannot
    // wrap.
    const int64_t low = std::min<int64_t>(start, target);
    const int64_t high = std::max<int64_t>(start, target);
    return static_cast<uint32_t>(std::clamp(shown, low, high));
}

Number::Number(const TiXmlElement* element) : DrawableWindow(element), core::Context::Link(element)
{
    Load(element);
}

Number::Number(const TiXmlNode* node) : Number(node ? node->ToElement() : nullptr) {}

Number::Number(const std::string& name, const math::Rect& rect, uint32_t value,
               core::ptr<render::IFont> font, float size, int32_t align)
    : DrawableWindow(name, rect), m_anchor(rect), m_font(std::move(font)), m_align(align),
      m_size(size)
{
    SetValue(core::Value(value));
}

Number::~Number() = default;

void Number::Load(const TiXmlElement* element)
{
    m_counting = false;
    // The anchor is the rectangle before any refit. Rebuild places every label against it, so the
    // repeated SetRect calls do not drift.
    m_anchor = GetRect();
    m_rotoTime = 1000;
    m_shown = m_target = m_start = 0;
    m_upOnly = false;
    m_drawn = false;
    if (!element)
        return;
    if (const char* count = element->Attribute("count"))
        m_upOnly = std::string(count) == "up";
    if (const char* size = element->Attribute("size"))
        m_size = core::ParseFloat(size);
    if (const char* rotoTime = element->Attribute("roto_time"))
        m_rotoTime = core::ParseUInt(rotoTime);
    if (const char* value = element->Attribute("value"))
    {
        m_target = core::ParseUInt(value);
        // The shown value was just reset to 0. Without count="up", the first frames therefore
        // count from 0 up to this value.
        SetValue(core::Value(m_target));
    }
    m_align = Text::ParseAlign(element->Attribute("align"));
    if (const char* font = element->Attribute("font"))
        m_font = render::FontCache::Get().Get(font);
}

void Number::Draw()
{
    if (!BeginDraw())
        return;
    Count(core::Clock::Get().Now());
    if (m_label)
    {
        render::IRender& renderer = *GetRenderer();
        const math::Rect& rect = GetRect();
        const render::WorldMatrixScope origin(
            renderer, math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        renderer.SetTextureFilter(render::TextureFilter::Point);
        m_label->Draw(renderer);
    }
    EndDraw();
}

void Number::Count(uint32_t now)
{
    const uint32_t value = GetValue().AsUInt();
    const bool firstFrame = !m_drawn;
    m_drawn = true;
    // The first frame drawn and any fall skip the count and show the value at once. m_drawn makes
    // the first-frame rule fire once per Load.
    if (m_upOnly && (firstFrame || value < m_shown))
    {
        m_counting = false;
        m_shown = m_target = value;
        Rebuild();
        return;
    }
    if (value == m_shown)
    {
        m_counting = false;
        // A value that never moves (a score of 0 at the start) is still shown.
        if (!m_label)
            Rebuild();
        return;
    }
    // A new value during a count restarts it from what is on show, with a fresh start time. An
    // unchanged target just goes on counting.
    if (!m_counting || value != m_target)
    {
        m_start = m_shown;
        m_startTime = now;
        m_target = value;
        m_counting = true;
    }
    m_shown = CountedValue(m_start, m_target, now - m_startTime, m_rotoTime);
    Rebuild();
}

void Number::Rebuild()
{
    m_label = core::ptr<render::TextLabel>();
    // Without a font the label stays empty and the rectangle keeps its last size.
    if (!m_font.Get())
        return;
    m_label = m_font->CreateText(core::IntToString(m_shown), Text::FontSize(m_size), GetColor());
    math::Rect rect = m_anchor;
    rect.SetSize(m_label->m_width, m_label->m_height);
    // Right alignment puts the text's right edge at the anchor's left. Centring puts its middle
    // there, because the rect starts at the anchor's left before the half-width offset.
    if (m_align == Text::Right)
        rect.MoveTo(m_anchor.left - m_label->m_width, m_anchor.top);
    else if (m_align == Text::Center)
        rect.Offset(rect.Width() * -0.5f, 0.0f);
    SetRect(rect);
}

} // namespace gui
