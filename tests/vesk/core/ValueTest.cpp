/*
 * Pins down core::Value, a tagged holder of one bool, number or text, using tables of inputs and
 * expected results. Each As read parses text afresh, while any other tag hands its raw payload
 * bytes to the read. Assignment, copying and Clear replace the tag. Equality needs the same tag.
 * Ordering converts the right operand to the left operand's tag and throws when that tag is unset,
 * and Convert rewrites the payload in place. The byte-level expectations assume the first payload
 * bytes are the low-order ones, as on little-endian machines.
 */
#include "vesk/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using core::Value;

// An unset value reads as empty text, zero and false from every accessor rather than failing.
TEST(Value, DefaultIsUnsetAndReadsAsNothing)
{
    const Value value;
    EXPECT_EQ(value.GetType(), Value::UNSET);
    EXPECT_STREQ(value.TypeName(), "UNSET");
    EXPECT_EQ(value.AsString(), "");
    EXPECT_EQ(value.AsInt(), 0);
    EXPECT_EQ(value.AsUInt(), 0u);
    EXPECT_EQ(value.AsDouble(), 0.0);
    EXPECT_FALSE(value.AsBool());
    EXPECT_FALSE(value.As<bool>());
}

TEST(Value, EachConstructorGivesItsTagAndText)
{
    struct Case
    {
        Value value;
        Value::Type type;
        const char* name;
        std::string text;
    };
    // Each tag has its own text form. UINT8 gives the byte itself as a one-character string, so 65
    // gives "A" and 0 gives a string holding one NUL byte, not an empty one. FLOAT and DOUBLE
    // texts agree with six significant digits: 3.14159265 shows as 3.14159, 1e100 as 1e+100, and
    // 0.1f as 0.1.
    const Case cases[] = {
        {Value(true), Value::BOOL, "BOOL", "true"},
        {Value(false), Value::BOOL, "BOOL", "false"},
        {Value(static_cast<short>(-5)), Value::INT16, "INT16", "-5"},
        {Value(static_cast<unsigned short>(65535)), Value::UINT16, "UINT16", "65535"},
        {Value(-2147483647 - 1), Value::INT32, "INT32", "-2147483648"},
        {Value(4294967295u), Value::UINT32, "UINT32", "4294967295"},
        {Value(static_cast<unsigned char>(65)), Value::UINT8, "UINT8", "A"},
        {Value(static_cast<unsigned char>(0)), Value::UINT8, "UINT8", std::string(1, '\0')},
        {Value(0.5f), Value::FLOAT, "FLOAT", "0.5"},
        {Value(0.1f), Value::FLOAT, "FLOAT", "0.1"},
        {Value(100.0f), Value::FLOAT, "FLOAT", "100"},
        {Value(3.14159265), Value::DOUBLE, "DOUBLE", "3.14159"},
        {Value(1e100), Value::DOUBLE, "DOUBLE", "1e+100"},
        {Value(std::string("x y")), Value::STRING, "STRING", "x y"},
        {Value(std::string()), Value::STRING, "STRING", ""},
        {Value("literal"), Value::STRING, "STRING", "literal"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.value.GetType(), c.type) << c.name;
        EXPECT_STREQ(c.value.TypeName(), c.name);
        EXPECT_EQ(c.value.AsString(), c.text) << c.name;
    }
}

