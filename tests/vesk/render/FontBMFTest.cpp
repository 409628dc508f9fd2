/*
 * Tests of the bitmap font. Each test writes an XML definition into a temporary working directory
 * that also holds a 64 by 32 PNG, and builds a font from a stream named under data/fonts/. It then
 * checks glyph tiles, metrics, kerning, text widths, log lines and the vertices of labels made
 * through a recording renderer. Fonts that fail to load are checked too, and they must still
 * answer every call as an empty font.
 */
#include "vesk/render/FontBMF.h"

#include "tests/support/FakeClock.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Lines = std::vector<std::string>;

class FontBMF : public ::testing::Test
{
protected:
    // The PNG is 64 pixels wide, and GetWidth reports that. Texture coordinates divide by the size
    // attribute, by the scaleW of common or by the default 512, not by this width.
    void SetUp() override { m_dir.Write("data/fonts/small.png", test::PngOf(64, 32)); }
    // A font from a definition in data/fonts/ whose texture is small.png; body goes inside "font".
    static std::unique_ptr<render::FontBMF> Font(const std::string& body,
                                                 const std::string& attributes = "")
    {
        // Font("<x/>", R"(size="64")") produces <?xml version="1.0"?><font filename="small.png"
        // size="64"><x/></font>.
        const std::string xml = R"(<?xml version="1.0"?><font filename="small.png" )" + attributes +
                                ">" + body + "</font>";
        // The stream's name puts the definition in data/fonts/, so the texture filename resolves
        // to data/fonts/small.png, which SetUp wrote.
        return std::make_unique<render::FontBMF>(test::StreamOf(xml, "data/fonts/small.xml"));
    }

    static std::vector<test::FakeVertexBuffer::Vertex> Vertices(const render::TextLabel& label)
    {
        // Reads the vertices back from the label's buffer, which is a FakeVertexBuffer while
        // RecordingRender serves the calls. When there is no renderer the buffer is null, and this
        // would dereference it.
        return static_cast<test::FakeVertexBuffer*>(label.m_vertices.get())->InUse();
    }

    bool LoggedInOrder(const Lines& expected) const
    {
        auto at = m_log.Lines().begin();
        for (const std::string& line : expected)
        {
            // Each search starts at the previous match, not after it. The expected lines must
            // appear in this order, but other lines may sit between them. A line expected twice in
            // a row is matched by a single log line.
            at = std::find(at, m_log.Lines().end(), line);
            if (at == m_log.Lines().end())
                return false;
        }
        return true;
    }

    // Making the temporary directory the working directory lets relative paths in definitions and
    // in Write resolve inside it.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::RecordingRender m_render;
    test::LogCapture m_log;
    test::FakeClock m_clock;
};

TEST_F(FontBMF, SymbolFormPlacesGlyphsInTheTexture)
{
    // For A, x, y, w and h give the rectangle as origin and size. For B, left, top, right and
    // bottom give it as edges.
    auto font = Font(R"(<symbol code="65" x="8" y="16" w="16" h="8"/>
                        <symbol code="66" left="32" top="0" right="40" bottom="4"/>)",
                     R"(size="64")");
    ASSERT_NE(font->GetTexture(), nullptr);
    EXPECT_EQ(font->GetTexture()->GetWidth(), 64);
    const render::Tile* a = font->GetGlyph('A');
    // Pixels are divided by the size 64: left 8, top 16, right 8+16=24 and bottom 16+8=24.
    EXPECT_EQ(a->m_uv, math::Rect(8 / 64.0f, 16 / 64.0f, 24 / 64.0f, 24 / 64.0f));
    EXPECT_EQ(a->m_color, math::Color(1, 1, 1, 1));
    EXPECT_EQ(a->GetTexture(), font->GetTexture());
    // The box keeps only the glyph's pixel size, placed at the origin, whatever its place in the
    // texture.
    EXPECT_EQ(font->GetGlyphBox('A'), math::Rect(0, 0, 16, 8));
    // Edges are used as given: 32/64 = 0.5, right 40/64, bottom 4/64.
    EXPECT_EQ(font->GetGlyph('B')->m_uv, math::Rect(0.5f, 0, 40 / 64.0f, 4 / 64.0f));
    // The symbol form has no metrics.
    EXPECT_EQ(font->GetAdvance('A'), 0.0f);
    EXPECT_EQ(font->GetOffset('A'), math::Vec2(0, 0));
    // Both lookups return the same tile pointer.
    EXPECT_EQ(font->GetGlyphTile('A'), font->GetGlyph('A'));
    // Undefined codes stay empty tiles without a texture.
    EXPECT_EQ(font->GetGlyph('C')->GetTexture(), nullptr);
    EXPECT_EQ(font->GetGlyphBox('C'), math::Rect::Empty);
}

