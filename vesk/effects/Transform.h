#pragma once

#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"

namespace effects
{

// What an evaluated keyframe animation yields and what effects hand down while they draw: an
// affine matrix and a tint. Identity and opaque white by default.
class Transform
{
public:
    Transform() = default;
    Transform(const math::Matrix4& matrix, const math::Color& color)
        : m_matrix(matrix), m_color(color)
    {
    }

    math::Matrix4& GetMatrix() { return m_matrix; }
    const math::Matrix4& GetMatrix() const { return m_matrix; }
    math::Color& GetColor() { return m_color; }
    const math::Color& GetColor() const { return m_color; }
    void SetMatrix(const math::Matrix4& matrix) { m_matrix = matrix; }
    void SetColor(const math::Color& color) { m_color = color; }

    // True when it is the identity and opaque white, the state outside any affine or fly effect.
    bool IsNeutral() const;

    bool operator==(const Transform& other) const
    {
        return m_matrix == other.m_matrix && m_color == other.m_color;
    }
    bool operator!=(const Transform& other) const { return !(*this == other); }

private:
    math::Matrix4 m_matrix;
    math::Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
};

// The one transform through which an affine or fly effect hands its state to the descendants it
// updates or draws. Outside that it holds identity and opaque white.
Transform& CurrentTransform();

} // namespace effects
