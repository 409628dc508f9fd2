/*
 * Runs the font tool as a child process and checks what it writes. Every printable byte of a code
 * page must have a glyph in the generated XML, bad arguments must fail with the expected exit code
 * and write no font, and each generated PNG must be a square of the size its XML names.
 * RunFontTool hands the arguments to the shell and turns the wait status into an exit code.
 * CharsOf reads each char's size and advance from a definition. ExpectCoverage combines both with
 * the engine's CodePage to decide which bytes must and must not have glyphs.
 */
#include "tests/support/TempDir.h"
#include "tests/tools/assets/AssetFiles.h"
#include "vesk/platform/CodePage.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <map>
#include <sys/wait.h>

namespace
{
struct Char
{
    int width;
    int height;
    int advance;
};

int RunFontTool(const std::string& arguments)
{
    // Output is discarded, so a failure shows only in the exit code. A run ended by a signal gives
    // -1, which matches none of 0, 1 or 2.
    const std::string command = std::string(FONTGEN_TOOL) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<int, Char> CharsOf(const std::string& definition)
{
    TiXmlDocument document;
    document.Parse(definition.c_str());
    std::map<int, Char> chars;
    // A definition without a font element yields an empty map.
    const TiXmlElement* font = document.FirstChildElement("font");
    for (const TiXmlElement* c = font ? font->FirstChildElement("char") : nullptr; c;
         c = c->NextSiblingElement("char"))
    {
        // A char without an id lands under -1, which no byte from 32 to 255 looks up.
        int id = -1;
        Char glyph{};
        c->QueryIntAttribute("id", &id);
        c->QueryIntAttribute("width", &glyph.width);
        c->QueryIntAttribute("height", &glyph.height);
        c->QueryIntAttribute("xadvance", &glyph.advance);
        chars[id] = glyph;
    }
    return chars;
}

// Every byte from 32 to 255 that the code page maps to a printable character has a glyph that
// moves the pen; those that are not blanks also have ink.
void ExpectCoverage(const std::string& codePage)
{
    SCOPED_TRACE(codePage);
    test::TempDir dir;
    // The spec body=FONT:18 names the output body, so the tool writes body.xml into the temporary
    // folder.
    ASSERT_EQ(RunFontTool("--codepage " + codePage + " " + dir.Path() + " body=" + DEJAVU_FONTS +
                          "/DejaVuSans.ttf:18"),
              0);
    const std::map<int, Char> chars = CharsOf(test::ReadBytes(dir.File("body.xml")));
    platform::CodePage page(codePage);
    // Confirms the engine knows the page by this name before the page's table judges the bytes.
    ASSERT_EQ(page.Name(), codePage);
    int mapped = 0;
    for (int byte = 32; byte <= 255; ++byte)
    {
        const std::string utf8 = page.ToUtf8(std::string(1, static_cast<char>(byte)));
        const auto lead = utf8.empty() ? 0u : static_cast<unsigned char>(utf8[0]);
        // The first UTF-8 byte decides. A lead below 0x20, or equal to 0x7F, is an ASCII control.
        // A 0xC2 lead followed by a byte below 0xA0 is U+0080 to U+009F: for example, a byte
        // mapped to U+0085 encodes as C2 85. An empty result means the page has no character for
        // the byte.
        const bool control = utf8.empty() || lead < 0x20 || lead == 0x7F ||
                             (lead == 0xC2 && static_cast<unsigned char>(utf8[1]) < 0xA0);
        if (control)
        {
            // A control or unmapped byte must have no glyph at all.
            EXPECT_EQ(chars.count(byte), 0u) << "byte " << byte << " has no character";
            continue;
        }
        ++mapped;
        const auto found = chars.find(byte);
        ASSERT_NE(found, chars.end()) << "no glyph for byte " << byte << " (" << utf8 << ")";
        EXPECT_GT(found->second.advance, 0) << "byte " << byte;
        // The space, the no-break space and the soft hyphen may draw nothing, so only their
        // advance is required.
        const bool blank = byte == 32 || utf8 == "\u00A0" || utf8 == "\u00AD";
        if (!blank)
        {
            EXPECT_GT(found->second.width * found->second.height, 0) << "byte " << byte;
        }
    }
    // More than 200 of the 224 bytes tested must map, so a page that converted almost nothing
    // cannot pass with only a few checks.
    EXPECT_GT(mapped, 200);
}
} // namespace

TEST(FontGen, EveryMappedByteOfTheWesternAndTheCyrillicCodePageHasAGlyph)
{
    ExpectCoverage("CP1252");
    ExpectCoverage("CP1251");
}

TEST(FontGen, AnUnknownCodePageOrFontFailsWithoutWritingAFont)
{
    test::TempDir dir;
    // Exit code 1 is expected for an unknown code page and for a font file that does not exist,
    // and exit code 2 for a spec without its ':size' part.
    EXPECT_EQ(RunFontTool("--codepage NO-SUCH-PAGE " + dir.Path() + " a=" + DEJAVU_FONTS +
                          "/DejaVuSans.ttf:18"),
              1);
    EXPECT_EQ(RunFontTool(dir.Path() + " b=/no/such/font.ttf:18"), 1);
    EXPECT_EQ(RunFontTool(dir.Path() + " c=" + std::string(DEJAVU_FONTS) + "/DejaVuSans.ttf"), 2);
    // Neither of the failed runs may leave bytes in its output file.
    EXPECT_TRUE(test::ReadBytes(dir.File("a.xml")).empty());
    EXPECT_TRUE(test::ReadBytes(dir.File("b.xml")).empty());
}

// The definition's one "size" turns glyph pixels into texture coordinates across and down alike:
// a page that is not a square of that size would draw other glyphs' pieces.
TEST(FontGen, EveryGeneratedPageIsASquareOfItsDefinitionsSize)
{
    for (const char* name :
         {"title40", "heading24", "score24", "button18", "body18", "board14", "hint14"})
    {
        SCOPED_TRACE(name);
        const std::string png =
            test::ReadBytes(std::string(ASSET_TREE "/data/fonts/") + name + ".png");
        // A PNG begins with an 8-byte signature, a 4-byte chunk length and the IHDR type. The
        // width therefore sits at byte 16 and the height at byte 20, and 24 bytes are needed to
        // read both.
        ASSERT_GT(png.size(), 24u);
        // Reads four bytes starting at 'at' as a big-endian number, the byte order PNG uses.
        const auto number = [&png](size_t at)
        {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i)
                value = value << 8 | static_cast<unsigned char>(png[at + i]);
            return value;
        };
        TiXmlDocument document;
        document.Parse(
            test::ReadBytes(std::string(ASSET_TREE "/data/fonts/") + name + ".xml").c_str());
        int size = 0;
        ASSERT_TRUE(document.FirstChildElement("font"));
        // A missing size attribute leaves 0, which no real page matches.
        document.FirstChildElement("font")->QueryIntAttribute("size", &size);
        EXPECT_EQ(number(16), static_cast<uint32_t>(size)) << "width";
        EXPECT_EQ(number(20), static_cast<uint32_t>(size)) << "height";
    }
}
