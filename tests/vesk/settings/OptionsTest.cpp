/*
 * Tests check settings::Options, a map from option names to core::Value, in three forms: XML text
 * from WriteXml, XML elements read by the constructor or ReadXml, and a binary form through
 * io::BinaryWriter and io::BinaryReader. The expected bytes show the binary layout: a four-byte
 * little-endian pair count, then for each pair a four-byte length with the name bytes and a
 * four-byte length with the value's text. Both read paths return every value as a STRING, so a
 * typed value survives only as its text.
 */
#include "vesk/settings/Options.h"

#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/BinaryReader.h"
#include "vesk/io/BinaryWriter.h"
#include "vesk/io/File.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace
{
std::string BinaryOf(const settings::Options& options)
{
    test::TempDir dir;
    {
        // The writer lives in an inner scope, so it is destroyed before dir.Read reads the file
        // back.
        io::BinaryWriter writer(core::make_ptr<io::File>(dir.File("o.bin"), io::File::MODE_WRITE));
        options.WriteBinary(writer);
    }
    return dir.Read("o.bin");
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    // Each int becomes one char, so zero bytes and high bytes such as 0xFF can be spelled out,
    // which a string literal would cut at its first zero.
    for (const int b : bytes)
        text += static_cast<char>(b);
    return text;
}

// Parses the text and reads the options from its root element.
settings::Options FromXml(const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    // A parse error fails the test, but the options are still built from whatever root element the
    // document holds.
    EXPECT_FALSE(document.Error()) << xml;
    return settings::Options(document.RootElement());
}
} // namespace

