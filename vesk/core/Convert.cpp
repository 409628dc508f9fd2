/*
 * Converts between numbers and text with from_chars and to_chars, which ignore the locale, behind
 * hand-written scanners. ScanInteger checks the sign and first digit before handing off.
 * ScanDecimal measures a decimal float, so from_chars never sees inf, nan or hex. The Parse
 * wrappers turn a failed TryParse into 0. The remaining helpers build on Tokenizer, and EscapeXml
 * escapes attribute text.
 */
#include "vesk/core/Convert.h"

#include "vesk/core/Tokenizer.h"

#include <cmath>
#include <limits>
#include <utility>

namespace core
{
namespace
{

// The C locale's white space, spelled out so no installed locale can widen it.
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

const char* SkipSpace(const char* it, const char* end)
{
    while (it != end && IsSpace(*it))
        ++it;
    return it;
}

template <class T> std::optional<T> ScanInteger(const std::string& text, int base)
{
    const char* end = text.data() + text.size();
    const char* it = SkipSpace(text.data(), end);
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    // An unsigned T refuses any minus sign, even in "-0".
    if (negative && !std::is_signed_v<T>)
        return std::nullopt;
    // The prefix is skipped only when a hex digit follows. So "0x" and "0xg" both read as 0 from
    // their leading zero.
    if (base == 16 && end - it > 2 && it[0] == '0' && (it[1] == 'x' || it[1] == 'X') &&
        IsHexDigit(it[2]))
        it += 2;
    // from_chars takes no "+" and would take a second sign: insist on a digit here.
    if (it == end || !(base == 16 ? IsHexDigit(*it) : IsDigit(*it)))
        return std::nullopt;
    // The sign goes to from_chars with the digits so that the most negative value fits.
    T value{};
    // from_chars stops at the first non-digit, so trailing text is ignored; a value out of range
    // fails and yields nothing.
    if (std::from_chars(negative ? it - 1 : it, end, value, base).ec != std::errc())
        return std::nullopt;
    return value;
}

// The longest "[sign] digits [. digits] [e [sign] digits]" at the front, white space skipped
// first. Empty when the mantissa has no digit, so "inf", "nan" and "0x1p3" stay out.
std::pair<const char*, const char*> ScanDecimal(const std::string& text)
{
    const char* end = text.data() + text.size();
    const char* first = SkipSpace(text.data(), end);
    const char* it = first;
    if (it != end && (*it == '+' || *it == '-'))
        ++it;
    const char* digitsStart = it;
    while (it != end && IsDigit(*it))
        ++it;
    // The mantissa needs a digit on at least one side of the point: "5." and ".5" count, "." alone
    // does not.
    bool hasDigits = it != digitsStart;
    if (it != end && *it == '.')
    {
        const char* fraction = ++it;
        while (it != end && IsDigit(*it))
            ++it;
        hasDigits = hasDigits || it != fraction;
    }
    if (!hasDigits)
        return {nullptr, nullptr};
    // The exponent is taken only when digits follow it; "2e" and "2e+" end before the "e", which
    // is left as trailing text.
    if (it != end && (*it == 'e' || *it == 'E'))
    {
        const char* exponent = it + 1;
        if (exponent != end && (*exponent == '+' || *exponent == '-'))
            ++exponent;
        if (exponent != end && IsDigit(*exponent))
        {
            it = exponent;
            while (it != end && IsDigit(*it))
                ++it;
        }
    }
    return {first, it};
}

template <class T> std::optional<T> ScanFloating(const std::string& text)
{
    auto [first, last] = ScanDecimal(text);
    if (!first)
        return std::nullopt;
    // from_chars takes no leading plus, so it is stepped over; a minus stays for from_chars to
    // read.
    if (*first == '+')
        ++first;
    // A value beyond T, or one too small for it, does not fit.
    T value{};
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    // The parse must also consume the whole span that ScanDecimal measured.
    if (result.ec != std::errc() || result.ptr != last)
        return std::nullopt;
    return value;
}

} // namespace

template <class T> std::optional<T> TryParse(const std::string& text)
{
    // Floating types go through the decimal scanner; every integer type is read in base 10.
    if constexpr (std::is_floating_point_v<T>)
        return ScanFloating<T>(text);
    else
        return ScanInteger<T>(text, 10);
}

// Explicit instantiations: TryParse of any type not listed here fails to link.
template std::optional<short> TryParse<short>(const std::string&);
template std::optional<unsigned short> TryParse<unsigned short>(const std::string&);
template std::optional<int> TryParse<int>(const std::string&);
template std::optional<unsigned int> TryParse<unsigned int>(const std::string&);
template std::optional<long> TryParse<long>(const std::string&);
template std::optional<unsigned long> TryParse<unsigned long>(const std::string&);
template std::optional<long long> TryParse<long long>(const std::string&);
template std::optional<unsigned long long> TryParse<unsigned long long>(const std::string&);
template std::optional<float> TryParse<float>(const std::string&);
template std::optional<double> TryParse<double>(const std::string&);

bool ParseBool(const std::string& text)
{
    return text == "true" || text == "yes" || text == "1";
}

std::string BoolToString(bool value)
{
    return value ? "true" : "false";
}

float ParseFloat(const std::string& text)
{
    // Read wide and narrowed, as the runtime's atof would be; a value beyond float reads as 0.
    const double value = TryParse<double>(text).value_or(0.0);
    // Example: "1e39" parses as a double above float's maximum and gives 0 rather than infinity;
    // "1e400" already fails in TryParse and gives 0.
    if (std::fabs(value) > double(std::numeric_limits<float>::max()))
        return 0.0f;
    return float(value);
}

int32_t ParseInt(const std::string& text)
{
    // Example: "2147483648" overflows int32_t, so TryParse fails and the result is 0, not a
    // clamped value.
    return TryParse<int32_t>(text).value_or(0);
}

uint32_t ParseUInt(const std::string& text)
{
    return TryParse<uint32_t>(text).value_or(0);
}

uint32_t ParseHex(const std::string& text)
{
    // The scanner is called directly because TryParse always reads base 10. A minus sign gives 0
    // because the type is unsigned.
    return ScanInteger<uint32_t>(text, 16).value_or(0);
}

int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // Both limits are exact in double, so the comparisons are exact. Example: 3e9f reaches high
    // and returns INT32_MAX.
    constexpr double low = std::numeric_limits<int32_t>::min();
    constexpr double high = std::numeric_limits<int32_t>::max();
    const double wide = static_cast<double>(value);
    if (wide <= low)
        return std::numeric_limits<int32_t>::min();
    if (wide >= high)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(wide);
}