TEST_F(FontBMF, CharFormReadsMetricsAndTheTextureSizeOfCommon)
{
    // The char for 49 comes before common, so it is read with the size in force at that point.
    // scaleW changes the size only for the elements that follow it.
    auto font = Font(R"(<char id="49" x="10" y="20" width="8" height="12"/>
                        <common scaleW="256"/>
                        <char id="65" x="10" y="20" width="8" height="12"
                              xoffset="1.5" yoffset="-2" xadvance="9"/>
                        <char id="66" x="0" y="0" width="1" height="1" xadvance="4"/>)");
    // x 10 plus width 8 gives right 18, and y 20 plus height 12 gives bottom 32, all divided by
    // 256.
    EXPECT_EQ(font->GetGlyph('A')->m_uv,
              math::Rect(10 / 256.0f, 20 / 256.0f, 18 / 256.0f, 32 / 256.0f));
    EXPECT_EQ(font->GetGlyphBox('A'), math::Rect(0, 0, 8, 12));
    EXPECT_EQ(font->GetOffset('A'), math::Vec2(1.5f, -2.0f));
    EXPECT_EQ(font->GetAdvance('A'), 9.0f);
    // Before "common": the default size 512.
    EXPECT_EQ(font->GetGlyph('1')->m_uv,
              math::Rect(10 / 512.0f, 20 / 512.0f, 18 / 512.0f, 32 / 512.0f));
    // After loading, the size is the one common set last.
    EXPECT_EQ(font->GetTextureSize(), 256.0f);
    // A box not larger than a pixel has no picture, but keeps its advance.
    EXPECT_EQ(font->GetGlyph('B')->m_uv, math::Rect::Empty);
    EXPECT_EQ(font->GetAdvance('B'), 4.0f);
}

TEST_F(FontBMF, BothFormsMixAndALaterElementOverwrites)
{
    auto font = Font(R"(<symbol code="65" x="0" y="0" w="4" h="4"/>
                        <char id="66" x="4" y="0" width="4" height="4" xadvance="5"/>
                        <char id="65" x="8" y="0" width="2" height="6" xadvance="3"/>)",
                     R"(size="64")");
    // The later char for 65 replaces the symbol completely, so the uv, box and advance all come
    // from it.
    EXPECT_EQ(font->GetGlyph('A')->m_uv, math::Rect(8 / 64.0f, 0, 10 / 64.0f, 6 / 64.0f));
    EXPECT_EQ(font->GetGlyphBox('A'), math::Rect(0, 0, 2, 6));
    // No default kerning is given, so the width is A's advance 3 plus B's advance 5.
    EXPECT_EQ(font->GetTextWidth("AB"), 8.0f);
}

TEST_F(FontBMF, IgnoresCodesAbove255ElementsWithoutCodeAndOtherElements)
{
    auto font = Font(R"(<char id="256" x="0" y="0" width="4" height="4" xadvance="7"/>
                        <char x="0" y="0" width="4" height="4" xadvance="7"/>
                        <glyph id="0" x="0" y="0" width="4" height="4" xadvance="7"/>
                        <kerning first="65" second="300" amount="3"/>
                        <kerning first="300" second="65" amount="3"/>)");
    // Code 256 does not wrap to 0.
    EXPECT_EQ(font->GetAdvance(0), 0.0f);
    EXPECT_EQ(font->GetGlyphBox(0), math::Rect::Empty);
    // The entry with first 300 must not land on first 300-256=44, or on any other first code,
    // paired with 'A'.
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(font->GetKerning(static_cast<unsigned char>(c), 'A'), 0.0f);
    // In the same way, second 300 does not become 44.
    EXPECT_EQ(font->GetKerning('A', 300 - 256), 0.0f);
}

