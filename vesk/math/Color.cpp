/*
 * Converts colours to and from hexadecimal text and packs them into a 32-bit device value;
 * ChannelByte is the shared scaling step that keeps out-of-range channels defined.
 */
#include "vesk/math/Color.h"

#include <cstring>

namespace math
{
namespace
{
float PairAt(const char* hex, size_t at)
{
    // Example: "80" gives 128 / 255, about 0.502; "ff" gives 1.
    return static_cast<float>((HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0);
}

// The channel times 255, truncated; values far outside 0..255 (and NaN) are reported as -1, so
// that the conversion to int is always defined.
int ChannelByte(float channel)
{
    const float scaled = channel * 255.0f;
    // NaN fails both comparisons and so lands here too.
    if (!(scaled > -4096.0f && scaled < 4096.0f))
        return -1;
    return static_cast<int>(scaled);
}

void SetFromHex(Color& color, const char* hex, size_t length)
{
    // Five characters or fewer leave even alpha at 0.
    if (!hex || length <= 5)
    {
        color = Color();
        return;
    }
    color.r = PairAt(hex, 0);
    color.g = PairAt(hex, 2);
    color.b = PairAt(hex, 4);
    // Six or seven characters take alpha as 1; a seventh character is ignored.
    color.a = length >= 8 ? PairAt(hex, 6) : 1.0f;
}
} // namespace

int HexDigit(char c)
{
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

char HexDigitChar(int value)
{
    if (value >= 0 && value <= 9)
        return static_cast<char>('0' + value);
    if (value >= 10 && value <= 15)
        return static_cast<char>('a' + value - 10);
    return ' ';
}

Color::Color(const char* hex)
{
    SetFromHex(*this, hex, hex ? std::strlen(hex) : 0);
}

Color::Color(const std::string& hex)
{
    SetFromHex(*this, hex.c_str(), hex.size());
}

Color Color::Lerp(const Color& other, float t) const
{
    return {r + t * (other.r - r), g + t * (other.g - g), b + t * (other.b - b),
            a + t * (other.a - a)};
}

std::string Color::ToString() const
{
    std::string text;
    for (float channel : {r, g, b, a})
    {
        const int v = ChannelByte(channel);
        // Example: 0.5 scales to 127 and gives "7f"; 2.0 scales to 510 and gives " e", because 31
        // has no digit.
        const int high = v / 16;
        text += HexDigitChar(high);
        text += HexDigitChar(v - 16 * high);
    }
    return text;
}

uint32_t Color::ToArgb() const
{
    auto byte = [](float channel) -> uint32_t
    {
        const int v = ChannelByte(channel);
        // Out of range or NaN: positive values saturate to 255, and the rest, NaN included, become
        // 0.
        if (v < 0)
            return channel > 0.0f ? 255u : 0u;
        return static_cast<uint32_t>(v > 255 ? 255 : v);
    };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

} // namespace math
