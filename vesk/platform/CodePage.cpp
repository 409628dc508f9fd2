#include "vesk/platform/CodePage.h"

#include "vesk/core/Log.h"

#include <iconv.h>

namespace platform
{
namespace
{

const iconv_t kNoConversion = reinterpret_cast<iconv_t>(-1);

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none: the second byte's
// range also rules out overlong forms, surrogates and code points past U+10FFFF.
size_t SequenceLength(const std::string& text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    else
        return 0;
    if (at + length > text.size())
        return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 0;
    return length;
}

// Converts one character; an empty result when the target has no form for it.
std::string ConvertOne(void* handle, const char* in, size_t length)
{
    auto cd = static_cast<iconv_t>(handle);
    char output[16];
    char* inPtr = const_cast<char*>(in);
    size_t inLeft = length;
    char* outPtr = output;
    size_t outLeft = sizeof(output);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return {};
    // Pages with combining marks (CP1258, CP1255, TCVN) hold a letter back until they know
    // whether a mark follows: the character ends here, so it is let out.
    if (iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return {};
    return std::string(output, sizeof(output) - outLeft);
}

// The range of the C1 controls, U+0080 to U+009F, and of the bytes of the same values.
constexpr unsigned kFirstControl = 0x80;
constexpr unsigned kLastControl = 0x9F;

bool IsControlRange(unsigned char byte)
{
    return byte >= kFirstControl && byte <= kLastControl;
}

// A C0 control, DEL or a C1 control: the UTF-8 sequence of that length at text[at] is one.
bool IsControlCharacter(const std::string& utf8, size_t at, size_t length)
{
    const auto lead = static_cast<unsigned char>(utf8[at]);
    if (length == 1)
        return lead < 0x20 || lead == 0x7F;
    return length == 2 && lead == 0xC2 && IsControlRange(static_cast<unsigned char>(utf8[at + 1]));
}

std::string Latin1ToUtf8(const std::string& latin1)
{
    std::string utf8;
    for (const char byte : latin1)
    {
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x80)
            utf8 += byte;
        else
        {
            utf8 += static_cast<char>(0xC0 | code >> 6);
            utf8 += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace

CodePage::CodePage(const std::string& name)
{
    Select(name);
}

void CodePage::Select(const std::string& name)
{
    if (Open(name))
        return;
    core::Log::Get().Printf("Unknown code page %s, using CP1252", name.c_str());
    if (!Open("CP1252"))
        m_name = "ASCII";
}

CodePage::~CodePage()
{
    Close();
}

bool CodePage::Open(const std::string& name)
{
    Close();
    iconv_t from = iconv_open(name.c_str(), "UTF-8");
    iconv_t to = iconv_open("UTF-8", name.c_str());
    if (from == kNoConversion || to == kNoConversion)
    {
        if (from != kNoConversion)
            iconv_close(from);
        if (to != kNoConversion)
            iconv_close(to);
        return false;
    }
    m_fromUtf8 = from;
    m_toUtf8 = to;
    m_name = name;
    for (unsigned code = kFirstControl; code <= kLastControl; ++code)
    {
        const char byte = static_cast<char>(code);
        m_undefinedControls[code - kFirstControl] = ConvertOne(m_toUtf8, &byte, 1).empty();
    }
    return true;
}

void CodePage::Close()
{
    if (m_fromUtf8)
        iconv_close(static_cast<iconv_t>(m_fromUtf8));
    if (m_toUtf8)
        iconv_close(static_cast<iconv_t>(m_toUtf8));
    m_fromUtf8 = m_toUtf8 = nullptr;
    m_undefinedControls.reset();
}

std::string CodePage::FromUtf8(const std::string& utf8)
{
    std::string result;
    for (size_t at = 0; at < utf8.size();)
    {
        const size_t length = SequenceLength(utf8, at);
        if (length == 0)
        {
            ++at; // a stray byte: skip it and resynchronise on the next one
            continue;
        }
        if (m_fromUtf8)
            result += FromUtf8Character(utf8.data() + at, length);
        else if (length == 1)
            result += utf8[at];
        at += length;
    }
    return result;
}

bool CodePage::IsUtf8(const std::string& text)
{
    for (size_t at = 0; at < text.size();)
    {
        const size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string CodePage::FromTypedText(const std::string& text)
{
    const std::string utf8 = IsUtf8(text) ? text : Latin1ToUtf8(text);
    std::string result;
    bool unknown = false;
    for (size_t at = 0; at < utf8.size();)
    {
        const size_t length = SequenceLength(utf8, at);
        // A control is never a typed character; as bytes it could only be one without a glyph.
        if (!IsControlCharacter(utf8, at, length))
        {
            const std::string bytes = FromUtf8(utf8.substr(at, length));
            unknown = unknown || bytes.empty();
            result += bytes;
        }
        at += length;
    }
    // Last, so that the box's note on it outlasts the letters typed with it.
    if (unknown)
        result += kUnknownCharacter;
    return result;
}

std::string CodePage::ToUtf8(const std::string& bytes)
{
    std::string result;
    for (char byte : bytes)
    {
        if (m_toUtf8)
            result += ToUtf8Character(byte);
        else if (static_cast<unsigned char>(byte) < 0x80)
            result += byte;
    }
    return result;
}

std::string CodePage::ToUtf8Character(char byte) const
{
    if (IsUndefinedControl(byte))
        return {'\xC2', byte};
    return ConvertOne(m_toUtf8, &byte, 1);
}

std::string CodePage::FromUtf8Character(const char* character, size_t length) const
{
    if (length == 2 && character[0] == '\xC2' && IsUndefinedControl(character[1]))
        return std::string(1, character[1]);
    return ConvertOne(m_fromUtf8, character, length);
}

bool CodePage::IsUndefinedControl(char byte) const
{
    const auto code = static_cast<unsigned char>(byte);
    return IsControlRange(code) && m_undefinedControls[code - kFirstControl];
}

} // namespace platform