TEST_F(FontBMF, KerningFormsAndTheirPrecedence)
{
    auto font =
        Font(R"(<kerning code1="65" code2="66" value="-1" first="65" second="66" amount="5"/>
                        <kerning first="66" second="65" amount="2.5"/>
                        <kerning code1="67" code2="65" first="67" second="65" amount="4"/>
                        <kerning code1="200" code2="255" value="3"/>)",
             R"(default_kerning="0.5")");
    // This element carries both forms: value -1 from code1/code2 wins over amount 5.
    EXPECT_EQ(font->GetKerning('A', 'B'), -1.0f);
    EXPECT_EQ(font->GetKerning('B', 'A'), 2.5f);
    // An incomplete first form falls back to the second.
    EXPECT_EQ(font->GetKerning('C', 'A'), 4.0f);
    // Codes 200 and 255 show that the table covers the whole byte range.
    EXPECT_EQ(font->GetKerning(200, 255), 3.0f);
    // Pairs with no entry take default_kerning. Pairs are ordered, so (255, 200) does not find the
    // entry for (200, 255).
    EXPECT_EQ(font->GetKerning('A', 'A'), 0.5f);
    EXPECT_EQ(font->GetKerning(255, 200), 0.5f);
}

TEST_F(FontBMF, KerningMovesThePenForTheRestOfTheLine)
{
    auto font = Font(R"(<char id="65" x="0" y="0" width="4" height="6" xadvance="5"/>)",
                     R"(default_kerning="2")");
    const core::ptr<render::TextLabel> label = font->CreateText("AAA", 12, math::Color(1, 1, 1));
    // Three advances of 5 plus two pairs of kerning 2 give 15 + 4 = 19, for the label and for
    // GetTextWidth alike.
    EXPECT_EQ(label->m_width, 19.0f);
    EXPECT_EQ(font->GetTextWidth("AAA"), 19.0f);
    const auto vertices = Vertices(*label);
    ASSERT_EQ(vertices.size(), 18u);
    // The top-left corner of each glyph: every pair adds its 2 to all that follows.
    EXPECT_EQ(vertices[0].position.x, -0.5f);
    // The pens are 0, 5+2 and 10+4, and each left edge is drawn half a pixel before its pen.
    EXPECT_EQ(vertices[6].position.x, 5 + 2 - 0.5f);
    EXPECT_EQ(vertices[12].position.x, 10 + 4 - 0.5f);
}

TEST_F(FontBMF, LabelHasTwoTrianglesPerCharacterOnWholePixels)
{
    auto font = Font(R"(<common scaleW="64"/>
                        <char id="65" x="8" y="16" width="4" height="6" xoffset="1" yoffset="2" xadvance="5"/>
                        <char id="66" x="16" y="0" width="3" height="9" xadvance="4"/>
                        <kerning first="65" second="66" amount="-1"/>)");
    const math::Color color(1.0f, 0.5f, 0.0f, 0.75f);
    // Width: A's advance 5, kerning -1 and B's advance 4 give 8. Height runs from the top 0 of B's
    // box to its bottom 9, below A's bottom of 8.
    const core::ptr<render::TextLabel> label = font->CreateText("AB", 0, color);
    // Two glyphs, two triangles each, three vertices per triangle: 12.
    EXPECT_EQ(m_render.Last("CreateVertexBuffer").value, 12);
    EXPECT_EQ(label->m_texture.Get(), font->GetTexture());
    EXPECT_EQ(label->m_width, 8.0f);
    EXPECT_EQ(label->m_height, 9.0f);
    EXPECT_EQ(label->m_top, 0.0f) << "B's box begins at the origin";
    EXPECT_EQ(font->CreateText("AA", 0, color)->m_top, 2.0f) << "A's yoffset";
    // Each glyph's ink where a label that begins with it puts it.
    EXPECT_EQ(font->GetInk('A'), math::Rect(1.0f, 2.0f, 5.0f, 8.0f));
    EXPECT_EQ(font->GetInk('B'), math::Rect(0.0f, 0.0f, 3.0f, 9.0f));
    ASSERT_EQ(label->m_vertices->GetCount(), 12);
    const auto v = Vertices(*label);
    ASSERT_EQ(v.size(), 12u);
    // Each glyph's six vertices are top-left, top-right, bottom-right, then top-left,
    // bottom-right, bottom-left. Each position is half a pixel up and left of the box at depth
    // 0.5, and each uv is that corner's texture pixel divided by 64.
    struct Corner
    {
        float x, y, u, v;
    };
    // A: box (1, 2)-(5, 8); B: pen 5, kerning -1: box (4, 0)-(7, 9).
    const Corner expected[12] = {
        {0.5f, 1.5f, 8 / 64.f, 16 / 64.f},  {4.5f, 1.5f, 12 / 64.f, 16 / 64.f},
        {4.5f, 7.5f, 12 / 64.f, 22 / 64.f}, {0.5f, 1.5f, 8 / 64.f, 16 / 64.f},
        {4.5f, 7.5f, 12 / 64.f, 22 / 64.f}, {0.5f, 7.5f, 8 / 64.f, 22 / 64.f},
        {3.5f, -0.5f, 16 / 64.f, 0},        {6.5f, -0.5f, 19 / 64.f, 0},
        {6.5f, 8.5f, 19 / 64.f, 9 / 64.f},  {3.5f, -0.5f, 16 / 64.f, 0},
        {6.5f, 8.5f, 19 / 64.f, 9 / 64.f},  {3.5f, 8.5f, 16 / 64.f, 9 / 64.f},
    };
    for (size_t i = 0; i < 12; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(v[i].position, math::Vec3(expected[i].x, expected[i].y, 0.5f));
        EXPECT_EQ(v[i].uv, math::Vec2(expected[i].u, expected[i].v));
        EXPECT_EQ(v[i].color, color);
    }
    // Filling the label leaves its buffer unlocked.
    EXPECT_FALSE(static_cast<test::FakeVertexBuffer*>(label->m_vertices.get())->IsLocked());
}

