#include "vesk/platform/CodePage.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(CodePage, Utf8BecomesOneBytePerCharacterDroppingWhatDoesNotMap)
{
    const struct
    {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"plain ASCII 123", "plain ASCII 123"},
        {"\xc3\xa9t\xc3\xa9", "\xe9t\xe9"}, // été
        {"\xe2\x82\xac", "\x80"},           // euro sign
        {"a\xe4\xb8\xad"
         "b",
         "ab"}, // a CJK character has no byte
        {"a\xf0\x9f\x99\x82"
         "b",
         "ab"}, // nor has an emoji
        {"a\xff"
         "b\xc3",
         "ab"},            // stray and cut-off bytes
        {"\xc3\x28", "("}, // a lead byte without continuation
        {"", ""},
    };
    platform::CodePage codePage;
    EXPECT_EQ(codePage.Name(), "CP1252");
    for (const auto& c : cases)
        EXPECT_EQ(codePage.FromUtf8(c.utf8), c.bytes) << c.utf8;
}

TEST(CodePage, TypedTextThatIsNotUtf8IsReadAsLatin1)
{
    platform::CodePage codePage;
    EXPECT_EQ(codePage.FromTypedText("Mary \xc3\xab"), "Mary \xeb") << "UTF-8 as it is";
    EXPECT_EQ(codePage.FromTypedText("Mary \xeb"), "Mary \xeb") << "X's Latin-1";
    EXPECT_EQ(codePage.FromTypedText("\xe9t\xe9"), "\xe9t\xe9");
    codePage.Select("CP1251");
    EXPECT_EQ(codePage.FromTypedText("\xeb"), "\x1a") << "a letter the code page lacks";
}

// Bytes that only look like UTF-8 are X's Latin-1 too: Latin-1 bytes never form an overlong
// sequence, a surrogate or a code point past U+10FFFF by accident of a decoder's leniency.
TEST(CodePage, TypedTextIsUtf8OnlyWhenWellFormed)
{
    const struct
    {
        const char* what;
        const char* typed;
        const char* bytes;
    } cases[] = {
        {"a surrogate: i acute and two inverted marks in Latin-1", "Mary \xed\xa1\xbf",
         "Mary \xed\xa1\xbf"},
        {"an overlong three-byte form", "\xe0\x9f\xbf", "\xe0\xbf"}, // U+009F has no byte
        {"an overlong four-byte form", "\xf0\x8f\xbf\xbf", "\xf0\xbf\xbf"},
        {"past U+10FFFF", "\xf4\xa0\xa1\xa2", "\xf4\xa0\xa1\xa2"},
        {"an overlong two-byte form", "\xc1\xbf", "\xc1\xbf"},
        {"the last code point, which the code page lacks", "a\xf4\x8f\xbf\xbf", "a\x1a"},
        {"the last code point before the surrogates", "a\xed\x9f\xbf", "a\x1a"},
        {"the first three-byte form", "\xe0\xa0\x80", "\x1a"},
        {"the first four-byte form", "\xf0\x90\x80\x80", "\x1a"},
    };
    platform::CodePage codePage;
    for (const auto& c : cases)
        EXPECT_EQ(codePage.FromTypedText(c.typed), c.bytes) << c.what;
}

// Typed text takes no control character in any form: a C1 control typed as UTF-8 would reach
// the box as a byte the page leaves undefined, or as the page's own control, neither with a glyph.
TEST(CodePage, TypedTextTakesNoControlCharacter)
{
    const struct
    {
        const char* page;
        const char* typed;
    } cases[] = {
        {"CP1252", "\xc2\x81"}, {"CP1252", "\xc2\x8d"}, {"CP1252", "\xc2\x8f"},
        {"CP1252", "\xc2\x90"}, {"CP1252", "\xc2\x9d"}, {"CP1251", "\xc2\x98"},
        {"CP1252", "\x01"},     {"CP1252", "\x1b"},     {"CP1252", "\x7f"},
        {"CP1252", "\x85"}, // Latin-1's NEL
    };
    for (const auto& c : cases)
    {
        platform::CodePage codePage(c.page);
        EXPECT_EQ(codePage.FromTypedText(std::string("a") + c.typed + "b"), "ab")
            << c.page << " " << c.typed;
    }
    platform::CodePage latin9("ISO-8859-15");
    for (char control = '\x80'; control <= '\x9f'; ++control)
        EXPECT_EQ(latin9.FromTypedText(std::string("a\xc2") + control), "a")
            << "U+00" << std::hex << (control & 0xff);
}

