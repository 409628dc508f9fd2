/*
 * Computes signed distances in pixels to simple shapes and paints with them. Fill samples a
 * distance at each pixel centre, and Coverage turns it into an antialiased edge one pixel wide.
 * Shadow fills a transparent layer, blurs it and draws it back.
 */
#include "tools/imagekit/Shapes.h"

#include <algorithm>
#include <cmath>

namespace imagekit
{

float CircleDistance(Point p, Point centre, float radius)
{
    return Length(p.x - centre.x, p.y - centre.y) - radius;
}

float EllipseDistance(Point p, Point centre, float rx, float ry)
{
    // Scaled circle: exact on the axes and close enough elsewhere for soft shapes.
    const float dx = (p.x - centre.x) / rx;
    const float dy = (p.y - centre.y) / ry;
    // Scaling by the smaller radius keeps the sign but underestimates along the longer axis: with
    // rx 10 and ry 5, a point 20 along x gives 5 rather than 10.
    return (Length(dx, dy) - 1.0f) * std::min(rx, ry);
}

float RoundBoxDistance(Point p, Point centre, float halfWidth, float halfHeight, float radius)
{
    const float qx = std::abs(p.x - centre.x) - halfWidth + radius;
    const float qy = std::abs(p.y - centre.y) - halfHeight + radius;
    const float outside = Length(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // The folded point is measured against a box shrunk by the radius. Half sizes 10 x 5 with
    // radius 0 give -5 at the centre and 2 at 12 along x.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(Point p, Point a, Point b, float radius)
{
    const float bx = b.x - a.x;
    const float by = b.y - a.y;
    const float length = bx * bx + by * by;
    const float t = length > 0.0f ? Clamp01(((p.x - a.x) * bx + (p.y - a.y) * by) / length) : 0.0f;
    return Length(p.x - a.x - bx * t, p.y - a.y - by * t) - radius;
}

float PolygonDistance(Point p, const std::vector<Point>& corners)
{
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
    {
        const Point& a = corners[i];
        const Point& b = corners[j];
        best = std::min(best, SegmentDistance(p, a, b, 0.0f));
        // This is an even-odd crossing test along a ray to the right. The division runs only when
        // the edge spans p.y, so b.y differs from a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside ? -best : best;
}

std::vector<Point> StarCorners(Point centre, int points, float outer, float inner, float turn)
{
    std::vector<Point> corners;
    const float pi = 3.14159265f;
    for (int i = 0; i < points * 2; ++i)
    {
        // Corners alternate outer and inner, pi / points apart, and -pi/2 puts corner 0 straight
        // up because y grows downwards. Five points give 10 corners 36 degrees apart.
        const float angle =
            -pi / 2.0f + turn + pi * static_cast<float>(i) / static_cast<float>(points);
        const float radius = i % 2 == 0 ? outer : inner;
        corners.push_back(
            {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return corners;
}

void Fill(Image& image, const DistanceFunction& shape, const PaintFunction& paint, int left,
          int top, int right, int bottom)
{
    if (right < 0)
        right = image.Width();
    if (bottom < 0)
        bottom = image.Height();
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, image.Width());
    bottom = std::min(bottom, image.Height());
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Distance 0 gives coverage 0.5, -0.5 or less gives 1, and 0.5 or more gives 0.
            const float coverage = Coverage(shape(p));
            if (coverage > 0.0f)
                image.Blend(x, y, paint(p), coverage);
        }
}

void Fill(Image& image, const DistanceFunction& shape, const Color& color)
{
    Fill(image, shape, [&](Point) { return color; });
}

void Shadow(Image& image, const DistanceFunction& shape, const Color& color, int blur)
{
    // The layer starts in the shadow's colour at zero alpha, so blurred edges fade in that colour.
    Image layer(image.Width(), image.Height(), WithAlpha(color, 0.0f));
    Fill(layer, shape, color);
    image.Draw(layer.Blurred(blur), 0, 0);
}

} // namespace imagekit