TEST_F(FontBMF, RoundTakesExactHalvesDown)
{
    const std::pair<float, float> table[] = {
        {2.5f, 2.0f}, {2.51f, 3.0f},  {-2.5f, -3.0f}, {3.5f, 3.0f}, {3.6f, 4.0f},   {0.0f, 0.0f},
        {0.5f, 0.0f}, {-0.5f, -1.0f}, {-0.4f, 0.0f},  {7.0f, 7.0f}, {-7.0f, -7.0f}, {1.49f, 1.0f},
    };
    // The table fits rounding to the nearest whole number with exact halves going toward negative
    // infinity. So 2.5 gives 2, -2.5 gives -3, 0.5 gives 0 and -0.5 gives -1, while 2.51 gives 3.
    for (const auto& [value, rounded] : table)
        EXPECT_EQ(render::FontBMF::Round(value), rounded) << value;
}

TEST_F(FontBMF, GlyphEdgesAreRoundedBeforeTheHalfPixelShift)
{
    auto font =
        Font(R"(<char id="65" x="0" y="0" width="4" height="4" xoffset="3.5" yoffset="3.6"/>)");
    // If the shift came first, 3.5 would become 3.0, which rounds to 3 and not to the expected
    // 2.5. Rounding first is what puts each edge on a whole pixel before the half-pixel offset.
    const auto v = Vertices(*font->CreateText("A", 0, math::Color(1, 1, 1)));
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].position.x, 2.5f); // 3.5 rounds to 3
    EXPECT_EQ(v[0].position.y, 3.5f); // 3.6 rounds to 4
    EXPECT_EQ(v[2].position.x, 6.5f); // 7.5 rounds to 7
    EXPECT_EQ(v[2].position.y, 7.5f); // 7.6 rounds to 8
}

TEST_F(FontBMF, EmptyTextGivesAnEmptyLabel)
{
    auto font = Font(R"(<char id="65" x="0" y="0" width="4" height="4" xadvance="5"/>)");
    const core::ptr<render::TextLabel> label = font->CreateText("", 0, math::Color(1, 1, 1));
    // Even empty text asks the renderer for a buffer, one of zero vertices.
    EXPECT_EQ(m_render.Last("CreateVertexBuffer").value, 0);
    EXPECT_EQ(label->m_vertices->GetCount(), 0);
    EXPECT_EQ(label->m_width, 0.0f);
    EXPECT_EQ(label->m_height, 0.0f);
    EXPECT_EQ(font->GetTextWidth(""), 0.0f);
}

