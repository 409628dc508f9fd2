/*
 * Reads a named attribute of an XML element as a float and tells whether it existed.
 */
#include "vesk/math/XmlFloat.h"

#include "vesk/core/Convert.h"

#include <tinyxml.h>

namespace math
{

bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    // value is left untouched here, so callers keep the default they passed in.
    if (!text)
        return false;
    value = core::ParseFloat(text);
    return true;
}

} // namespace math
