#pragma once

class TiXmlElement;

namespace math
{

// Reads the named attribute as a decimal float into value when it is present (a text that is not
// a number reads as 0) and tells whether it was; a null element has no attributes.
bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value);

} // namespace math