// A letter the page lacks is dropped, and the text says so once, after the letters typed with it,
// so that the box can tell the player.
TEST(CodePage, TypedLettersThePageLacksEndTheTextInTheUnknownMark)
{
    const struct
    {
        const char* page;
        const char* typed;
        const char* bytes;
    } cases[] = {
        {"CP1252", "\xc5\x81ukasz", "ukasz\x1a"},
        {"CP1252",
         "a\xe4\xb8\xad"
         "b\xf0\x9f\x99\x82",
         "ab\x1a"},                               // a CJK character and an emoji: one mark
        {"CP1250", "\xc5\x81ukasz", "\xa3ukasz"}, // the same name where the page has the letter
        {"CP1252", "\xc2\x81", ""},               // a control is no letter
    };
    for (const auto& c : cases)
    {
        platform::CodePage codePage(c.page);
        EXPECT_EQ(codePage.FromTypedText(c.typed), c.bytes) << c.page << " " << c.typed;
    }
}

TEST(CodePage, BytesBecomeUtf8TheUndefinedOnesAsTheirControlCharacters)
{
    platform::CodePage codePage;
    EXPECT_EQ(codePage.ToUtf8("\xe9t\xe9 \x80"), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    // 0x81 has no character in CP1252: Windows reads it as U+0081.
    EXPECT_EQ(codePage.ToUtf8("a\x81"
                              "b"),
              "a\xc2\x81"
              "b");
    codePage.Select("CP1253");
    EXPECT_EQ(codePage.ToUtf8("a\xaa"), "a") << "undefined past the controls: dropped";
}

// A player's file in the code page is saved as UTF-8 and read again: no byte may be lost or
// changed on the way, or two names that differ only there would become one.
TEST(CodePage, EveryByteOfTheWesternPageSurvivesUtf8AndBack)
{
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    platform::CodePage codePage;
    EXPECT_EQ(codePage.FromUtf8(codePage.ToUtf8(bytes)), bytes);
    EXPECT_EQ(codePage.FromUtf8("\xc2\x9f"), "") << "U+009F is not 0x9F, which is Y diaeresis";
}

// Pages with combining marks hold a letter back until they know whether a mark follows: none
// may be left behind when the text ends.
TEST(CodePage, PagesWithCombiningMarksKeepEveryLetter)
{
    const struct
    {
        const char* page;
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"CP1258", "Level one \xe0", "Level one \xc3\xa0"},
        {"CP1258", "a\xd2", "a\xcc\x89"}, // a letter and its hook above stay two characters
        {"CP1255", "\xf9\xec\xe5\xed", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"}, // shalom
        {"TCVN5712-1", "Vi\xd6t", "Vi\xe1\xbb\x87t"},
        {"TCVN5712-1", "a\xb1", "a\xcc\x89"},
    };
    for (const auto& c : cases)
    {
        platform::CodePage codePage(c.page);
        EXPECT_EQ(codePage.ToUtf8(c.bytes), c.utf8) << c.page << " " << c.bytes;
        EXPECT_EQ(codePage.FromUtf8(c.utf8), c.bytes) << c.page << " " << c.bytes;
    }
}

// As for the western page, every byte a page defines survives UTF-8 and back; the bytes from
// 0x80 to 0x9F it leaves undefined too, as C1 controls; only the others are dropped.
TEST(CodePage, EveryByteAPageDefinesSurvivesUtf8AndBack)
{
    const struct
    {
        const char* page;
        const char* dropped;
    } cases[] = {
        {"CP1250", ""},
        {"CP1251", ""},
        {"CP1255", "\xca\xd9\xda\xdb\xdc\xdd\xde\xdf\xfb\xfc\xff"},
        {"CP1258", ""},
        {"TCVN5712-1", ""},
        {"ISO-8859-15", ""},
    };
    for (const auto& c : cases)
    {
        std::string bytes;
        std::string kept;
        for (int byte = 1; byte < 256; ++byte)
        {
            bytes += static_cast<char>(byte);
            if (!std::strchr(c.dropped, byte))
                kept += static_cast<char>(byte);
        }
        platform::CodePage codePage(c.page);
        ASSERT_EQ(codePage.Name(), c.page);
        EXPECT_EQ(codePage.FromUtf8(codePage.ToUtf8(bytes)), kept) << c.page;
    }
}

TEST(CodePage, OtherCodePagesAreSelectedByName)
{
    platform::CodePage codePage("CP1251");
    EXPECT_EQ(codePage.FromUtf8("\xd0\x96"), "\xc6"); // Cyrillic Zhe
    EXPECT_EQ(codePage.FromUtf8("\xc3\xa9"), "");     // é is not in it
    codePage.Select("CP1250");
    EXPECT_EQ(codePage.FromUtf8("\xc5\x99"), "\xf8"); // r with caron
}

TEST(CodePage, UnknownNameIsLoggedAndFallsBackToWesternEuropean)
{
    test::LogCapture log;
    platform::CodePage codePage("NO-SUCH-PAGE");
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Unknown code page NO-SUCH-PAGE, using CP1252"}));
    EXPECT_EQ(codePage.Name(), "CP1252");
    EXPECT_EQ(codePage.FromUtf8("\xc3\xa9"), "\xe9");
}
