#pragma once

#include "tools/imagekit/Image.h"

#include <cmath>
#include <functional>
#include <vector>

// Signed distances to shapes (negative inside), and painting by distance, so that every edge is
// antialiased by how far the pixel's centre lies from it.
namespace imagekit
{

struct Point
{
    float x;
    float y;
};

// The length of a vector; plain, not guarded against overflow like std::hypot (and faster).
inline float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

float CircleDistance(Point p, Point centre, float radius);
float EllipseDistance(Point p, Point centre, float rx, float ry);
// A box of the given half sizes with corners rounded by `radius`.
float RoundBoxDistance(Point p, Point centre, float halfWidth, float halfHeight, float radius);
// A capsule: the segment a-b thickened by `radius`.
float SegmentDistance(Point p, Point a, Point b, float radius);
// A closed polygon given by its corners in order.
float PolygonDistance(Point p, const std::vector<Point>& corners);
// A star of `points` tips between the outer and inner radius, one tip pointing up.
std::vector<Point> StarCorners(Point centre, int points, float outer, float inner,
                               float turn = 0.0f);

// How much of a pixel a shape covers when its centre is `distance` pixels from the edge.
inline float Coverage(float distance)
{
    return Clamp01(0.5f - distance);
}

using DistanceFunction = std::function<float(Point)>;
using PaintFunction = std::function<Color(Point)>;

// Paints every pixel inside the shape (and its antialiased edge) with the paint's colour at
// the pixel's centre, blended over what is there. Only the given box of pixels is visited.
void Fill(Image& image, const DistanceFunction& shape, const PaintFunction& paint, int left = 0,
          int top = 0, int right = -1, int bottom = -1);
void Fill(Image& image, const DistanceFunction& shape, const Color& color);

// A soft shadow of the shape: filled, blurred by `blur` pixels and blended with `color`.
void Shadow(Image& image, const DistanceFunction& shape, const Color& color, int blur);

} // namespace imagekit
