/*
 * Table-driven checks of text-to-number and number-to-text conversions, and of the string helpers
 * Trim, Split, SplitValues and RemoveAll. Each ParseCase pairs an input text with its expected
 * result. Describe puts that text into the message of a failed check so the failing row is known.
 * The parsers read a leading number and give 0 for text with no number or a value out of range,
 * while TryParse gives std::nullopt in those cases. The Split tests also use
 * test::LargestAllocation to check that capping the number of pieces keeps memory small for a huge
 * input.
 */
#include "vesk/core/Convert.h"

#include "tests/support/LargestAllocation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace
{

// Templated on the expected type so the bool, int32_t, uint32_t and float tables share one shape.
template <class T> struct ParseCase
{
    std::string text;
    T expected;
};

// The text is quoted so that leading or trailing white space, and an empty text, can be seen in
// the failure output.
template <class T> std::string Describe(const ParseCase<T>& c)
{
    return "text \"" + c.text + "\"";
}

} // namespace

// Only the exact lowercase words "true" and "yes" and the digit "1" are true. Nothing is trimmed
// or case-folded, and "01" or "1.0" are not accepted.
TEST(ParseBool, OnlyTheThreeExactWordsAreTrue)
{
    const ParseCase<bool> cases[] = {
        {"true", true},   {"yes", true},    {"1", true},      {"True", false}, {"TRUE", false},
        {" true", false}, {"true ", false}, {"yes\n", false}, {"0", false},    {"no", false},
        {"false", false}, {"", false},      {"01", false},    {"1.0", false},  {"y", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ParseBool(c.text), c.expected) << Describe(c);
}

TEST(BoolToString, WritesTrueOrFalse)
{
    EXPECT_EQ(core::BoolToString(true), "true");
    EXPECT_EQ(core::BoolToString(false), "false");
}

// Leading white space of the six kinds listed is skipped, then one optional sign, then digits up
// to the first non-digit. So "3.9" stops at '.' and "1e3" stops at 'e'. Values out of range give 0
// rather than being clamped: "2147483648" is one past the maximum. "0x10" gives 0 as a failure,
// and would also give 0 if read as the 0 before the 'x'.
TEST(ParseInt, ReadsTheLeadingSignedDecimal)
{
    const ParseCase<int32_t> cases[] = {
        {"0", 0},
        {"42", 42},
        {"-5", -5},
        {"+5", 5},
        {"007", 7},
        {"12abc", 12},
        {" 7 ", 7},
        {"\t\n\v\f\r 9", 9},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"3.9", 3},
        {"1e3", 1},
        // Failures read as 0.
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"-+5", 0},
        {"--5", 0},
        {"0x10", 0},
        {"\xa0"
         "5",
         0}, // a no-break space is not white space in any locale here
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ParseInt(c.text), c.expected) << Describe(c);
}

