/*
 * Builds the basic transforms, element-wise and product arithmetic, and point transformation with
 * a perspective divide for Matrix4. Each factory starts from the default identity and overwrites
 * only the entries it needs. Products and transposes go through the row and column accessor, so
 * the row-major storage sets the element order.
 */
#include "vesk/math/Matrix4.h"

#include <cmath>

namespace math
{

Matrix4 Matrix4::Translation(float x, float y, float z)
{
    // Starting from the identity keeps the 3x3 part and the bottom row (0, 0, 0, 1), so only the
    // last column moves a point.
    Matrix4 m;
    m(0, 3) = x;
    m(1, 3) = y;
    m(2, 3) = z;
    return m;
}

Matrix4 Matrix4::Scaling(float x, float y, float z)
{
    Matrix4 m;
    m(0, 0) = x;
    m(1, 1) = y;
    m(2, 2) = z;
    return m;
}

Matrix4 Matrix4::Rotation(float angle, float x, float y, float z)
{
    // With t = 1 - cos, each element is an axis term plus c or s; for axis (0, 0, 1) and angle
    // pi/2, c = 0 and s = 1 give m(0, 1) = -1 and m(1, 0) = 1, so x turns into y.
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float t = 1.0f - c;
    // clang-format off
    return {c + x * x * t,     x * y * t - z * s, x * z * t + y * s, 0.0f,
            x * y * t + z * s, c + y * y * t,     y * z * t - x * s, 0.0f,
            x * z * t - y * s, y * z * t + x * s, c + z * z * t,     0.0f,
            0.0f,              0.0f,              0.0f,              1.0f};
    // clang-format on
}

bool Matrix4::operator==(const Matrix4& other) const
{
    for (int i = 0; i < 16; ++i)
    {
        if (m_m[i] != other.m_m[i])
            return false;
    }
    return true;
}

Matrix4 Matrix4::operator+(const Matrix4& other) const
{
    Matrix4 sum;
    for (int i = 0; i < 16; ++i)
        sum.m_m[i] = m_m[i] + other.m_m[i];
    return sum;
}

Matrix4 Matrix4::operator-() const
{
    Matrix4 negated;
    for (int i = 0; i < 16; ++i)
        negated.m_m[i] = -m_m[i];
    return negated;
}

Matrix4 Matrix4::operator*(const Matrix4& other) const
{
    // Every entry is assigned in the loop, so the starting value never reaches the result.
    Matrix4 product = Zero;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            // Row i of this times column j of other, so Translation * Scaling applied to a point
            // scales first, then translates.
            for (int k = 0; k < 4; ++k)
                sum += (*this)(i, k) * other(k, j);
            product(i, j) = sum;
        }
    }
    return product;
}

Matrix4 Matrix4::Transposed() const
{
    Matrix4 t;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            t(i, j) = (*this)(j, i);
    }
    return t;
}

Vec3 Matrix4::TransformPoint3(const Vec3& p) const
{
    const Matrix4& m = *this;
    const float w = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    // For an affine matrix the bottom row is (0, 0, 0, 1), so w is 1 and the divide leaves the
    // point as computed.
    const float inv = 1.0f / w;
    return {(m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3)) * inv,
            (m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3)) * inv,
            (m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)) * inv};
}

Vec2 Matrix4::TransformPoint2(const Vec2& p) const
{
    // The point is taken at z = 0 and the z of the result is dropped.
    const Vec3 r = TransformPoint3({p.x, p.y, 0.0f});
    return {r.x, r.y};
}

} // namespace math
