#pragma once

#include <cstdint>
#include <string>

class TiXmlElement;

namespace players
{

// Attribute readers shared by the level-set elements: each leaves the field as it was when the
// attribute is absent.
void ReadText(const TiXmlElement& element, const char* attribute, std::string& field);
// An unsigned decimal number at the start of the text (0 when there is none), kept in the signed
// field as its 32 bits.
void ReadNumber(const TiXmlElement& element, const char* attribute, int32_t& field);
// The field as the unsigned decimal text that ReadNumber reads back to the same 32 bits (a
// negative value written with a sign would read back as 0).
std::string NumberText(int32_t field);

} // namespace players
