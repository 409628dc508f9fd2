#pragma once

#include <cstdint>
#include <string>

namespace crypto
{

// Standard base64 with "=" padding and no line breaks; a negative length gives "".
std::string Base64Encode(const uint8_t* data, int length);
std::string Base64Encode(const std::string& bytes);

// Decodes up to the first "=" or the first character outside the alphabet; a dangling single
// character of a last group gives nothing.
std::string Base64Decode(const std::string& text);

} // namespace crypto
