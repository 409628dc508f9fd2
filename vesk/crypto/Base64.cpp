/*
 * Encodes bytes to base64 three at a time into four characters, padding a short last group with
 * "=". Decodes by packing the 6-bit values from SextetOf into 24-bit groups.
 */
#include "vesk/crypto/Base64.h"

#include <limits>
#include <stdexcept>

namespace crypto
{

namespace
{
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

std::string Base64Encode(const uint8_t* data, int length)
{
    std::string text;
    if (!data || length <= 0)
        return text;
    // Every started group of three bytes takes four characters, e.g. 4 bytes reserve 8.
    text.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    int i = 0;
    for (; i + 3 <= length; i += 3)
    {
        const uint32_t group = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const int rest = length - i;
    if (rest > 0)
    {
        uint32_t group = uint32_t(data[i]) << 16;
        if (rest == 2)
            group |= uint32_t(data[i + 1]) << 8;
        text += kAlphabet[group >> 18];
        text += kAlphabet[(group >> 12) & 63];
        // One leftover byte "M" (0x4D) gives "TQ=="; two leftover bytes give three characters and
        // one "=".
        text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::string Base64Encode(const std::string& bytes)
{
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("base64 input limited to 2 GiB");
    return Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()),
                        static_cast<int>(bytes.size()));
}

std::string Base64Decode(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text)
    {
        const int sextet = SextetOf(c);
        // Stops at "=" or any other foreign character, whitespace included, and keeps what was
        // already decoded.
        if (sextet < 0)
            break;
        group = group << 6 | uint32_t(sextet);
        if (++count == 4)
        {
            bytes += char(group >> 16);
            bytes += char((group >> 8) & 0xFF);
            bytes += char(group & 0xFF);
            group = 0;
            count = 0;
        }
    }
    // A partial group of 2 or 3 characters is shifted up to 24 bits; e.g. "TWE" holds 79236, which
    // becomes 0x4D6100 and yields "M" and then "a".
    if (count >= 2)
        bytes += char((group << (6 * (4 - count))) >> 16);
    if (count == 3)
        bytes += char((group << 6 >> 8) & 0xFF);
    return bytes;
}

} // namespace crypto
