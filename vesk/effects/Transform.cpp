/*
 * Tests neutrality against a default transform and keeps the one shared current transform.
 */
#include "vesk/effects/Transform.h"

namespace effects
{

bool Transform::IsNeutral() const
{
    return *this == Transform();
}

Transform& CurrentTransform()
{
    static Transform current;
    return current;
}

} // namespace effects