TEST(Options, EmptyMapForms)
{
    const settings::Options options;
    EXPECT_EQ(options.WriteXml(), "<options>\n</options>\n");
    // The binary form of an empty map is only the zero count.
    EXPECT_EQ(BinaryOf(options), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(options.Get("absent").GetType(), core::Value::UNSET);
}

TEST(Options, BinaryRoundTripReadsText)
{
    settings::Options options;
    options.Set("a", core::Value(5));
    EXPECT_EQ(options.Get("a").GetType(), core::Value::INT32);
    const std::string bytes = BinaryOf(options);
    // Traced: count 1, then name length 1 and 'a', then value length 1 and '5'; the int is written
    // as its text.
    EXPECT_EQ(bytes, Bytes({1, 0, 0, 0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, '5'}));

    settings::Options read;
    io::BinaryReader reader(test::StreamOf(bytes));
    read.ReadBinary(reader);
    EXPECT_FALSE(reader.Failed());
    // The int type is not stored, so the value returns as a string that AsInt still reads as 5.
    EXPECT_EQ(read.Get("a").GetType(), core::Value::STRING);
    EXPECT_EQ(read.Get("a").AsInt(), 5);
}

TEST(Options, XmlListsEntriesInNameOrder)
{
    settings::Options options;
    options.Set("volume", core::Value(0.5f));
    options.Set("name", core::Value("x"));
    options.Set("Name", core::Value(""));
    // Names are ordered by byte value, so "Name" comes before "name"; an empty value is written as
    // value="".
    EXPECT_EQ(options.WriteXml(), "<options>\n"
                                  "<option name=\"Name\" value=\"\"/>\n"
                                  "<option name=\"name\" value=\"x\"/>\n"
                                  "<option name=\"volume\" value=\"0.5\"/>\n"
                                  "</options>\n");
}

TEST(Options, XmlEscapesMarkupAndReadsBackExactly)
{
    settings::Options options;
    options.Set("say \"hi\"", core::Value("Tom & \"Jerry\" <3 > 2 'q'"));
    options.Set("a&b", core::Value("&amp;"));
    const std::string xml = options.WriteXml();
    // Double quotes, ampersand and angle brackets become entity references; the apostrophe stays
    // as is, since attributes are delimited by double quotes.
    EXPECT_NE(xml.find("<option name=\"say &quot;hi&quot;\" "
                       "value=\"Tom &amp; &quot;Jerry&quot; &lt;3 &gt; 2 'q'\"/>"),
              std::string::npos)
        << xml;

    const settings::Options read = FromXml(xml);
    EXPECT_EQ(read.Get("say \"hi\"").AsString(), "Tom & \"Jerry\" <3 > 2 'q'");
    // The value "&amp;" is escaped once more on writing and reads back as its five literal
    // characters.
    EXPECT_EQ(read.Get("a&b").AsString(), "&amp;");
    EXPECT_EQ(read.WriteXml(), xml);
}

// A value holding a zero byte (read from "&#x0;") once cut the level file it was written to.
TEST(Options, XmlWritesControlCharactersAsReferencesAndReadsThemBack)
{
    // The explicit length keeps the zero byte, which construction from a C string would take as
    // the end.
    const std::string value("a\0b\r\n\t\x1F", 7);
    settings::Options options;
    options.Set("n\x01", core::Value(value));
    const std::string xml = options.WriteXml();
    // Control characters become lowercase hex references without leading zeros, for example \x1F
    // as &#x1f; and \r as &#xd;.
    EXPECT_NE(xml.find("<option name=\"n&#x1;\" value=\"a&#x0;b&#xd;&#xa;&#x9;&#x1f;\"/>"),
              std::string::npos)
        << xml;
    const settings::Options read = FromXml(xml);
    EXPECT_EQ(read.Get("n\x01").AsString(), value);
    EXPECT_EQ(read.WriteXml(), xml);
}

TEST(Options, BinaryRoundTripKeepsAnyBytes)
{
    settings::Options options;
    options.Set("say \"hi\" & <bye>", core::Value("line\nbreak\t\xFF"));
    options.Set("", core::Value(""));
    options.Set("f", core::Value(1.25));

    settings::Options read;
    // ReadBinary replaces the whole map, so this entry is gone afterwards.
    read.Set("stale", core::Value(1));
    io::BinaryReader reader(test::StreamOf(BinaryOf(options)));
    read.ReadBinary(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(read.Get("stale").GetType(), core::Value::UNSET);
    EXPECT_EQ(read.Get("say \"hi\" & <bye>").AsString(), "line\nbreak\t\xFF");
    // An empty name with an empty value survives as a STRING entry, not UNSET.
    EXPECT_EQ(read.Get("").GetType(), core::Value::STRING);
    EXPECT_EQ(read.Get("f").AsString(), "1.25");
    // Writing the read map again gives the same bytes.
    EXPECT_EQ(BinaryOf(read), BinaryOf(options));
}

TEST(Options, ReadXmlTakesOnlyCompleteOptionChildrenFirstOneWins)
{
    settings::Options options;
    options.Set("held", core::Value("old"));
    TiXmlDocument document;
    document.Parse(
        "<level_options>"
        "<option name=\"a\" value=\"1\"/>"
        "<option name=\"a\" value=\"2\"/>"
        "<option name=\"held\" value=\"new\"/>"
        "<option name=\"novalue\"/>"
        "<option value=\"noname\"/>"
        "<opt name=\"b\" value=\"3\"/>"
        "<Option name=\"c\" value=\"4\"/>"
        "text"
        "<option name=\"empty\" value=\"\"><option name=\"nested\" value=\"5\"/></option>"
        "</level_options>");
    ASSERT_FALSE(document.Error());
    // Only children named exactly option with both attributes are taken. A name already present
    // keeps its value, so the first "a" and the earlier "held" win, and nested options and text
    // are not read.
    options.ReadXml(document.RootElement());

    EXPECT_EQ(options.Get("a").AsString(), "1");
    EXPECT_EQ(options.Get("held").AsString(), "old");
    EXPECT_EQ(options.Get("empty").GetType(), core::Value::STRING);
    EXPECT_EQ(options.Get("empty").AsString(), "");
    for (const char* absent : {"novalue", "b", "c", "nested", ""})
        EXPECT_EQ(options.Get(absent).GetType(), core::Value::UNSET) << absent;

    // A null element leaves the map as it was.
    options.ReadXml(nullptr);
    EXPECT_EQ(options.Get("a").AsString(), "1");
}

TEST(Options, DamagedBinaryFormLeavesTheMapEmptyAndTheReaderFailed)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // Each case ends the data early or gives a count or length the stream cannot hold. Every one
    // must set the reader's failure flag and leave the map empty, including the entry set before
    // reading.
    const Case cases[] = {
        {"no count", Bytes({1, 0})},
        {"huge count, no pairs", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"count beyond the pairs", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, '5'})},
        {"name longer than the stream", Bytes({1, 0, 0, 0, 0x40, 0, 0, 0, 'a'})},
        {"negative name length", Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})},
        {"value missing", Bytes({1, 0, 0, 0, 1, 0, 0, 0, 'a'})},
        {"value cut short", Bytes({1, 0, 0, 0, 1, 0, 0, 0, 'a', 9, 0, 0, 0, '5'})},
    };
    for (const Case& c : cases)
    {
        settings::Options options;
        options.Set("held", core::Value(1));
        io::BinaryReader reader(test::StreamOf(c.bytes));
        options.ReadBinary(reader);
        EXPECT_TRUE(reader.Failed()) << c.what;
        EXPECT_EQ(options.Get("held").GetType(), core::Value::UNSET) << c.what;
        EXPECT_EQ(options.Get("a").GetType(), core::Value::UNSET) << c.what;
        EXPECT_EQ(options.WriteXml(), "<options>\n</options>\n") << c.what;
    }
}

TEST(Options, BinaryLaterPairWinsAndTrailingBytesStay)
{
    // Traced: count 2, pair a=1, pair a=2, then a trailing int 7. Unlike ReadXml, the later pair
    // wins, and reading stops after the counted pairs, so the 7 is still there for the caller.
    const std::string bytes = Bytes({2, 0, 0, 0, 1,   0, 0, 0, 'a', 1,   0, 0, 0, '1',
                                     1, 0, 0, 0, 'a', 1, 0, 0, 0,   '2', 7, 0, 0, 0});
    settings::Options options;
    io::BinaryReader reader(test::StreamOf(bytes));
    options.ReadBinary(reader);
    EXPECT_EQ(options.Get("a").AsString(), "2");
    EXPECT_EQ(reader.ReadInt(), 7); // the surrounding document reads on
    EXPECT_FALSE(reader.Failed());
}
