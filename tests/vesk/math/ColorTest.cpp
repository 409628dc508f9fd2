/*
 * Checks how math::Color reads hex text, prints it back, packs it into one ARGB integer and
 * interpolates, along with the one-digit helpers HexDigit and HexDigitChar. Expected channels are
 * written as byte values over 255, so they compare exactly with what parsing produces.
 */
#include "vesk/math/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct HexCase
{
    const char* text;
    math::Color expected;
};

// Text is read as pairs of digits from the start: six digits give an opaque colour, eight add
// alpha, and fewer than six give all zeros. A leading "#" counts as digit 0, so "#ff8000" splits
// into "#f", "f8", "00": 0 * 16 + 15 = 15, 15 * 16 + 8 = 248, and 0.
const HexCase kHexCases[] = {
    {"ff8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
    {"ff800080", {1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f}},
    {"ff80008", {1.0f, 128 / 255.0f, 0.0f, 1.0f}}, // a seventh digit is ignored
    {"FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},  // either case
    {"0a0a0a", {10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 1.0f}},
    {"ff8000ff99", {1.0f, 128 / 255.0f, 0.0f, 1.0f}}, // characters after the pairs ignored
    {"fff", {0.0f, 0.0f, 0.0f, 0.0f}},                // too short: everything 0, alpha too
    {"fffff", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"", {0.0f, 0.0f, 0.0f, 0.0f}},
    {"zz10g0", {0.0f, 16 / 255.0f, 0.0f, 1.0f}},          // non-digits count as 0
    {"#ff8000", {15 / 255.0f, 248 / 255.0f, 0.0f, 1.0f}}, // a number sign shifts the pairs
};
} // namespace

TEST(Color, ParsesHexTextFromEitherStringForm)
{
    for (const HexCase& c : kHexCases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(math::Color(c.text), c.expected);
        EXPECT_EQ(math::Color(std::string(c.text)), c.expected);
    }
}

TEST(Color, NullTextGivesTransparentBlack)
{
    EXPECT_EQ(math::Color(static_cast<const char*>(nullptr)), math::Color());
}

// The default constructor leaves every channel at 0, alpha included, while the three-channel form
// sets alpha to 1.
TEST(Color, ConstructorsFillAlpha)
{
    EXPECT_EQ(math::Color(), math::Color(0, 0, 0, 0));
    EXPECT_EQ(math::Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

// Each channel is multiplied by 255 and truncated: 0.5 * 255 = 127.5 becomes 127, printed as "7f".
TEST(Color, ToStringTruncatesEachChannel)
{
    EXPECT_EQ(math::Color(1, 0.5f, 0, 1).ToString(), "ff7f00ff");
    EXPECT_EQ(math::Color("12ab9f3c").ToString(), "12ab9f3c");
}

// Any digit value outside 0..15 prints as a space, the same character HexDigitChar gives.
TEST(Color, ToStringGivesSpacesForOutOfRangeDigits)
{
    // 2 * 255 = 510 = 31 * 16 + 14: the high digit 31 has no character.
    EXPECT_EQ(math::Color(2.0f, 0, 0, 1).ToString(), " e0000ff");
    EXPECT_EQ(math::Color(-0.1f, 0, 0, 1).ToString(), "  0000ff"); // -25: both digits out of range
}

// Alpha goes in the top byte, then red, green and blue. Channels are held to 0..255 before
// packing, so 2.0 gives ff, -1 gives 00, and an alpha of 1e30 gives ff.
TEST(Color, ToArgbPacksAlphaOnTopAndHoldsChannelsInRange)
{
    EXPECT_EQ(math::Color(1, 0.5f, 0, 1).ToArgb(), 0xffff7f00u);
    EXPECT_EQ(math::Color("11223344").ToArgb(), 0x44112233u);
    EXPECT_EQ(math::Color(2.0f, -1.0f, 0, 1e30f).ToArgb(), 0xffff0000u);
}

// t outside 0..1 extrapolates: with t = 2 each channel, alpha included, is 2 * (to - from) + from.
TEST(Color, LerpIsUnclampedAndCoversAlpha)
{
    const math::Color from(0, 0, 0, 0);
    const math::Color to(1, 0.5f, 0.25f, 1);
    EXPECT_EQ(from.Lerp(to, 0), from);
    EXPECT_EQ(from.Lerp(to, 1), to);
    EXPECT_EQ(from.Lerp(to, 2), math::Color(2, 1, 0.5f, 2));
}

// HexDigit accepts either case and returns 0 for any other character; HexDigitChar returns a space
// for any value outside 0..15.
TEST(Color, HexDigitValuesAndCharacters)
{
    const char digits[] = "0123456789abcdef";
    for (int v = 0; v < 16; ++v)
    {
        EXPECT_EQ(math::HexDigit(digits[v]), v);
        EXPECT_EQ(math::HexDigitChar(v), digits[v]);
    }
    EXPECT_EQ(math::HexDigit('F'), 15);
    EXPECT_EQ(math::HexDigit('g'), 0);
    EXPECT_EQ(math::HexDigit('#'), 0);
    EXPECT_EQ(math::HexDigitChar(16), ' ');
    EXPECT_EQ(math::HexDigitChar(-1), ' ');
}

// Each byte value, written as the same pair in all four channels, must parse and print back
// unchanged, so dividing by 255 and truncating after multiplying by 255 gives back the same byte.
TEST(Color, HexTextRoundTripsEveryByte)
{
    const char digits[] = "0123456789abcdef";
    for (int v = 0; v < 256; ++v)
    {
        const std::string pair{digits[v / 16], digits[v % 16]};
        const std::string text = pair + pair + pair + pair;
        EXPECT_EQ(math::Color(text).ToString(), text);
    }
}
