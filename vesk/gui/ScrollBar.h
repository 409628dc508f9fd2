#pragma once

#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

namespace render
{
class IRender;
}

namespace gui
{

// The bar along the right edge of a view whose content is taller than the view: a faint track
// the view's height and a thumb whose length and place show the part in sight. It draws itself
// and turns a press and drag on it into the content's offset. Coordinates are the view's own,
// (0, 0) at its top left; offsets run from 0 (the top in sight) to the content's height less the
// view's.
class ScrollBar
{
public:
    static constexpr float kWidth = 6.0f;
    // Between the bar and what the view draws beside it.
    static constexpr float kGap = 4.0f;

    void SetColor(const math::Color& color) { m_color = color; }
    // The view, width by height, shows the content (its height) from the offset down.
    void Layout(float width, float height, float content, float offset);

    // Only content taller than the view wants a bar.
    bool IsNeeded() const;
    // Where the bar begins: the view's own drawing ends a gap before it.
    float Left() const { return m_width - kWidth; }
    bool Contains(const math::Vec2& point) const;

    // A press at y on the bar: on the thumb it takes hold of it and keeps the offset; above or
    // below it the offset moves one view that way.
    float Press(float y);
    bool IsHeld() const { return m_held; }
    // The offset that brings the held thumb to y.
    float DragTo(float y) const;
    void Let() { m_held = false; }

    // The track, then the thumb, in the view's space.
    void Draw(render::IRender& renderer) const;

private:
    float MaxOffset() const;
    math::Rect Thumb() const;
    float Clamp(float offset) const;

    math::Color m_color;
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_content = 0.0f;
    float m_offset = 0.0f;
    bool m_held = false;
    // Where on the thumb it was taken, from its top.
    float m_grip = 0.0f;
};

} // namespace gui