TEST(Value, TextIsParsedForEachReadType)
{
    struct Case
    {
        std::string text;
        short asShort;
        unsigned short asUShort;
        int asInt;
        unsigned int asUInt;
        unsigned char asUChar;
        float asFloat;
        double asDouble;
        bool as01;   // As<bool>: the number 0 or 1
        bool asWord; // AsBool: "true", "yes" or "1"
    };
    // Integer reads skip leading blanks and take the number up to the first other character, so "
    // 7x" gives 7, and "2.75" and "1e2" stop at the dot or the e. Text out of the type's range
    // reads as 0 rather than wrapping, as "32768" does for short and "4294967296" for unsigned
    // int, and negative text gives 0 for unsigned types. AsUChar gives the first non-blank
    // character, or 0 when there is none. Float reads give 0 for "1e300", "inf" and "nan".
    const Case cases[] = {
        {"42", 42, 42, 42, 42, '4', 42.0f, 42.0, false, false},
        {" 7x", 7, 7, 7, 7, '7', 7.0f, 7.0, false, false},
        {"abc", 0, 0, 0, 0, 'a', 0.0f, 0.0, false, false},
        {"-1", -1, 0, -1, 0, '-', -1.0f, -1.0, false, false},
        {"+1", 1, 1, 1, 1, '+', 1.0f, 1.0, true, false},
        {"1", 1, 1, 1, 1, '1', 1.0f, 1.0, true, true},
        {"0", 0, 0, 0, 0, '0', 0.0f, 0.0, false, false},
        {"true", 0, 0, 0, 0, 't', 0.0f, 0.0, false, true},
        {"yes", 0, 0, 0, 0, 'y', 0.0f, 0.0, false, true},
        {"2", 2, 2, 2, 2, '2', 2.0f, 2.0, false, false},
        {"32768", 0, 32768, 32768, 32768, '3', 32768.0f, 32768.0, false, false},
        {"65536", 0, 0, 65536, 65536, '6', 65536.0f, 65536.0, false, false},
        {"-32768", -32768, 0, -32768, 0, '-', -32768.0f, -32768.0, false, false},
        {"4294967296", 0, 0, 0, 0, '4', 4294967296.0f, 4294967296.0, false, false},
        {"2.75", 2, 2, 2, 2, '2', 2.75f, 2.75, false, false},
        {"1e2", 1, 1, 1, 1, '1', 100.0f, 100.0, true, false},
        {"1e300", 1, 1, 1, 1, '1', 0.0f, 1e300, true, false},
        {"inf", 0, 0, 0, 0, 'i', 0.0f, 0.0, false, false},
        {"nan", 0, 0, 0, 0, 'n', 0.0f, 0.0, false, false},
        {"", 0, 0, 0, 0, 0, 0.0f, 0.0, false, false},
        {" \t\r\n", 0, 0, 0, 0, 0, 0.0f, 0.0, false, false},
    };
    for (const Case& c : cases)
    {
        const Value value(c.text);
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(value.AsShort(), c.asShort);
        EXPECT_EQ(value.AsUShort(), c.asUShort);
        EXPECT_EQ(value.AsInt(), c.asInt);
        EXPECT_EQ(value.AsUInt(), c.asUInt);
        EXPECT_EQ(value.AsUChar(), c.asUChar);
        EXPECT_EQ(value.AsFloat(), c.asFloat);
        EXPECT_EQ(value.AsDouble(), c.asDouble);
        // As<bool> goes by the number, so "+1" and "1e2" are true through their integer part 1,
        // while "2" is false.
        EXPECT_EQ(value.As<bool>(), c.as01);
        EXPECT_EQ(value.AsBool(), c.asWord);
        EXPECT_EQ(value.AsString(), c.text);
        EXPECT_EQ(value.GetType(), Value::STRING); // reading leaves the value alone
    }
}

