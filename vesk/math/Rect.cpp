/*
 * Implements Rect's construction from XML or two corners, its in-place edits and its segment
 * tests. ReadXml fills the fields attribute by attribute and the constructors normalise
 * afterwards, so swapped edges in the input are fixed only there. Clip and the edit methods leave
 * the rectangle as they make it.
 */
#include "vesk/math/Rect.h"

#include "vesk/math/Line.h"
#include "vesk/math/XmlFloat.h"

#include <tinyxml.h>

#include <algorithm>
#include <utility>

namespace math
{

Rect::Rect(const TiXmlElement* element)
{
    ReadXml(element);
    Normalize();
}

// A null node or a non-element passes a null element on, and ReadXml then leaves every field at
// zero.
Rect::Rect(const TiXmlNode* node) : Rect(node ? node->ToElement() : nullptr) {}

Rect Rect::FromCorners(const Vec2& a, const Vec2& b)
{
    Rect rect(a.x, a.y, b.x, b.y);
    rect.Normalize();
    return rect;
}

void Rect::Normalize()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void Rect::Offset(float dx, float dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void Rect::MoveTo(float x, float y)
{
    // Shifting by the difference keeps width and height: (2, 3, 5, 7) moved to (10, 10) becomes
    // (10, 10, 13, 14).
    Offset(x - left, y - top);
}

void Rect::SetSize(float w, float h)
{
    right = left + w;
    bottom = top + h;
}

void Rect::Clip(const Rect& other)
{
    // Clip of (0, 0, 10, 10) with (5, 5, 20, 20) gives (5, 5, 10, 10).
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::min(right, other.right);
    bottom = std::min(bottom, other.bottom);
}

bool Rect::Intersects(const Line& line) const
{
    return Intersects(line.Start(), line.End());
}

bool Rect::Intersects(const Vec2& a, const Vec2& b) const
{
    // An end inside decides at once; otherwise the segment must cross one of the four edges,
    // listed clockwise like Quad(rect).
    if (Contains(a) || Contains(b))
        return true;
    const Line segment(a, b);
    const Line edges[] = {
        {left, top, right, top},
        {right, top, right, bottom},
        {right, bottom, left, bottom},
        {left, bottom, left, top},
    };
    for (const Line& edge : edges)
    {
        if (segment.Intersects(edge))
            return true;
    }
    return false;
}

void Rect::ReadXml(const TiXmlElement* element)
{
    float v = 0.0f;
    if (ReadFloatAttribute(element, "x", v))
        left = right = v;
    if (ReadFloatAttribute(element, "y", v))
        top = bottom = v;
    if (ReadFloatAttribute(element, "left", v))
        left = right = v;
    if (ReadFloatAttribute(element, "top", v))
        top = bottom = v;
    // right and bottom are read straight into the fields, and a later "w", "width", "h" or
    // "height" overrides them: left 2, right 9, w 3 gives right 5.
    const bool hasRight = ReadFloatAttribute(element, "right", right);
    const bool hasBottom = ReadFloatAttribute(element, "bottom", bottom);
    const bool hasW = ReadFloatAttribute(element, "w", v);
    if (hasW)
        right = left + v;
    const bool hasH = ReadFloatAttribute(element, "h", v);
    if (hasH)
        bottom = top + v;
    const bool hasWidth = ReadFloatAttribute(element, "width", v);
    if (hasWidth)
        right = left + v;
    const bool hasHeight = ReadFloatAttribute(element, "height", v);
    if (hasHeight)
        bottom = top + v;
    // bottom then follows top whatever it held before, so ReadXml on an existing rectangle does
    // not keep an old extent.
    if (!hasH && !hasBottom && !hasHeight)
        bottom = top;
    if (!hasW && !hasRight && !hasWidth)
        right = left;
}

} // namespace math