TEST_F(FontBMF, BytesAbove127FindTheirGlyphs)
{
    auto font = Font(R"(<common scaleW="64"/>
                        <char id="200" x="0" y="0" width="4" height="5" xadvance="6"/>
                        <char id="255" x="4" y="0" width="2" height="7" xadvance="3"/>)");
    const std::string text = "\xC8\xFF";
    // char may be signed, which makes '\xC8' negative, yet it still finds glyph 200.
    EXPECT_EQ(font->GetGlyph('\xC8'), font->GetGlyph(200));
    EXPECT_EQ(font->GetGlyph('\xFF')->m_uv, math::Rect(4 / 64.0f, 0, 6 / 64.0f, 7 / 64.0f));
    EXPECT_EQ(font->GetGlyphTile('\xFF'), font->GetGlyph(255));
    // The advances give 6 + 3 = 9, and the height is that of the taller glyph, 7.
    EXPECT_EQ(font->GetTextWidth(text), 9.0f);
    const core::ptr<render::TextLabel> label = font->CreateText(text, 0, math::Color(1, 1, 1));
    EXPECT_EQ(label->m_width, 9.0f);
    EXPECT_EQ(label->m_height, 7.0f);
    const auto v = Vertices(*label);
    ASSERT_EQ(v.size(), 12u);
    // Vertex 8 is the third vertex of the second glyph, its bottom-right: pen 6 plus width 2 = 8
    // and height 7, each less half a pixel.
    EXPECT_EQ(v[8].position, math::Vec3(7.5f, 6.5f, 0.5f));
    EXPECT_EQ(v[8].uv, math::Vec2(6 / 64.0f, 7 / 64.0f));
}

TEST_F(FontBMF, LabelOutlivesTheFontAndSharesItsTexture)
{
    auto font = Font(R"(<char id="65" x="0" y="0" width="4" height="4" xadvance="5"/>)");
    const core::ptr<render::TextLabel> label = font->CreateText("A", 0, math::Color(1, 1, 1));
    render::ITexture* texture = font->GetTexture();
    font.reset();
    // With the font gone and the texture cache emptied, the label holds the only reference, and
    // the texture still reports its width.
    render::TextureCache::Destroy();
    EXPECT_EQ(label->m_texture.Get(), texture);
    EXPECT_EQ(label->m_texture.UseCount(), 1);
    EXPECT_EQ(label->m_texture->GetWidth(), 64);
}

TEST_F(FontBMF, SuccessfulLoadLogsItsSteps)
{
    // The temporary font is destroyed at once; only what it logged is checked.
    Font(R"(<char id="65" x="0" y="0" width="4" height="4"/>)");
    EXPECT_TRUE(LoggedInOrder({"FontBMF", "FontBMF 0", "FontBMF 1",
                               "Loading font bitmap from: data/fonts/small.png",
                               "Loading texture data/fonts/small.png", "Font loaded in 0 ms"}))
        << ::testing::PrintToString(m_log.Lines());
    EXPECT_EQ(m_log.Lines().size(), 7u); // and the loader's line
}

TEST_F(FontBMF, TextureIsLookedForBesideTheDefinition)
{
    // This PNG sits beside a definition path with no directory part, so the texture path is the
    // filename alone.
    m_dir.Write("small.png", test::PngOf(16, 16));
    render::FontBMF bare(test::StreamOf(R"(<font filename="small.png"/>)", "small.xml"));
    EXPECT_TRUE(LoggedInOrder({"Loading font bitmap from: small.png"}));
    ASSERT_NE(bare.GetTexture(), nullptr);
    EXPECT_EQ(bare.GetTexture()->GetWidth(), 16);
    // The directory a/b/ of a/b/c.xml goes before x/small.png. No such file exists, and only the
    // logged path is checked.
    render::FontBMF deep(test::StreamOf(R"(<font filename="x/small.png"/>)", "a/b/c.xml"));
    EXPECT_TRUE(LoggedInOrder({"Loading font bitmap from: a/b/x/small.png"}));
}

