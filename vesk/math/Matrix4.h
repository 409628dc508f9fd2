#pragma once

#include "vesk/math/Vec2.h"
#include "vesk/math/Vec3.h"

namespace math
{

// A 4x4 transform stored row by row; points are column vectors, so a translation sits in the last
// column and A * B applied to a point applies B first. Angles are in radians.
class Matrix4
{
public:
    // The identity.
    constexpr Matrix4() : m_m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    // Sixteen elements row by row.
    constexpr Matrix4(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                      float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                      float m32, float m33)
        : m_m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33}
    {
    }

    static Matrix4 Translation(float x, float y, float z);
    static Matrix4 Scaling(float x, float y, float z);
    // About the axis (x, y, z), which must be of unit length. About +z a positive angle turns the
    // x axis towards the y axis: clockwise on the screen.
    static Matrix4 Rotation(float angle, float x, float y, float z);

    constexpr float operator()(int row, int column) const { return m_m[4 * row + column]; }
    float& operator()(int row, int column) { return m_m[4 * row + column]; }
    // The sixteen elements row by row.
    const float* Data() const { return m_m; }

    bool operator==(const Matrix4& other) const;
    bool operator!=(const Matrix4& other) const { return !(*this == other); }
    Matrix4 operator+(const Matrix4& other) const;
    Matrix4 operator-() const;
    Matrix4 operator*(const Matrix4& other) const;
    Matrix4& operator*=(const Matrix4& other) { return *this = *this * other; }
    Matrix4 Transposed() const;

    // M * (x, y, z, 1), divided by its fourth component.
    Vec3 TransformPoint3(const Vec3& point) const;
    Vec2 TransformPoint2(const Vec2& point) const;

    static const Matrix4 Identity;
    static const Matrix4 Zero;

private:
    float m_m[16];
};

inline constexpr Matrix4 Matrix4::Identity{};
inline constexpr Matrix4 Matrix4::Zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace math
