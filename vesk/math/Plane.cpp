/*
 * Builds planes from three points, and vertical clip planes from screen edges.
 */
#include "vesk/math/Plane.h"

namespace math
{

Plane::Plane(const Vec3& p1, const Vec3& p2, const Vec3& p3)
    : a(p1.y * (p2.z - p3.z) + p2.y * (p3.z - p1.z) + p3.y * (p1.z - p2.z)),
      b(p1.z * (p2.x - p3.x) + p2.z * (p3.x - p1.x) + p3.z * (p1.x - p2.x)),
      c(p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y)),
      d(-(p1.x * (p2.y * p3.z - p3.y * p2.z) + p2.x * (p3.y * p1.z - p1.y * p3.z) +
          p3.x * (p1.y * p2.z - p2.y * p1.z)))
{
}

// The third point lies under 'from' at z = -10, so the plane holds both the edge and the z
// direction.
Plane::Plane(const Vec2& from, const Vec2& to)
    : Plane(Vec3(from.x, from.y, 0.0f), Vec3(to.x, to.y, 0.0f), Vec3(from.x, from.y, -10.0f))
{
}

} // namespace math
