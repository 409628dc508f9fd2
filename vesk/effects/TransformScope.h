#pragma once

#include "vesk/effects/Transform.h"

namespace effects
{

// Sets the current transform for one subtree's update or draw and puts it back to identity and
// opaque white when the scope ends, on every path out. Nested scopes do not restore the outer
// transform: a sibling after a nested affine effect sees identity.
class TransformScope
{
public:
    explicit TransformScope(const Transform& transform) { CurrentTransform() = transform; }
    ~TransformScope() { CurrentTransform() = Transform(); }
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;
};

} // namespace effects
