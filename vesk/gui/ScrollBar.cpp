#include "vesk/gui/ScrollBar.h"

#include "vesk/render/IRender.h"

#include <algorithm>

namespace gui
{
namespace
{
// Short enough for a long list, long enough to take hold of.
constexpr float kMinThumb = 20.0f;
// The track shows where the thumb can go without competing with the rows.
constexpr float kTrackOpacity = 0.25f;
} // namespace

void ScrollBar::Layout(float width, float height, float content, float offset)
{
    m_width = width;
    m_height = height;
    m_content = content;
    m_offset = offset;
}

bool ScrollBar::IsNeeded() const
{
    return m_content > m_height && m_height > 0.0f;
}

float ScrollBar::MaxOffset() const
{
    return IsNeeded() ? m_content - m_height : 0.0f;
}

bool ScrollBar::Contains(const math::Vec2& point) const
{
    return IsNeeded() && math::Rect(Left(), 0.0f, m_width, m_height).Contains(point);
}

math::Rect ScrollBar::Thumb() const
{
    if (!IsNeeded())
        return {};
    const float length = std::min(m_height, std::max(kMinThumb, m_height * m_height / m_content));
    const float top = (m_height - length) * (m_offset / MaxOffset());
    return {Left(), top, m_width, top + length};
}

float ScrollBar::Press(float y)
{
    const math::Rect thumb = Thumb();
    if (y < thumb.top)
        return Clamp(m_offset - m_height);
    if (y > thumb.bottom)
        return Clamp(m_offset + m_height);
    m_held = true;
    m_grip = y - thumb.top;
    return m_offset;
}

float ScrollBar::DragTo(float y) const
{
    const math::Rect thumb = Thumb();
    const float travel = m_height - thumb.Height();
    if (!(travel > 0.0f))
        return m_offset;
    return Clamp((y - m_grip) / travel * MaxOffset());
}

float ScrollBar::Clamp(float offset) const
{
    return std::clamp(offset, 0.0f, MaxOffset());
}

void ScrollBar::Draw(render::IRender& renderer) const
{
    if (!IsNeeded())
        return;
    renderer.SetBlendMode(render::BlendMode::Alpha);
    math::Color track = m_color;
    track.a *= kTrackOpacity;
    renderer.FillRect(math::Rect(Left(), 0.0f, m_width, m_height), track);
    // A middle column and two shorter sides: rounded ends at this width, no overlap to blend.
    const math::Rect t = Thumb();
    renderer.FillRect(math::Rect(t.left + 1.0f, t.top, t.right - 1.0f, t.bottom), m_color);
    renderer.FillRect(math::Rect(t.left, t.top + 1.0f, t.left + 1.0f, t.bottom - 1.0f), m_color);
    renderer.FillRect(math::Rect(t.right - 1.0f, t.top + 1.0f, t.right, t.bottom - 1.0f), m_color);
}

} // namespace gui