TEST_F(FontBMF, FailuresLeaveAnEmptyFontWithTheirLogLines)
{
    struct Case
    {
        const char* what;
        core::ptr<io::IStream> stream;
        Lines log;
    };
    // A null stream stops after the first log line. A missing font element or a missing filename
    // ends loading after the three start lines, with no error line.
    const Case cases[] = {
        {"no stream", {}, {"FontBMF", "Error: definition is empty"}},
        {"broken XML",
         test::StreamOf(R"(<font filename="small.png"><char id="65"></font>)", "data/fonts/a.xml"),
         {"FontBMF", "FontBMF 0", "FontBMF 1",
          "Error loading font: font : Error reading end tag."}},
        {"no font element",
         test::StreamOf(R"(<fonts filename="small.png"/>)", "f.xml"),
         {"FontBMF", "FontBMF 0", "FontBMF 1"}},
        {"no filename",
         test::StreamOf(R"(<font><char id="65" width="4" height="4"/></font>)", "f.xml"),
         {"FontBMF", "FontBMF 0", "FontBMF 1"}},
        {"empty file",
         test::StreamOf("", "f.xml"),
         {"FontBMF", "FontBMF 0", "FontBMF 1", "Error loading font: font : Error document empty."}},
        // TinyXML once read past the end of such a text.
        {"cut inside a UTF-8 character",
         test::StreamOf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<font filename=\"small.png\"><char id=\"65\"/>\xE2\x82",
                        "f.xml"),
         {"FontBMF", "FontBMF 0", "FontBMF 1",
          "Error loading font: font : Error reading Element value."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing the log for each case makes the comparison cover exactly the lines this
        // construction wrote.
        m_log.Clear();
        render::FontBMF font(c.stream);
        EXPECT_EQ(m_log.Lines(), c.log);
        EXPECT_EQ(font.GetTexture(), nullptr);
        EXPECT_EQ(font.GetGlyphBox('A'), math::Rect::Empty);
        // Whatever failed, the font answers like an empty one: no texture, empty boxes, zero
        // widths, and labels with no size or texture.
        EXPECT_EQ(font.GetTextWidth("AAA"), 0.0f);
        const core::ptr<render::TextLabel> label = font.CreateText("AB", 0, math::Color(1, 1, 1));
        EXPECT_EQ(label->m_width, 0.0f);
        EXPECT_EQ(label->m_height, 0.0f);
        EXPECT_EQ(label->m_texture.Get(), nullptr);
    }
}

TEST_F(FontBMF, AMissingTextureIsReportedAndGlyphsStillRead)
{
    // The texture file is absent, yet the char is still read with the default size 512, and its
    // advance counts toward the width.
    render::FontBMF font(test::StreamOf(
        R"(<font filename="none.png"><char id="65" x="0" y="0" width="4" height="4" xadvance="5"/></font>)",
        "data/fonts/none.xml"));
    EXPECT_TRUE(
        LoggedInOrder({"Loading font bitmap from: data/fonts/none.png",
                       "Error: font texture is not properly loaded", "Font loaded in 0 ms"}));
    EXPECT_EQ(font.GetTexture(), nullptr);
    EXPECT_EQ(font.GetGlyph('A')->GetTexture(), nullptr);
    // The pixels are divided by the default 512: right 4/512, bottom 4/512.
    EXPECT_EQ(font.GetGlyph('A')->m_uv, math::Rect(0, 0, 4 / 512.0f, 4 / 512.0f));
    EXPECT_EQ(font.GetTextWidth("A"), 5.0f);
}

TEST_F(FontBMF, ATextureSizeOfZeroGivesNoInfiniteCoordinates)
{
    // "abc" gives a size of 0. The uv would divide by zero, so the glyph gets an empty rectangle
    // instead, while its box stays.
    auto font =
        Font(R"(<char id="65" x="8" y="0" width="4" height="4" xadvance="5"/>)", R"(size="abc")");
    EXPECT_EQ(font->GetGlyph('A')->m_uv, math::Rect::Empty);
    EXPECT_EQ(font->GetGlyphBox('A'), math::Rect(0, 0, 4, 4));
}

TEST_F(FontBMF, WithoutARendererALabelHasNoBufferButItsSize)
{
    auto font = Font(R"(<char id="65" x="0" y="0" width="4" height="6" xadvance="5"/>)");
    // Without a renderer implementation CreateText makes no vertex buffer, but it still measures
    // the text: 5 + 5 wide and 6 high.
    render::Render::Get().SetImplementation(nullptr);
    const core::ptr<render::TextLabel> label = font->CreateText("AA", 0, math::Color(1, 1, 1));
    EXPECT_EQ(label->m_vertices, nullptr);
    EXPECT_EQ(label->m_width, 10.0f);
    EXPECT_EQ(label->m_height, 6.0f);
}

} // namespace
