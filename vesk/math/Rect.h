#pragma once

#include "vesk/math/Vec2.h"

class TiXmlElement;
class TiXmlNode;

namespace math
{

struct Line;

// An axis-aligned rectangle (left, top, right, bottom) in view units or texture coordinates.
// Normalised when left <= right and top <= bottom; most operations expect that.
struct Rect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    // Read with ReadXml from all zeros, then normalised; a null element (or a node that is not an
    // element) gives the empty rectangle.
    explicit Rect(const TiXmlElement* element);
    explicit Rect(const TiXmlNode* node);

    static Rect FromCorners(const Vec2& a, const Vec2& b);

    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    constexpr Vec2 Size() const { return {Width(), Height()}; }
    constexpr Vec2 TopLeft() const { return {left, top}; }
    constexpr Vec2 Center() const { return {(left + right) * 0.5f, (top + bottom) * 0.5f}; }
    // Edges included.
    constexpr bool Contains(const Vec2& p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }

    void Normalize();
    void Offset(float dx, float dy);
    void MoveTo(float x, float y);
    void SetSize(float w, float h);
    void SetSize(const Vec2& size) { SetSize(size.x, size.y); }
    // Intersects in place; rectangles that do not overlap leave right < left or bottom < top.
    void Clip(const Rect& other);
    // True when the segment has an end inside (edges included) or crosses an edge.
    bool Intersects(const Line& line) const;
    bool Intersects(const Vec2& a, const Vec2& b) const;

    // Applies, in this order and each only when present: "x", "y", "left", "top" (each sets both
    // edges of its axis), "right", "bottom", "w", "h", "width", "height" (extents from left and
    // top). Without a horizontal extent right becomes left, without a vertical one bottom becomes
    // top. Does not normalise.
    void ReadXml(const TiXmlElement* element);

    constexpr bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }

    static const Rect Empty;
    // The whole area of a texture in texture coordinates.
    static const Rect Unit;
};

inline constexpr Rect Rect::Empty{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Rect Rect::Unit{0.0f, 0.0f, 1.0f, 1.0f};

} // namespace math
