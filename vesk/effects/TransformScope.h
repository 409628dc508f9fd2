#pragma once

#include "vesk/effects/Transform.h"

namespace effects
{

// Sets the current transform for one subtree's update or draw and puts back the one it found
// when the scope ends, on every path out: a sibling drawn after a nested affine effect sees its
// parent's transform, and outside every scope the transform is identity and opaque white.
class TransformScope
{
public:
    explicit TransformScope(const Transform& transform) : m_outer(CurrentTransform())
    {
        CurrentTransform() = transform;
    }
    ~TransformScope() { CurrentTransform() = m_outer; }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

private:
    Transform m_outer;
};

} // namespace effects