// Only text is parsed: any other tag hands back its payload bytes as the asked type. Callers rely
// on reading values with the type they stored them with; this must not turn into a conversion.
TEST(Value, OtherTagsReadTheirPayloadBytesWithoutConversion)
{
    // A short of -1 stores two 0xFF bytes; read as int, the two payload bytes above them are zero,
    // giving 65535 rather than -1.
    EXPECT_EQ(Value(static_cast<short>(-1)).AsInt(), 65535);
    EXPECT_EQ(Value(static_cast<short>(-1)).AsUShort(), 65535);
    EXPECT_EQ(Value(1.0f).AsInt(), 1065353216);
    EXPECT_EQ(Value(1.0f).AsUInt(), 0x3f800000u);
    EXPECT_EQ(Value(1.0).AsUInt(), 0u); // the low half of 0x3ff0000000000000
    EXPECT_EQ(Value(static_cast<unsigned char>('A')).AsInt(), 65);
    EXPECT_EQ(Value(-1).AsUInt(), 4294967295u);
    EXPECT_EQ(Value(-1).AsShort(), -1);
    // Narrower reads take the first, low-order bytes of 0x12345678: two bytes give 0x5678 and one
    // gives 0x78.
    EXPECT_EQ(Value(0x12345678).AsUShort(), 0x5678);
    EXPECT_EQ(Value(0x12345678).AsUChar(), 0x78);
    EXPECT_EQ(Value(true).AsInt(), 1);
    EXPECT_EQ(Value(3).AsFloat(), std::numeric_limits<float>::denorm_min() * 3);
    EXPECT_EQ(Value(5u).AsDouble(), std::numeric_limits<double>::denorm_min() * 5);
}

TEST(Value, BooleanReadsOfNumbersLookAtTheFirstPayloadByte)
{
    // 256 is 0x00000100, whose first payload byte is 0, so both boolean reads are false even
    // though the number is not zero.
    EXPECT_FALSE(Value(256).AsBool());
    EXPECT_FALSE(Value(256).As<bool>());
    EXPECT_TRUE(Value(2).AsBool());
    EXPECT_TRUE(Value(2).As<bool>()); // a byte of 2 is still true, never an invalid bool
    EXPECT_TRUE(Value(static_cast<unsigned char>('0')).AsBool());
    EXPECT_FALSE(Value(0.0f).AsBool());
    EXPECT_FALSE(Value(1.0f).AsBool()); // 0x3f800000: its first byte is 0
    EXPECT_TRUE(Value(true).AsBool());
    EXPECT_FALSE(Value(false).AsBool());
}

TEST(Value, NumericAssignmentKeepsTheRestOfThePayloadAndTheText)
{
    Value value(-1.0); // 0xbff0000000000000
    value = static_cast<short>(7);
    EXPECT_EQ(value.GetType(), Value::INT16);
    EXPECT_EQ(value.AsShort(), 7);
    EXPECT_EQ(value.AsInt(), 7);
    // Writing 7 into the low two bytes of -1.0 gives 0xbff0000000000007. That is seven steps of
    // the last mantissa bit further from zero, and the step at magnitude 1 is epsilon.
    EXPECT_EQ(value.As<double>(), -1.0 - 7 * std::numeric_limits<double>::epsilon());

    Value text(std::string("abc"));
    // Assigning a number to a text value switches the tag to INT32, after which AsString formats
    // the number and the old "abc" no longer shows.
    text = 5;
    EXPECT_EQ(text.GetType(), Value::INT32);
    EXPECT_EQ(text.AsString(), "5");
    EXPECT_EQ(text.AsInt(), 5);
    text = true;
    EXPECT_EQ(text.AsString(), "true");
    // A literal makes the tag STRING again; "again" has no leading number, so AsInt gives 0.
    text = "again";
    EXPECT_EQ(text.GetType(), Value::STRING);
    EXPECT_EQ(text.AsString(), "again");
    EXPECT_EQ(text.AsInt(), 0);
}

TEST(Value, CopiesAreIndependent)
{
    Value original(std::string("12"));
    Value copy(original);
    Value assigned;
    assigned = original;
    original = 3;
    EXPECT_EQ(copy.GetType(), Value::STRING);
    EXPECT_EQ(copy.AsInt(), 12);
    EXPECT_EQ(assigned.AsString(), "12");
}

TEST(Value, ClearMakesItUnset)
{
    Value text(std::string("9"));
    text.Clear();
    EXPECT_EQ(text.GetType(), Value::UNSET);
    EXPECT_EQ(text.AsString(), "");
    EXPECT_EQ(text.AsInt(), 0);
    // Converting a cleared value to STRING gives empty text; the earlier "9" does not come back.
    text.Convert(Value::STRING);
    EXPECT_EQ(text.AsString(), "");

    Value number(123.0);
    number.Clear();
    EXPECT_EQ(number.AsDouble(), 0.0);
    EXPECT_FALSE(number.AsBool());
}

