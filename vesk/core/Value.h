#pragma once

#include <cstdint>
#include <string>

namespace core
{

// The engine's variant. Text from files and scripts arrives as STRING and is parsed only when a
// number is asked for; any other tag read as another type gives its payload bytes reinterpreted,
// not converted, so callers read a value with the type they stored it with, or from text.
class Value
{
public:
    enum Type : uint32_t
    {
        UNSET = 0,
        INT8 = 1, // no constructor makes it; kept so tag numbers stay stable
        INT16 = 2,
        INT32 = 3,
        UINT8 = 4,
        UINT16 = 5,
        UINT32 = 6,
        FLOAT = 7,
        DOUBLE = 8,
        STRING = 9,
        BOOL = 10,
    };

    Value() = default;
    Value(const bool& value);
    Value(const short& value);
    Value(const unsigned short& value);
    Value(const int& value);
    Value(const unsigned int& value);
    Value(const unsigned char& value);
    Value(const float& value);
    Value(const double& value);
    Value(const std::string& text);
    // Without it a string literal would silently become a BOOL through the pointer conversion.
    Value(const char* text);

    // Numeric assignment sets the tag and the type's leading payload bytes only.
    Value& operator=(const bool& value);
    Value& operator=(const short& value);
    Value& operator=(const unsigned short& value);
    Value& operator=(const int& value);
    Value& operator=(const unsigned int& value);
    Value& operator=(const unsigned char& value);
    Value& operator=(const float& value);
    Value& operator=(const double& value);
    Value& operator=(const char* text);

    Type GetType() const { return m_type; }
    const char* TypeName() const;
    void Clear();

    template <class T> T As() const;
    short AsShort() const;
    unsigned short AsUShort() const;
    int AsInt() const;
    unsigned int AsUInt() const;
    unsigned char AsUChar() const;
    float AsFloat() const;
    double AsDouble() const;
    // Unlike As<bool>, reads the words "true", "yes" and "1" from text.
    bool AsBool() const;
    std::string AsString() const;

    void Convert(Type target);

    // Equal only with the same tag and the same held value; UNSET equals nothing.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }
    // The right operand is converted to the left operand's tag first; an UNSET or INT8 left
    // operand throws std::logic_error.
    bool operator<(const Value& other) const;
    bool operator<=(const Value& other) const;
    bool operator>(const Value& other) const;
    bool operator>=(const Value& other) const;

private:
    template <class T> void Store(T value); // the leading payload bytes only
    template <class T> T Load() const;
    template <class Compare> bool Order(const Value& other, Compare compare) const;

    Type m_type = UNSET;
    unsigned char m_payload[8] = {};
    std::string m_text;
};

// As<T> exists for bool, short, unsigned short, int, unsigned int, unsigned char, float and
// double; these two read text by their own rules.
template <> bool Value::As<bool>() const;
template <> unsigned char Value::As<unsigned char>() const;

} // namespace core
