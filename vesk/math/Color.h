#pragma once

#include <cstdint>
#include <string>

namespace math
{

// An RGBA colour, each channel 0 to 1 in normal use; written in data files as hexadecimal text.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}
    constexpr Color(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha)
    {
    }
    // "rrggbb" or "rrggbbaa"; a text of five characters or fewer (or null) gives all zeros, a
    // character that is not a hexadecimal digit counts as 0.
    explicit Color(const char* hex);
    explicit Color(const std::string& hex);

    // this + t * (other - this) per channel, alpha included; t is not clamped.
    Color Lerp(const Color& other, float t) const;
    // Eight lower-case hexadecimal digits rrggbbaa, each channel times 255 truncated; a channel
    // outside 0 to 1 gives spaces for its out-of-range digits.
    std::string ToString() const;
    // The 32-bit A8R8G8B8 value the device takes: each channel times 255, truncated towards zero
    // and held to 0..255.
    uint32_t ToArgb() const;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

// The value of one hexadecimal digit in either case; any other character, 0 included, gives 0.
int HexDigit(char c);
// The lower-case digit for 0 to 15; a space for any other value.
char HexDigitChar(int value);

} // namespace math