// Any minus sign fails, even "-0". " 60fps" gives 60 because leading blanks are skipped and
// trailing letters ignored. "18446744073709551621" is 2^64 + 5, which would wrap to 5 under 64-bit
// arithmetic, and it gives 0.
TEST(ParseUInt, RejectsTheMinusSignInsteadOfWrappingAround)
{
    const ParseCase<uint32_t> cases[] = {
        {"5", 5},  {"+5", 5},          {" 60fps", 60},    {"4294967295", 4294967295u}, {"-5", 0},
        {"-0", 0}, {"-4294967295", 0}, {"4294967296", 0}, {"18446744073709551621", 0}, {"abc", 0},
        {"", 0},   {" ", 0},           {"+-5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ParseUInt(c.text), c.expected) << Describe(c);
}

// An optional '+', an optional 0x or 0X prefix, then hex digits of either case up to the first
// other character: " 1aZ" reads 0x1a, which is 26. "100000000" is 2^32, beyond uint32_t, so it
// gives 0. A prefix with no digit after it, a leading 'x', or a minus sign all give 0.
TEST(ParseHex, ReadsHexDigitsWithAnOptionalPrefix)
{
    const ParseCase<uint32_t> cases[] = {
        {"ff", 255},
        {"FF", 255},
        {"0xff", 255},
        {"0XfF", 255},
        {"+0x10", 16},
        {" 1aZ", 26},
        {"ffffffff", 0xffffffffu},
        {"DeadBeef", 0xdeadbeefu},
        {"0", 0},
        {"0x", 0},
        {"0xg", 0},
        {"100000000", 0},
        {"-1", 0},
        {"g", 0},
        {"", 0},
        {"x10", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ParseHex(c.text), c.expected) << Describe(c);
}

// Unlike ParseInt, out-of-range values clamp to the int32_t limits, infinities included, and NaN
// gives 0. 2147483520 is 2^31 - 128, the largest float below 2^31, so it converts exactly.
TEST(TruncateToInt, TruncatesTowardZeroAndHoldsToTheIntRange)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    const std::pair<float, int32_t> cases[] = {
        {2.9f, 2},          {-2.9f, -2},      {0.0f, 0},
        {std::nanf(""), 0}, {1e10f, highest}, {-1e10f, lowest},
        {inf, highest},     {-inf, lowest},   {2147483520.0f, 2147483520},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(core::TruncateToInt(value), expected) << value;
}

// An exponent is taken only when digits follow it, so "1e", "1e+" and "1.5e-x" keep just the
// mantissa. "-.e1" has no mantissa digit and gives 0.
TEST(ParseFloat, ReadsTheLongestLeadingDecimalNumber)
{
    // "3,5" reads 3: a comma is never a decimal point.
    const ParseCase<float> cases[] = {
        {"2.5", 2.5f}, {"2.5x", 2.5f}, {"-0.25", -0.25f}, {"+3", 3.0f},     {"  \t1.5", 1.5f},
        {".5", 0.5f},  {"5.", 5.0f},   {"1e3", 1000.0f},  {"1E+2", 100.0f}, {"25e-1", 2.5f},
        {"1e", 1.0f},  {"1e+", 1.0f},  {"1.5e-x", 1.5f},  {"3,5", 3.0f},    {"0.1", 0.1f},
        {"x", 0.0f},   {"", 0.0f},     {" ", 0.0f},       {".", 0.0f},      {"-", 0.0f},
        {"e5", 0.0f},  {"-.e1", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ParseFloat(c.text), c.expected) << Describe(c);
}

TEST(ParseFloat, LeavesOutInfinityNanHexAndOverflow)
{
    // The C library would give infinities, NaNs and hexadecimal values for these; each would
    // poison whatever reads it.
    const ParseCase<float> cases[] = {
        {"inf", 0.0f},      {"-inf", 0.0f},  {"infinity", 0.0f}, {"nan", 0.0f},
        {"NAN(123)", 0.0f}, {"0x1p3", 0.0f}, {"0x10", 0.0f},     {"1e39", 0.0f},
        {"-1e39", 0.0f},    {"1e400", 0.0f}, {"1e-400", 0.0f},
    };
    for (const auto& c : cases)
    {
        // 1e39 and -1e39 exceed float's largest finite value, about 3.4e38, and each case must
        // still come back finite and equal to 0.
        const float value = core::ParseFloat(c.text);
        EXPECT_TRUE(std::isfinite(value)) << Describe(c);
        EXPECT_EQ(value, c.expected) << Describe(c);
    }
    // Just below float's largest finite value, so this is still read.
    EXPECT_EQ(core::ParseFloat("3.4e38"), 3.4e38f);
}

// The result is checked against the range of the requested type: short stops at 32767, and 1e300
// fits a double but not a float. NaN text fails for double too.
TEST(TryParse, TellsAFailedReadFromAZero)
{
    EXPECT_EQ(core::TryParse<int>("0"), 0);
    EXPECT_EQ(core::TryParse<int>("x"), std::nullopt);
    EXPECT_EQ(core::TryParse<short>("32767"), 32767);
    EXPECT_EQ(core::TryParse<short>("32768"), std::nullopt);
    EXPECT_EQ(core::TryParse<short>("-32768"), -32768);
    EXPECT_EQ(core::TryParse<unsigned short>("65536"), std::nullopt);
    // The int64 minimum has no positive counterpart in the type and must still parse.
    EXPECT_EQ(core::TryParse<long long>("-9223372036854775808"),
              std::numeric_limits<long long>::min());
    EXPECT_EQ(core::TryParse<unsigned long long>("18446744073709551615"),
              std::numeric_limits<unsigned long long>::max());
    EXPECT_EQ(core::TryParse<int64_t>("-1"), -1);
    EXPECT_EQ(core::TryParse<double>("1e300"), 1e300);
    EXPECT_EQ(core::TryParse<float>("1e300"), std::nullopt);
    EXPECT_EQ(core::TryParse<double>("nan"), std::nullopt);
}

TEST(IntToString, WritesEveryIntegerTypeInDecimal)
{
    EXPECT_EQ(core::IntToString(4294967295u), "4294967295");
    EXPECT_EQ(core::IntToString(0u), "0");
    EXPECT_EQ(core::IntToString(0), "0");
    EXPECT_EQ(core::IntToString(-5), "-5");
    EXPECT_EQ(core::IntToString(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(core::IntToString(static_cast<short>(-32768)), "-32768");
    EXPECT_EQ(core::IntToString(static_cast<unsigned char>(255)), "255");
    EXPECT_EQ(core::IntToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(core::IntToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(core::IntToString(size_t(1234567)), "1234567");
}

// The int32_t minimum is written as -2147483647 - 1 so that every element is an int; the literal
// 2147483648 is not an int, and a braced list of mixed types could not be deduced.
TEST(IntToString, RoundTripsThroughTheParsers)
{
    for (const int32_t n : {0, 1, -1, 100, -100, 2147483647, -2147483647 - 1})
        EXPECT_EQ(core::ParseInt(core::IntToString(n)), n);
    for (const uint32_t n : {0u, 1u, 65536u, 4294967295u})
        EXPECT_EQ(core::ParseUInt(core::IntToString(n)), n);
    for (const uint32_t n : {0u, 10u, 255u, 0xdeadbeefu, 4294967295u})
        EXPECT_EQ(core::ParseHex(core::HexToString(n)), n);
}

// Lowercase digits, no leading zeros and no prefix, which ParseHex reads back as the round trip
// above shows.
TEST(HexToString, WritesLowerCaseDigitsWithoutPrefix)
{
    EXPECT_EQ(core::HexToString(0), "0");
    EXPECT_EQ(core::HexToString(255), "ff");
    EXPECT_EQ(core::HexToString(0x00abcdefu), "abcdef");
    EXPECT_EQ(core::HexToString(0xffffffffu), "ffffffff");
}

// With six significant digits, an exponent is used when the decimal exponent is below -4 or at
// least 6. So 1234567 becomes 1.23457e+06, 0.0001 stays as it is, and 0.00001 becomes 1e-05.
// 16777216 is 2^24, rounded to six digits. Negative zero keeps its sign.
TEST(FloatToString, WritesSixSignificantDigitsAsPercentG)
{
    const std::pair<float, std::string> cases[] = {
        {0.5f, "0.5"},
        {100.0f, "100"},
        {3.14159265f, "3.14159"},
        {0.1f, "0.1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {123456.0f, "123456"},
        {1234567.0f, "1.23457e+06"},
        {1e6f, "1e+06"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {1e-30f, "1e-30"},
        {16777216.0f, "1.67772e+07"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(core::FloatToString(value), expected) << expected;
}

// Also six significant digits, but with double's range: 999999.5 rounds up to 1e+06, and exponents
// take three digits.
TEST(DoubleToString, KeepsTheDoublesOwnDigitsAndExponents)
{
    EXPECT_EQ(core::DoubleToString(0.1), "0.1");
    EXPECT_EQ(core::DoubleToString(1e300), "1e+300");
    EXPECT_EQ(core::DoubleToString(-1.5e-300), "-1.5e-300");
    EXPECT_EQ(core::DoubleToString(999999.5), "1e+06");
    EXPECT_EQ(core::DoubleToString(std::numeric_limits<double>::lowest()), "-1.79769e+308");
}

// The tolerance is relative, |f| * 1e-5, so the very small and very large values are judged on the
// same footing.
TEST(FloatToString, TextReadsBackWithinSixDigits)
{
    for (const float f : {0.5f, 3.14159265f, -1e-7f, 2.5e20f, 1.0f / 3.0f})
        EXPECT_NEAR(core::ParseFloat(core::FloatToString(f)), f, std::fabs(f) * 1e-5f);
}

// Hours do not wrap at 24 and grow past two digits: 4294967295 s is 1193046 h (4294965600 s), and
// the remaining 1695 s are 28 min 15 s.
TEST(FormatTime, WritesHoursMinutesAndSecondsWithTwoDigitsAtLeast)
{
    const std::pair<uint32_t, std::string> cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},
        {60, "00:01:00"},      {3725, "01:02:05"},
        {86399, "23:59:59"},   {86400, "24:00:00"},
        {360000, "100:00:00"}, {4294967295u, "1193046:28:15"},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(core::FormatTime(seconds), expected) << seconds;
}

// Only the space character is removed from either end: "\t a \t" is unchanged because it ends in
// tabs, and " \r\n" keeps its "\r\n".
TEST(Trim, RemovesOnlyBlanks)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\t a \t", "\t a \t"},
        {"  a b  ", "a b"},
        {"   ", ""},
        {"", ""},
        {"a", "a"},
        {" a", "a"},
        {"a ", "a"},
        {" \r\n", "\r\n"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(core::Trim(text), expected) << "\"" << text << "\"";
}

// The third argument is a minimum count, padded with empty pieces; 0 means no minimum, and pieces
// beyond it are never dropped. Empty text still gives one empty piece. The delimiter matches as a
// whole string, so "a::b:c" split on "::" keeps "b:c".
TEST(Split, PadsWithEmptyPiecesButNeverCuts)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(core::Split("a;b", ";", 4), (Pieces{"a", "b", "", ""}));
    EXPECT_EQ(core::Split("a;b", ";", 1), (Pieces{"a", "b"}));
    EXPECT_EQ(core::Split("a;b", ";", 2), (Pieces{"a", "b"}));
    EXPECT_EQ(core::Split("a;b;c", ";", 0), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(core::Split("", ";", 0), (Pieces{""}));
    EXPECT_EQ(core::Split("", ";", 3), (Pieces{"", "", ""}));
    EXPECT_EQ(core::Split("a;;b;", ";"), (Pieces{"a", "", "b", ""}));
    EXPECT_EQ(core::Split("x\r\ny", "\r\n"), (Pieces{"x", "y"}));
    EXPECT_EQ(core::Split("x\r\ny", "\n"), (Pieces{"x\r", "y"}));
    EXPECT_EQ(core::Split("a::b:c", "::"), (Pieces{"a", "b:c"}));
}

// A board text of 20 MB of delimiters costs no more than the pieces asked for.
TEST(Split, StopsAtTheMostPiecesAskedFor)
{
    using Pieces = std::vector<std::string>;
    // The fourth argument caps the pieces taken from the text, and the rest is dropped rather than
    // joined onto the last piece.
    EXPECT_EQ(core::Split("a;b;c;d", ";", 0, 2), (Pieces{"a", "b"}));
    EXPECT_EQ(core::Split("a;b", ";", 0, 2), (Pieces{"a", "b"}));
    // The cap and the padding both apply: one piece is taken from the text, then two empty pieces
    // pad the result to three.
    EXPECT_EQ(core::Split("a;b", ";", 3, 1), (Pieces{"a", "", ""}));
    EXPECT_EQ(core::SplitValues("1,2,3", ",", 0, 1).size(), 1u);

    // Twenty million delimiters with a cap of 6. The largest single allocation seen during both
    // calls must stay under 4096 bytes, so neither call may copy the text or size a vector by it.
    const std::string delimiters(20'000'000, ';');
    test::LargestAllocation largest;
    EXPECT_EQ(core::Split(delimiters, ";", 0, 6).size(), 6u);
    EXPECT_EQ(core::SplitValues(delimiters, ";", 0, 6).size(), 6u);
    EXPECT_LT(largest.Bytes(), 4096u);
}

// An empty delimiter throws std::invalid_argument, both in Split and in RemoveAll.
TEST(Split, EmptyDelimiterIsRefused)
{
    EXPECT_THROW(core::Split("abc", ""), std::invalid_argument);
    EXPECT_THROW(core::RemoveAll("abc", ""), std::invalid_argument);
}

// Every piece is kept as a STRING value even when it looks numeric, and AsInt converts "1" only
// when asked. The padding pieces are empty strings.
TEST(SplitValues, HoldsEveryPieceAsText)
{
    const auto values = core::SplitValues("1;x", ";", 3);
    ASSERT_EQ(values.size(), 3u);
    for (const core::Value& value : values)
        EXPECT_EQ(value.GetType(), core::Value::STRING);
    EXPECT_EQ(values[0].AsInt(), 1);
    EXPECT_EQ(values[1].AsString(), "x");
    EXPECT_EQ(values[2].AsString(), "");
}

// Matches are removed left to right without overlap: "aa" taken from "aaa" removes the first two
// characters and leaves "a".
TEST(RemoveAll, RemovesOccurrencesLeftToRightWithoutOverlap)
{
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"aaa", "aa", "a"},  {"a\r\nb\r\n", "\r", "a\nb\n"},
        {"abc", "x", "abc"}, {"", "\r", ""},
        {"\r\r", "\r", ""},  {"abab", "ab", ""},
    };
    for (const auto& [text, substring, expected] : cases)
        EXPECT_EQ(core::RemoveAll(text, substring), expected);
}
