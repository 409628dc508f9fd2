#include "players/LevelXml.h"

#include "vesk/core/Convert.h"

#include <tinyxml.h>

namespace players
{

void ReadText(const TiXmlElement& element, const char* attribute, std::string& field)
{
    if (const std::string* value = element.Attribute(std::string(attribute)))
        field = *value;
}

void ReadNumber(const TiXmlElement& element, const char* attribute, int32_t& field)
{
    if (const std::string* value = element.Attribute(std::string(attribute)))
        field = static_cast<int32_t>(core::ParseUInt(*value));
}

std::string NumberText(int32_t field)
{
    return core::IntToString(static_cast<uint32_t>(field));
}

} // namespace players
