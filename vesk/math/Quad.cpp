/*
 * Tests quads against points, rectangles and lines by walking the four edges that join consecutive
 * corners.
 */
#include "vesk/math/Quad.h"

#include "vesk/math/Line.h"
#include "vesk/math/Rect.h"

namespace math
{

Quad::Quad(const Rect& rect)
    : Quad(rect.left, rect.top, rect.right, rect.top, rect.right, rect.bottom, rect.left,
           rect.bottom)
{
}

Line Quad::Edge(int i) const
{
    return {corners[i], corners[(i + 1) % 4]};
}

bool Quad::Contains(const Vec2& point) const
{
    // The point must fall on the same side of all four edges, clockwise or counter-clockwise,
    // hence the test for 4 or -4.
    int sum = 0;
    for (int i = 0; i < 4; ++i)
        sum += Edge(i).Side(point);
    return sum == 4 || sum == -4;
}

bool Quad::Intersects(const Rect& rect) const
{
    // Checking corners first catches a quad wholly inside the rectangle, where no edge crosses the
    // rectangle's border.
    for (const Vec2& corner : corners)
    {
        if (rect.Contains(corner))
            return true;
    }
    for (int i = 0; i < 4; ++i)
    {
        if (rect.Intersects(corners[i], corners[(i + 1) % 4]))
            return true;
    }
    return false;
}

bool Quad::Intersects(const Line& line) const
{
    for (int i = 0; i < 4; ++i)
    {
        if (line.Intersects(Edge(i)))
            return true;
    }
    return false;
}

} // namespace math
