/*
 * Checks crypto::Base64Encode and Base64Decode on the standard vectors, on every byte value, on a
 * negative length or null pointer, and on text the decoder does not fully accept. Decoding stops
 * at the first character outside the alphabet and keeps each whole byte read before it.
 */
#include "vesk/crypto/Base64.h"

#include <gtest/gtest.h>

namespace
{
struct Pair
{
    const char* bytes;
    const char* text;
};

// RFC 4648, section 10.
const Pair kRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};
} // namespace

TEST(Base64, EncodesAndDecodesTheRfcVectors)
{
    for (const Pair& p : kRfcVectors)
    {
        SCOPED_TRACE(p.bytes);
        EXPECT_EQ(crypto::Base64Encode(p.bytes), p.text);
        EXPECT_EQ(crypto::Base64Decode(p.text), p.bytes);
    }
}

TEST(Base64, EveryByteValueSurvivesTheRoundTrip)
{
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(255 - i);
    const std::string text = crypto::Base64Encode(bytes);
    // 256 bytes make 85 groups of three plus one byte, so 86 groups of four characters, 344 in
    // all.
    EXPECT_EQ(text.size(), 344u);
    EXPECT_EQ(
        text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    EXPECT_EQ(crypto::Base64Decode(text), bytes);
    // 0xFB 0xFF splits into the six-bit values 62 and 63, the last two alphabet characters '+' and
    // '/'.
    EXPECT_EQ(crypto::Base64Encode(std::string("\xFB\xFF", 2)), "+/8=");
}

TEST(Base64, NegativeOrMissingInputEncodesToNothing)
{
    const uint8_t byte = 'f';
    EXPECT_EQ(crypto::Base64Encode(&byte, -1), "");
    EXPECT_EQ(crypto::Base64Encode(nullptr, 4), "");
    EXPECT_EQ(crypto::Base64Encode(&byte, 1), "Zg==");
}

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    const Pair cases[] = {
        {"foo", "Zm9v\nYmFy"}, // a line break ends the text
        {"foo", "Zm9v YmFy"},  // so does a blank
        {"fo", "Zm8=Zm9v"},    // and the first padding sign
        {"foo", "Zm9vY"},      // a lone last character gives nothing
        {"", "!Zm9v"},
    };
    for (const Pair& p : cases)
    {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(crypto::Base64Decode(p.text), p.bytes);
    }
}
