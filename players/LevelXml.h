#pragma once

#include <cstdint>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace platform
{
class CodePage;
}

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

// True unless the document's declaration names an encoding other than UTF-8: TinyXML then keeps
// the bytes as they are, already the code page's.
bool IsUtf8Document(const TiXmlDocument& document);
// Turns the attribute values of the element and of every element below it from UTF-8 into the
// code page's bytes, as the engine keeps text. A value that is not well-formed UTF-8 keeps its
// bytes: an older writer put the code page's own there.
void ToCodePage(TiXmlElement& element, platform::CodePage& codePage);

} // namespace players
