#pragma once

#include <bitset>
#include <string>

namespace platform
{

// Converts between the window system's UTF-8 and the engine's text, one byte per character in
// an 8-bit code page (fonts index their glyphs by that byte).
class CodePage
{
public:
    // ASCII's substitute control, never typed itself (typed text takes no control character):
    // it tells the box that a letter was dropped, so that the box can say so.
    static constexpr char kUnknownCharacter = '\x1A';

    explicit CodePage(const std::string& name = "CP1252");
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    // Switches to another code page; an unknown name is logged and "CP1252" is used instead.
    void Select(const std::string& name);
    const std::string& Name() const { return m_name; }
    // Characters the code page has no byte for, and malformed UTF-8, are dropped; the C1 control
    // of an undefined byte from 0x80 to 0x9F is that byte.
    std::string FromUtf8(const std::string& utf8);
    // Typed text from the window system: UTF-8, or, when it is not UTF-8 throughout, Latin-1 (X
    // without an input method types "\xEB" for an e with diaeresis). Control characters are
    // dropped, C1 ones too: the box has no glyph for them. When a character has no byte in the
    // code page, the text ends in kUnknownCharacter, after what could be typed.
    std::string FromTypedText(const std::string& text);
    // An undefined byte from 0x80 to 0x9F becomes the C1 control of its value, as Windows
    // converts it; other bytes the code page leaves undefined are dropped.
    std::string ToUtf8(const std::string& bytes);
    // Well-formed UTF-8 throughout: no overlong form, surrogate or code point past U+10FFFF.
    static bool IsUtf8(const std::string& text);

private:
    bool Open(const std::string& name);
    void Close();
    std::string ToUtf8Character(char byte) const;
    std::string FromUtf8Character(const char* character, size_t length) const;
    bool IsUndefinedControl(char byte) const;

    std::string m_name;
    // iconv handles, kept opaque so that no caller sees iconv.h; null when none could be opened,
    // in which case only ASCII passes.
    void* m_fromUtf8 = nullptr;
    void* m_toUtf8 = nullptr;
    // The bytes from 0x80 to 0x9F that the code page leaves undefined: each stands for the C1
    // control of its value, as Windows converts it, so that such a byte in a player's file
    // survives the way to UTF-8 and back instead of being lost when the file is saved.
    std::bitset<32> m_undefinedControls;
};

} // namespace platform
