#pragma once

#include "vesk/math/Vec2.h"

namespace math
{

// A segment directed from (x1, y1) to (x2, y2).
struct Line
{
    float x1 = 0.0f;
    float y1 = 0.0f;
    float x2 = 0.0f;
    float y2 = 0.0f;

    constexpr Line() = default;
    constexpr Line(float ax, float ay, float bx, float by) : x1(ax), y1(ay), x2(bx), y2(by) {}
    constexpr Line(const Vec2& a, const Vec2& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

    constexpr Vec2 Start() const { return {x1, y1}; }
    constexpr Vec2 End() const { return {x2, y2}; }
    constexpr Vec2 Delta() const { return {x2 - x1, y2 - y1}; }
    float Length() const;
    constexpr float LengthSquared() const { return Delta().LengthSquared(); }

    // True when the two segments cross or touch; parallel and degenerate segments (collinear
    // overlaps included) never intersect.
    bool Intersects(const Line& other) const;
    // +1 when the point lies to the left of the line looking from start to end on the screen (y
    // downwards), -1 otherwise (on the line included).
    int Side(const Vec2& point) const;
};

} // namespace math
