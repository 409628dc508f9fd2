/*
 * Compares the engine's layout of the generated body18 font with FreeType's own layout of DejaVu
 * Sans at 18 pixels. FreeTypeLine opens the face and computes, in whole pixels, each inked glyph's
 * left edge and each pair's kerning. EngineInkLefts reads the same edges from the vertices of a
 * label that FontBMF laid out on the recording render. The tests require equal kerning, equal pair
 * widths and equal left edges, so any rounding difference or dropped kerning between the font tool
 * and the engine shows up as a one-pixel mismatch.
 */
#include "tests/support/FakeVertexBuffer.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/StreamOf.h"
#include "tests/tools/assets/AssetFiles.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/TextureCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Where FreeType itself puts the left edge of every glyph's bitmap on a line at one pixel size,
// hinted as the font tool renders: the pen moves by each rounded advance and by each pair's
// kerning.
class FreeTypeLine
{
public:
    // Each step runs only if the one before it succeeded. m_ok records whether all three did, and
    // the destructor frees whatever was created.
    FreeTypeLine(const std::string& fontFile, int pixels)
    {
        m_ok = FT_Init_FreeType(&m_library) == 0 &&
               FT_New_Face(m_library, fontFile.c_str(), 0, &m_face) == 0 &&
               FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(pixels)) == 0;
    }
    ~FreeTypeLine()
    {
        if (m_face)
            FT_Done_Face(m_face);
        if (m_library)
            FT_Done_FreeType(m_library);
    }
    FreeTypeLine(const FreeTypeLine&) = delete;
    FreeTypeLine& operator=(const FreeTypeLine&) = delete;

    bool IsOpen() const { return m_ok; }

    // The left edges of the inked glyphs (spaces have none) from the line's start.
    std::vector<int> InkLefts(const std::string& ascii) const
    {
        std::vector<int> lefts;
        // The pen stays in whole pixels: every kerning and every advance is rounded before it is
        // added.
        FT_Pos pen = 0;
        FT_UInt previous = 0;
        for (const char c : ascii)
        {
            const FT_UInt index = FT_Get_Char_Index(m_face, static_cast<unsigned char>(c));
            FT_Vector kerning{0, 0};
            // There is no kerning before the first glyph, and a failed lookup leaves the vector at
            // zero.
            if (previous != 0 &&
                FT_Get_Kerning(m_face, previous, index, FT_KERNING_DEFAULT, &kerning) == 0)
                pen += Pixels(kerning.x);
            // Light hinting renders the bitmap. A glyph that fails to load empties the result,
            // which the caller's non-empty check catches.
            if (FT_Load_Glyph(m_face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_RENDER) != 0)
                return {};
            // A glyph with an empty bitmap, such as the space, adds no edge but still moves the
            // pen; bitmap_left is the ink's offset from the pen.
            if (m_face->glyph->bitmap.width > 0)
                lefts.push_back(static_cast<int>(pen) + m_face->glyph->bitmap_left);
            pen += Pixels(m_face->glyph->advance.x);
            previous = index;
        }
        return lefts;
    }

    int Kerning(char left, char right) const
    {
        FT_Vector kerning{0, 0};
        FT_Get_Kerning(m_face, FT_Get_Char_Index(m_face, static_cast<unsigned char>(left)),
                       FT_Get_Char_Index(m_face, static_cast<unsigned char>(right)),
                       FT_KERNING_DEFAULT, &kerning);
        // A pair without kerning reads 0. Pixels rounds halves up: 96 (1.5 pixels) gives 2, and
        // -96 gives -1.
        return static_cast<int>(Pixels(kerning.x));
    }

private:
    // 26.6 fixed point to whole pixels, rounded.
    static FT_Pos Pixels(FT_Pos value) { return (value + 32) >> 6; }

    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
    bool m_ok = false;
};

// The left edges of the inked glyphs of a label the engine laid out from the generated font.
std::vector<int> EngineInkLefts(render::FontBMF& font, const std::string& text)
{
    const core::ptr<render::TextLabel> label = font.CreateText(text, 0, math::Color(1, 1, 1, 1));
    // Reads the vertices the fake buffer holds. Each character takes six, so character i starts at
    // i * 6.
    const auto vertices = static_cast<test::FakeVertexBuffer*>(label->m_vertices.get())->InUse();
    std::vector<int> lefts;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Vertex 0 is taken as the quad's left edge and vertex 1 as its right. A quad with no
        // width, as for a space, is skipped so the list lines up with FreeType's inked glyphs, and
        // adding 0.5 rounds the positive edges to the nearest pixel.
        const float left = vertices[i * 6].position.x;
        const float right = vertices[i * 6 + 1].position.x;
        if (right > left)
            lefts.push_back(static_cast<int>(left + 0.5f));
    }
    return lefts;
}

class GeneratedBodyFont : public ::testing::Test
{
protected:
    // Declared first, so it is built before the font and destroyed after it.
    test::RecordingRender m_render;
    render::FontBMF m_font{test::StreamOf(test::ReadBytes(ASSET_TREE "/data/fonts/body18.xml"),
                                          "data/fonts/body18.xml")};
    FreeTypeLine m_freeType{std::string(DEJAVU_FONTS) + "/DejaVuSans.ttf", 18};
};

TEST_F(GeneratedBodyFont, ClassicPairsCloseUpAsFreeTypeKernsThem)
{
    ASSERT_TRUE(m_freeType.IsOpen());
    for (const char* pair : {"AV", "To", "Ta", "Yo", "Te"})
    {
        SCOPED_TRACE(pair);
        const int kerning = m_freeType.Kerning(pair[0], pair[1]);
        EXPECT_LT(kerning, 0) << "DejaVu Sans kerns the pair";
        // The engine's kerning must equal FreeType's rounded pixels exactly, compared as floats.
        EXPECT_EQ(m_font.GetKerning(static_cast<unsigned char>(pair[0]),
                                    static_cast<unsigned char>(pair[1])),
                  static_cast<float>(kerning));
        // The pair is narrower than its letters set apart by their advances alone.
        const float apart = m_font.GetTextWidth(std::string(1, pair[0])) +
                            m_font.GetTextWidth(std::string(1, pair[1]));
        // Example: letters 12 and 11 wide with kerning -1 give a pair 22 wide.
        EXPECT_EQ(m_font.GetTextWidth(pair), apart + static_cast<float>(kerning));
    }
}

TEST_F(GeneratedBodyFont, EveryGlyphOfALineSitsWhereFreeTypePutsIt)
{
    ASSERT_TRUE(m_freeType.IsOpen());
    // The lines mix kerned capitals, spaces, punctuation and digits.
    for (const char* line :
         {"AV To Ta Yo", "Take your colours, Tester!", "WAVY Tokyo Valley", "Level 50 Moves 155"})
    {
        SCOPED_TRACE(line);
        const std::vector<int> expected = m_freeType.InkLefts(line);
        // An empty list means FreeType failed to load a glyph, which would make the comparison
        // empty.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(EngineInkLefts(m_font, line), expected);
    }
}

} // namespace
