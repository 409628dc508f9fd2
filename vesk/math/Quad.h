#pragma once

#include "vesk/math/Vec2.h"

namespace math
{

struct Line;
struct Rect;

// Four corners in order; the edges run from each corner to the next and from the last to the first.
struct Quad
{
    Vec2 corners[4];

    constexpr Quad() = default;
    constexpr Quad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
        : corners{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}
    {
    }
    // Corners (left, top), (right, top), (right, bottom), (left, bottom): clockwise on the screen.
    explicit Quad(const Rect& rect);

    // Edge i runs from corner i to corner i + 1 (corner 3 back to corner 0).
    Line Edge(int i) const;
    // True when the point lies on the inner side of every edge, whatever the winding; a point on
    // an edge counts as inside.
    bool Contains(const Vec2& point) const;
    // True when a corner lies in the rectangle or an edge meets it; a rectangle wholly inside the
    // quad without touching an edge gives false.
    bool Intersects(const Rect& rect) const;
    bool Intersects(const Line& line) const;
};

} // namespace math
