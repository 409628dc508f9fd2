#include "vesk/platform/CodePage.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(codePage.FromTypedText("\xeb"), "") << "a letter the code page lacks";
}

TEST(CodePage, BytesBecomeUtf8DroppingUndefinedOnes)
{
    platform::CodePage codePage;
    EXPECT_EQ(codePage.ToUtf8("\xe9t\xe9 \x80"), "\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(codePage.ToUtf8("a\x81"
                              "b"),
              "ab"); // 0x81 has no character in CP1252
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
