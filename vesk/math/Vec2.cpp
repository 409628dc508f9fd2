/*
 * Reads a Vec2 from XML attributes and takes its length from LengthSquared.
 */
#include "vesk/math/Vec2.h"

#include "vesk/math/XmlFloat.h"

#include <cmath>

namespace math
{

Vec2::Vec2(const TiXmlElement* element)
{
    ReadFloatAttribute(element, "x", x);
    ReadFloatAttribute(element, "y", y);
}

float Vec2::Length() const
{
    return std::sqrt(LengthSquared());
}

} // namespace math
