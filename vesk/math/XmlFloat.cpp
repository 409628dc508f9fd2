#include "vesk/math/XmlFloat.h"

#include <tinyxml.h>

#include <locale>
#include <sstream>

namespace math
{
namespace
{
// The decimal number at the start of the text, blanks skipped, read the same whatever the locale;
// 0 when there is none.
float ParseLeadingFloat(const char* text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    if (!(stream >> value))
        return 0.0f;
    return value;
}
} // namespace

bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value)
{
    const char* text = element ? element->Attribute(name) : nullptr;
    if (!text)
        return false;
    value = ParseLeadingFloat(text);
    return true;
}

} // namespace math
