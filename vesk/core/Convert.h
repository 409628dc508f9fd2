#pragma once

#include "vesk/core/Value.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// Text to number and back, independent of the C and C++ locales. Every reader skips leading
// white space and ignores whatever follows the number; text that holds no number, or a number
// that does not fit, reads as 0 (false) and is not reported.
namespace core
{

// The number at the front of the text, or nothing when there is none or it does not fit T.
// Integers are decimal with an optional sign ("-" only for signed T); floating values are decimal
// with optional fraction and exponent ("inf", "nan" and hexadecimal are not numbers here).
// Available for short, int, long, long long, their unsigned kin, float and double.
template <class T> std::optional<T> TryParse(const std::string& text);

// Exact and case-sensitive: "true", "yes" and "1"; every other text is false.
bool ParseBool(const std::string& text);
std::string BoolToString(bool value);

float ParseFloat(const std::string& text);
int32_t ParseInt(const std::string& text);
uint32_t ParseUInt(const std::string& text);
// Hexadecimal digits of either case, after an optional "0x" or "0X".
uint32_t ParseHex(const std::string& text);

// Truncated toward zero and held to the range of int32_t (a float outside it has no integer
// value, and converting it would be undefined); NaN gives 0.
int32_t TruncateToInt(float value);

// Decimal digits, with a minus sign before negative values.
template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
std::string IntToString(T value)
{
    char buffer[std::numeric_limits<T>::digits10 + 3];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Lower-case digits, no prefix.
std::string HexToString(uint32_t value);
// Six significant digits in the shorter of fixed and exponent notation, as printf's "%g".
std::string FloatToString(float value);
std::string DoubleToString(double value);
// "hh:mm:ss"; hours keep counting past 24.
std::string FormatTime(uint32_t seconds);

// Removes blanks (code 32) only: tabs and line ends stay.
std::string Trim(const std::string& text);
// The pieces between delimiters, padded with empty texts up to minCount and cut after maxCount:
// a caller that wants n pieces asks for at most n + 1 and tells a text with more by the count, so
// a huge text costs no more than its first pieces. The delimiter must not be empty.
std::vector<std::string> Split(const std::string& text, const std::string& delimiter,
                               uint32_t minCount = 0, uint32_t maxCount = UINT32_MAX);
std::vector<Value> SplitValues(const std::string& text, const std::string& delimiter,
                               uint32_t minCount = 0, uint32_t maxCount = UINT32_MAX);
// Every occurrence of a non-empty substring removed, left to right without overlap.
std::string RemoveAll(const std::string& text, const std::string& substring);
// The text as an XML attribute value: "&", "<", ">" and '"' written as entities, so that a quote
// cannot end the attribute early, and control characters as character references ("&#x0;"), so
// that none cuts or changes the file; an XML parser reads back the text itself.
std::string EscapeXml(const std::string& text);

} // namespace core
