/*
 * Reads and writes level-set attributes and converts a parsed level tree from UTF-8 into the code
 * page. ReadNumber and NumberText pair up so any 32-bit field survives a write and a read;
 * IsUtf8Document decides from the declaration whether ToCodePage is needed.
 */
#include "players/LevelXml.h"

#include "vesk/core/Convert.h"
#include "vesk/platform/CodePage.h"

#include <tinyxml.h>

#include <algorithm>
#include <strings.h>
#include <vector>

namespace players
{
namespace
{
std::string ToCodePage(const std::string& value, platform::CodePage& codePage)
{
    // Pure ASCII is the same bytes in UTF-8 and in the code page, so it skips the conversion.
    const bool ascii =
        std::all_of(value.begin(), value.end(), [](char c) { return (c & 0x80) == 0; });
    return !ascii && platform::CodePage::IsUtf8(value) ? codePage.FromUtf8(value) : value;
}
} // namespace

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

bool IsUtf8Document(const TiXmlDocument& document)
{
    for (const TiXmlNode* node = document.FirstChild(); node; node = node->NextSibling())
        if (const TiXmlDeclaration* declaration = node->ToDeclaration())
        {
            const char* encoding = declaration->Encoding();
            // Only the first declaration decides; a missing or empty encoding counts as UTF-8, and
            // the names compare case-insensitively.
            return !encoding || !encoding[0] || strcasecmp(encoding, "UTF-8") == 0 ||
                   strcasecmp(encoding, "UTF8") == 0;
        }
    // A document without a declaration is taken as UTF-8.
    return true;
}

void ToCodePage(TiXmlElement& element, platform::CodePage& codePage)
{
    // Elements still to convert: nesting takes no stack of the program's own.
    std::vector<TiXmlElement*> next{&element};
    while (!next.empty())
    {
        TiXmlElement* current = next.back();
        // The order of visiting does not matter: each element's attributes convert on their own.
        next.pop_back();
        for (TiXmlAttribute* attribute = current->FirstAttribute(); attribute;
             attribute = attribute->Next())
            attribute->SetValue(ToCodePage(attribute->ValueStr(), codePage));
        for (TiXmlElement* child = current->FirstChildElement(); child;
             child = child->NextSiblingElement())
            next.push_back(child);
    }
}

} // namespace players
