#pragma once

#include "vesk/math/Vec2.h"
#include "vesk/math/Vec3.h"

namespace math
{

// The plane a*x + b*y + c*z + d = 0, not normalised.
struct Plane
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;

    constexpr Plane() = default;
    constexpr Plane(float pa, float pb, float pc, float pd) : a(pa), b(pb), c(pc), d(pd) {}
    // Through three points; its normal is (p2 - p1) x (p3 - p1).
    Plane(const Vec3& p1, const Vec3& p2, const Vec3& p3);
    // The vertical plane through the screen edge from 'from' to 'to': points to the right of the
    // edge, looking along it with y downwards, give positive values. Clip planes are built so.
    Plane(const Vec2& from, const Vec2& to);

    // a*x + b*y + c*z + d: positive on the side the normal points to.
    constexpr float Evaluate(const Vec3& p) const { return a * p.x + b * p.y + c * p.z + d; }
};

} // namespace math