std::string HexToString(uint32_t value)
{
    // Eight hex digits cover every uint32_t, e.g. 0xFFFFFFFF gives "ffffffff".
    char buffer[8];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, result.ptr);
}

std::string FloatToString(float value)
{
    return DoubleToString(double(value));
}

std::string DoubleToString(double value)
{
    // Room for "-d.ddddde-308" and then some.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string FormatTime(uint32_t seconds)
{
    const auto field = [](uint32_t n) { return (n < 10 ? "0" : "") + IntToString(n); };
    // Example: 3725 seconds gives 1, 2 and 5, written "01:02:05"; 360000 gives "100:00:00".
    return field(seconds / 3600) + ":" + field(seconds / 60 % 60) + ":" + field(seconds % 60);
}

std::string Trim(const std::string& text)
{
    // An empty or all-blank text gives the empty string.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Split(const std::string& text, const std::string& delimiter,
                               uint32_t minCount, uint32_t maxCount)
{
    std::vector<std::string> pieces;
    const Tokenizer tokenizer(text, delimiter);
    for (auto piece = tokenizer.begin(); piece != tokenizer.end() && pieces.size() < maxCount;
         ++piece)
        pieces.push_back(*piece);
    // resize pads with empty strings; a result already at or above minCount is left as it is.
    if (pieces.size() < minCount)
        pieces.resize(minCount);
    return pieces;
}

std::vector<Value> SplitValues(const std::string& text, const std::string& delimiter,
                               uint32_t minCount, uint32_t maxCount)
{
    std::vector<Value> values;
    const Tokenizer tokenizer(text, delimiter);
    for (auto piece = tokenizer.begin(); piece != tokenizer.end() && values.size() < maxCount;
         ++piece)
        values.emplace_back(*piece);
    // Each padding Value is built from an empty string rather than default-constructed.
    while (values.size() < minCount)
        values.emplace_back(std::string());
    return values;
}

std::string RemoveAll(const std::string& text, const std::string& substring)
{
    std::string result;
    result.reserve(text.size());
    // Joining the pieces between occurrences leaves the text without them, e.g. "a--b--c" with
    // "--" gives "abc".
    for (const std::string& piece : Tokenizer(text, substring))
        result += piece;
    return result;
}

std::string EscapeXml(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            // A zero byte would end the file for its reader, and a raw carriage return is
            // stripped on reading: control characters travel as character references.
            if (static_cast<unsigned char>(c) < 0x20)
                result += "&#x" + HexToString(static_cast<unsigned char>(c)) + ";";
            else
                result += c;
        }
    }
    return result;
}

} // namespace core
