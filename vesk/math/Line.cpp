#include "vesk/math/Line.h"

#include <cmath>

namespace math
{

float Line::Length() const
{
    return std::sqrt(LengthSquared());
}

bool Line::Intersects(const Line& other) const
{
    const Vec2 da = Delta();
    const Vec2 db = other.Delta();
    const float den = da.y * db.x - db.y * da.x;
    if (den == 0.0f)
        return false;
    const float inv = 1.0f / den;
    const float tB = ((other.y1 - y1) * da.x - da.y * (other.x1 - x1)) * inv;
    if (!(tB >= 0.0f && tB <= 1.0f)) // NaN from a vanishing denominator counts as a miss
        return false;
    const float tA = (db.y * (x1 - other.x1) - (y1 - other.y1) * db.x) * inv;
    return tA >= 0.0f && tA <= 1.0f;
}

int Line::Side(const Vec2& point) const
{
    // Only the sign matters: scaling by the (positive) squared lengths would not change it.
    const float v = (x1 - x2) * (point.y - y2) + (y2 - y1) * (point.x - x2);
    return v > 0.0f ? 1 : -1;
}

} // namespace math