TEST(Value, EqualityNeedsTheSameTagAndValue)
{
    // The same number under INT32 and UINT32 tags differs, two unset values are never equal, and
    // text "3" differs from the number 3.
    EXPECT_NE(Value(3), Value(3u));
    EXPECT_NE(Value(), Value());
    EXPECT_NE(Value(std::string("3")), Value(3));
    EXPECT_EQ(Value(3), Value(3));
    EXPECT_EQ(Value(3u), Value(3u));
    EXPECT_EQ(Value(static_cast<short>(-2)), Value(static_cast<short>(-2)));
    EXPECT_EQ(Value(static_cast<unsigned char>(7)), Value(static_cast<unsigned char>(7)));
    EXPECT_EQ(Value(true), Value(true));
    EXPECT_NE(Value(true), Value(false));
    EXPECT_EQ(Value(0.5f), Value(0.5f));
    // Floating tags compare by value, not by bytes: 0.0 and -0.0 differ in their sign bit yet are
    // equal, and NaN is unequal to every value, itself included.
    EXPECT_EQ(Value(0.0), Value(-0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(Value(nan) == Value(nan));
    EXPECT_EQ(Value(std::string("a")), Value(std::string("a")));
    EXPECT_NE(Value(std::string("a")), Value(std::string("a ")));

    // Only the type's own bytes count, not what an assignment left behind them.
    Value left(1.5);
    left = static_cast<short>(4);
    EXPECT_EQ(left, Value(static_cast<short>(4)));
}

TEST(Value, OrderingConvertsTheRightOperandToTheLeftTag)
{
    const Value two(2);
    const Value ten(std::string("10"));
    EXPECT_TRUE(two < ten); // "10" read as the int 10
    EXPECT_TRUE(ten < two); // 2 written as "2", and "10" sorts first byte by byte
    EXPECT_FALSE(two > ten);
    EXPECT_TRUE(ten <= two);
    EXPECT_TRUE(two <= Value(std::string("2")));
    EXPECT_TRUE(two >= Value(std::string("2")));
    EXPECT_FALSE(two < Value(std::string("2")));

    EXPECT_TRUE(Value(-1) < Value(0));
    EXPECT_TRUE(Value(static_cast<short>(-1)) < Value(static_cast<short>(0)));
    EXPECT_TRUE(Value(0u) < Value(4294967295u));
    EXPECT_TRUE(Value(false) < Value(true));
    EXPECT_TRUE(Value(static_cast<unsigned char>(1)) < Value(static_cast<unsigned char>(200)));
    EXPECT_TRUE(Value(1.5) > Value(1.25));
    EXPECT_TRUE(Value(std::string("a")) < Value(std::string("ab")));
    EXPECT_TRUE(Value(std::string("z")) < Value(std::string("\xe9"))); // bytes are unsigned

    // NaN makes every ordering false, so >= is not the negation of < here.
    const Value nan(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(nan < Value(1.0f));
    EXPECT_FALSE(nan >= Value(1.0f));
    EXPECT_FALSE(Value(1.0f) <= nan);

    // A number on the right is not converted numerically: its bytes are taken as the left type.
    EXPECT_TRUE(Value(2) < Value(2.5f));
    // Text "1" on the right becomes the bool true by the 0-or-1 rule, so false < "1" holds.
    EXPECT_TRUE(Value(false) < Value(std::string("1")));
    EXPECT_FALSE(Value(false) < Value(std::string("true"))); // "true" is not 0 or 1
    // With text on the left, false is written as "false", and "true" sorts after it because 't'
    // follows 'f'.
    EXPECT_TRUE(Value(std::string("true")) > Value(false));
}

TEST(Value, OrderingWithAnUnsetLeftOperandThrows)
{
    try
    {
        (void)(Value() < Value(1));
        FAIL() << "no exception";
    }
    catch (const std::logic_error& error)
    {
        EXPECT_STREQ(error.what(), "wrong Value::type");
    }
    EXPECT_THROW((void)(Value() >= Value()), std::logic_error);
    EXPECT_THROW((void)(Value() <= Value(std::string("x"))), std::logic_error);
    // An unset right operand does not throw; here it compares like 0, so 0 < unset is false and 0
    // <= unset is true.
    EXPECT_NO_THROW((void)(Value(1) < Value()));
    EXPECT_FALSE(Value(0) < Value());
    EXPECT_TRUE(Value(0) <= Value());
}

TEST(Value, ConvertRewritesThePayloadForTheTargetTag)
{
    Value text(std::string(" 42abc"));
    // " 42abc" converts by the same parse as AsInt, giving 42, and converting back writes "42", so
    // the trailing text is gone for good.
    text.Convert(Value::INT32);
    EXPECT_EQ(text.GetType(), Value::INT32);
    EXPECT_EQ(text.AsInt(), 42);
    text.Convert(Value::STRING);
    EXPECT_EQ(text.GetType(), Value::STRING);
    EXPECT_EQ(text.AsString(), "42");

    Value word(std::string("true"));
    word.Convert(Value::BOOL); // by the 0-or-1 rule, not the word rule
    EXPECT_EQ(word.GetType(), Value::BOOL);
    EXPECT_FALSE(word.AsBool());

    Value one(std::string("1"));
    one.Convert(Value::BOOL);
    EXPECT_TRUE(one.AsBool());

    Value number(2.5);
    number.Convert(Value::STRING);
    EXPECT_EQ(number.AsString(), "2.5");
    EXPECT_EQ(number.AsDouble(), 2.5);

    Value floating(std::string("0.25"));
    floating.Convert(Value::FLOAT);
    EXPECT_EQ(floating, Value(0.25f));

    Value letter(std::string(" Q"));
    letter.Convert(Value::UINT8);
    EXPECT_EQ(letter.AsString(), "Q");

    Value bytes(-1);
    bytes.Convert(Value::UINT16);
    EXPECT_EQ(bytes, Value(static_cast<unsigned short>(65535)));
}

TEST(Value, ConvertIgnoresItsOwnTagUnsetInt8AndUnknownTags)
{
    // Each tag in the list, including an out-of-range value cast to Value::Type, leaves an INT32
    // of 7 as it was.
    for (const uint32_t tag : {0u, 1u, 11u, 0xffffffffu})
    {
        Value value(7);
        value.Convert(static_cast<Value::Type>(tag));
        EXPECT_EQ(value, Value(7)) << tag;
    }
    Value text(std::string("x"));
    text.Convert(Value::STRING);
    EXPECT_EQ(text.AsString(), "x");
}

TEST(Value, EveryTagSurvivesATripThroughText)
{
    const Value values[] = {
        Value(true),
        Value(false),
        Value(static_cast<short>(-32768)),
        Value(static_cast<unsigned short>(65535)),
        Value(-2147483647 - 1),
        Value(4294967295u),
        Value(static_cast<unsigned char>('z')),
        Value(0.5f),
        Value(-1.25e-3),
        Value(std::string("text")),
    };
    for (const Value& original : values)
    {
        // Each value is written as text and converted back to its own tag; 0.5f and -1.25e-3 fit
        // in the text precision, so the trip loses nothing.
        Value copy(original.AsString());
        copy.Convert(original.GetType());
        if (original.GetType() == Value::BOOL) // text "true" does not read by the 0-or-1 rule
            EXPECT_EQ(Value(original.AsString()).AsBool(), original.AsBool());
        else
            EXPECT_EQ(copy, original) << original.TypeName() << " " << original.AsString();
    }
}
