/*
 * Holds one engine value as a tag plus either an 8-byte little-endian payload for numbers and
 * bools or a separate string for text. Constructors and assignments set the tag and write the
 * payload through Store. Reads go through As<T>, which parses text with TryParse and otherwise
 * reinterprets the payload with Load. Convert reads under the old tag before retagging, and the
 * four ordering operators share Order, which converts a copy of the right operand to the left
 * operand's tag.
 */
#include "vesk/core/Value.h"

#include "vesk/core/Convert.h"

#include <cstring>
#include <functional>
#include <stdexcept>

namespace core
{

// Payload bytes are defined as little-endian; memcpy keeps that only on a little-endian host.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the payload is little-endian");

// Copies only sizeof(T) bytes, so storing an int over a former double leaves payload bytes 4 to 7
// as they were; the static_assert keeps any T within the 8 bytes.
template <class T> void Value::Store(T value)
{
    static_assert(sizeof(T) <= sizeof m_payload);
    std::memcpy(m_payload, &value, sizeof value);
}

// Reads the first sizeof(T) bytes whatever the tag, so a FLOAT holding 1.0f read as int gives
// 1065353216, its bit pattern.
template <class T> T Value::Load() const
{
    T value;
    std::memcpy(&value, m_payload, sizeof value);
    return value;
}

Value::Value(const bool& value) : m_type(BOOL)
{
    m_payload[0] = value ? 1 : 0;
}

Value::Value(const short& value) : m_type(INT16)
{
    Store(value);
}

Value::Value(const unsigned short& value) : m_type(UINT16)
{
    Store(value);
}

Value::Value(const int& value) : m_type(INT32)
{
    Store(value);
}

Value::Value(const unsigned int& value) : m_type(UINT32)
{
    Store(value);
}

Value::Value(const unsigned char& value) : m_type(UINT8)
{
    Store(value);
}

Value::Value(const float& value) : m_type(FLOAT)
{
    Store(value);
}

Value::Value(const double& value) : m_type(DOUBLE)
{
    Store(value);
}

Value::Value(const std::string& text) : m_type(STRING), m_text(text) {}

Value::Value(const char* text) : Value(std::string(text ? text : "")) {}

Value& Value::operator=(const bool& value)
{
    m_type = BOOL;
    m_payload[0] = value ? 1 : 0;
    return *this;
}

Value& Value::operator=(const short& value)
{
    m_type = INT16;
    Store(value);
    return *this;
}

Value& Value::operator=(const unsigned short& value)
{
    m_type = UINT16;
    Store(value);
    return *this;
}

Value& Value::operator=(const int& value)
{
    m_type = INT32;
    Store(value);
    return *this;
}

Value& Value::operator=(const unsigned int& value)
{
    m_type = UINT32;
    Store(value);
    return *this;
}

Value& Value::operator=(const unsigned char& value)
{
    m_type = UINT8;
    Store(value);
    return *this;
}

Value& Value::operator=(const float& value)
{
    m_type = FLOAT;
    Store(value);
    return *this;
}

Value& Value::operator=(const double& value)
{
    m_type = DOUBLE;
    Store(value);
    return *this;
}

// Goes through a whole temporary Value, so tag, payload and text are all replaced, where the
// numeric assignments leave m_text as it was.
Value& Value::operator=(const char* text)
{
    return *this = Value(text);
}

const char* Value::TypeName() const
{
    // Indexed by tag number, so the order must follow the Type enum; any tag above BOOL reports
    // "UNSET".
    static const char* const names[] = {"UNSET",  "INT8",  "INT16",  "INT32",  "UINT8", "UINT16",
                                        "UINT32", "FLOAT", "DOUBLE", "STRING", "BOOL"};
    return m_type <= BOOL ? names[m_type] : names[UNSET];
}

void Value::Clear()
{
    if (m_type == STRING)
        m_text.clear();
    m_type = UNSET;
    std::memset(m_payload, 0, sizeof m_payload);
}

template <class T> T Value::As() const
{
    static_assert(std::is_arithmetic_v<T>);
    // Text is parsed again on every read, and text that TryParse rejects reads as 0.
    if (m_type == STRING)
        return TryParse<T>(m_text).value_or(T(0));
    return Load<T>();
}

// TryParse yields an optional, and only a parsed value of exactly 1 compares equal, so "2", "yes"
// and unparsable text all read false.
template <> bool Value::As<bool>() const
{
    // Text must be the number 0 or 1; a payload is true by its first byte.
    if (m_type == STRING)
        return TryParse<long long>(m_text) == 1LL;
    return m_payload[0] != 0;
}

template <> unsigned char Value::As<unsigned char>() const
{
    if (m_type != STRING)
        return m_payload[0];
    // Gives the character code of the first non-blank character, not its number: " 7" gives 55,
    // and empty or all-blank text gives 0.
    const auto first = m_text.find_first_not_of(" \t\n\v\f\r");
    return first == std::string::npos ? 0 : static_cast<unsigned char>(m_text[first]);
}

// Explicit instantiations let other files call As<T> for these types, since the template body
// lives only here.
template short Value::As<short>() const;
template unsigned short Value::As<unsigned short>() const;
template int Value::As<int>() const;
template unsigned int Value::As<unsigned int>() const;
template float Value::As<float>() const;
template double Value::As<double>() const;

short Value::AsShort() const
{
    return As<short>();
}

unsigned short Value::AsUShort() const
{
    return As<unsigned short>();
}

int Value::AsInt() const
{
    return As<int>();
}

unsigned int Value::AsUInt() const
{
    return As<unsigned int>();
}

unsigned char Value::AsUChar() const
{
    return As<unsigned char>();
}

float Value::AsFloat() const
{
    return As<float>();
}

double Value::AsDouble() const
{
    return As<double>();
}

bool Value::AsBool() const
{
    if (m_type == STRING)
        return ParseBool(m_text);
    return m_payload[0] != 0;
}

std::string Value::AsString() const
{
    switch (m_type)
    {
    case INT16:
        return IntToString(Load<short>());
    case INT32:
        return IntToString(Load<int>());
    case UINT8:
        // UINT8 renders as the single character of its code, not as digits: 65 gives "A".
        return std::string(1, static_cast<char>(m_payload[0]));
    case UINT16:
        return IntToString(Load<unsigned short>());
    case UINT32:
        return IntToString(Load<unsigned int>());
    case FLOAT:
        return FloatToString(Load<float>());
    case DOUBLE:
        return DoubleToString(Load<double>());
    case STRING:
        return m_text;
    case BOOL:
        return BoolToString(m_payload[0] != 0);
    default:
        return std::string();
    }
}

void Value::Convert(Type target)
{
    // Each case reads under the old tag before the tag changes, so STRING "42" to INT32 parses the
    // text into the payload, while m_text is left holding "42".
    switch (target)
    {
    case INT16:
        Store(As<short>());
        break;
    case INT32:
        Store(As<int>());
        break;
    case UINT8:
        Store(As<unsigned char>());
        break;
    case UINT16:
        Store(As<unsigned short>());
        break;
    case UINT32:
        Store(As<unsigned int>());
        break;
    case FLOAT:
        Store(As<float>());
        break;
    case DOUBLE:
        Store(As<double>());
        break;
    case STRING:
        m_text = AsString();
        break;
    case BOOL:
        m_payload[0] = As<bool>() ? 1 : 0;
        break;
    default: // UNSET, INT8 and unknown tags leave the value alone
        return;
    }
    m_type = target;
}

bool Value::operator==(const Value& other) const
{
    // Values with different tags are never equal, even INT16 -1 and UINT16 65535, which hold the
    // same bits.
    if (m_type != other.m_type)
        return false;
    switch (m_type)
    {
    case INT16:
    case UINT16:
        return Load<uint16_t>() == other.Load<uint16_t>();
    case INT32:
    case UINT32:
        return Load<uint32_t>() == other.Load<uint32_t>();
    case UINT8:
    case BOOL:
        return m_payload[0] == other.m_payload[0];
    case FLOAT:
        // Floating equality applies, so a NaN is unequal to itself and 0.0 equals -0.0.
        return Load<float>() == other.Load<float>();
    case DOUBLE:
        return Load<double>() == other.Load<double>();
    case STRING:
        return m_text == other.m_text;
    default:
        return false;
    }
}

template <class Compare> bool Value::Order(const Value& other, Compare compare) const
{
    if (m_type < INT16 || m_type > BOOL)
        throw std::logic_error("wrong Value::type");
    Value converted;
    const Value* right = &other;
    // Only the copy is converted, never the operand itself; e.g. INT32 5 < STRING "7" converts the
    // copy to INT32 7 and gives true.
    if (other.m_type != m_type)
    {
        converted = other;
        converted.Convert(m_type);
        right = &converted;
    }
    switch (m_type)
    {
    case INT16:
        return compare(Load<short>(), right->Load<short>());
    case INT32:
        return compare(Load<int>(), right->Load<int>());
    case UINT16:
        return compare(Load<unsigned short>(), right->Load<unsigned short>());
    case UINT32:
        return compare(Load<unsigned int>(), right->Load<unsigned int>());
    case FLOAT:
        return compare(Load<float>(), right->Load<float>());
    case DOUBLE:
        return compare(Load<double>(), right->Load<double>());
    case STRING:
        // The three-way result of compare is set against 0 with the same comparator, so less means
        // the left text sorts first.
        return compare(m_text.compare(right->m_text), 0); // bytes compare unsigned
    default:                                              // UINT8 and BOOL
        // Compares the first payload byte as unsigned char.
        return compare(m_payload[0], right->m_payload[0]);
    }
}

bool Value::operator<(const Value& other) const
{
    return Order(other, std::less<>());
}

bool Value::operator<=(const Value& other) const
{
    return Order(other, std::less_equal<>());
}

bool Value::operator>(const Value& other) const
{
    return Order(other, std::greater<>());
}

bool Value::operator>=(const Value& other) const
{
    return Order(other, std::greater_equal<>());
}

} // namespace core
