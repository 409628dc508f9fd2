/*
 * Tests the facade's glyph-by-glyph text. GetTextWidth and DrawText take each byte's glyph tile
 * from the font and size it as its UV extent times the text size times 16. Glyphs are laid left to
 * right, with one DrawTexture per glyph carrying the glyph's UV, the font texture and the colour.
 * TileFont supplies only tiles over a 256 by 256 fake texture, and the recorder captures each
 * draw. The cases cover alignment, the overloads, a high byte (233), and empty or null input.
 */
#include "tests/support/FakeTexture.h"
#include "tests/support/RecordingRender.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/IFont.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/Tile.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{

// Glyph tiles only: what the glyph-by-glyph drawing reads of a font.
class TileFont : public render::IFont
{
public:
    // Glyphs not passed to Set keep a default Tile.
    TileFont() : m_texture(new test::FakeTexture(256, 256)) {}

    // The label path is not exercised here, so these members return empty values.
    core::ptr<render::TextLabel> CreateText(const std::string&, int, const math::Color&) override
    {
        return {};
    }
    float GetTextWidth(const std::string&) override { return 0.0f; }
    math::Rect GetInk(unsigned char) override { return {}; }
    // Both glyph accessors index by the byte, so all 256 codes have a tile.
    const render::Tile* GetGlyph(unsigned char c) override { return &m_glyphs[c]; }
    render::ITexture* GetTexture() override { return m_texture.Get(); }
    render::Tile* GetGlyphTile(unsigned char c) override { return &m_glyphs[c]; }

    void Set(unsigned char c, const math::Rect& uv) { m_glyphs[c] = render::Tile(m_texture, uv); }

    core::ptr<render::ITexture> m_texture;
    std::array<render::Tile, 256> m_glyphs;
};

class RenderText : public ::testing::Test
{
protected:
    RenderText()
    {
        // 'A' is 1/16 by 1/8 of the texture, 'B' 1/32 by 1/16, byte 233 1/8 by 1/16.
        m_font.Set('A', math::Rect(0.5f, 0.25f, 0.5625f, 0.375f));
        m_font.Set('B', math::Rect(0, 0, 0.03125f, 0.0625f));
        m_font.Set(233, math::Rect(0.125f, 0.5f, 0.25f, 0.5625f));
    }

    // Screen rectangles of all recorded DrawTexture calls, in call order.
    std::vector<math::Rect> Boxes() const
    {
        std::vector<math::Rect> boxes;
        for (const test::RenderCall& call : m_render.Calls("DrawTexture"))
            boxes.push_back(call.rect);
        return boxes;
    }

    test::RecordingRender m_render;
    TileFont m_font;
    render::Render& m_facade = render::Render::Get();
};

TEST_F(RenderText, GlyphBoxesAreTheUvSizeTimesSizeTimes16)
{
    // 'A' spans 0.0625 of the texture: 0.0625 × 1 × 16 = 1, and at size 16 it is 16.
    EXPECT_EQ(m_facade.GetTextWidth(&m_font, 1.0f, "A"), 1.0f);
    EXPECT_EQ(m_facade.GetTextWidth(&m_font, 16.0f, "A"), 16.0f);
    // At size 2: A 0.0625 × 32 = 2, B 0.03125 × 32 = 1, byte 233 0.125 × 32 = 4.
    EXPECT_EQ(m_facade.GetTextWidth(&m_font, 2.0f, "AB\xE9"), 2.0f + 1.0f + 4.0f);
    EXPECT_EQ(m_facade.GetTextWidth(&m_font, 2.0f, ""), 0.0f);
    // Undefined characters count with their (full-texture) default tile.
    EXPECT_EQ(m_facade.GetTextWidth(&m_font, 1.0f, "\n"), 16.0f);
    // A null font measures zero.
    EXPECT_EQ(m_facade.GetTextWidth(nullptr, 1.0f, "A"), 0.0f);
}

TEST_F(RenderText, DrawsEachGlyphWithItsUvAndTheFontTexture)
{
    const math::Color color(0.5f, 1.0f, 0.25f, 0.75f);
    // Size 4 from (10, 20). A is 0.0625 × 64 = 4 wide and 0.125 × 64 = 8 high, giving 10..14 by
    // 20..28. B spans 14..16 by 20..24, and byte 233 spans 16..24 by 20..24. Each box starts at
    // the previous right edge.
    m_facade.DrawText(&m_font, 4.0f, 10.0f, 20.0f, "AB\xE9", color, 0);
    const std::vector<test::RenderCall> draws = m_render.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(Boxes(),
              (std::vector<math::Rect>{{10, 20, 14, 28}, {14, 20, 16, 24}, {16, 20, 24, 24}}));
    const unsigned char codes[] = {'A', 'B', 233};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(draws[i].name, "DrawTexture");
        EXPECT_EQ(draws[i].uv, m_font.GetGlyph(codes[i])->m_uv);
        EXPECT_EQ(draws[i].texture, m_font.GetTexture());
        EXPECT_EQ(draws[i].color, color);
    }
}

TEST_F(RenderText, AlignmentMovesTheStart)
{
    // "AAAAA" at size 20: 5 glyphs of 20, 100 wide.
    const struct
    {
        // Align 1 moves the start back by the whole width (400 − 100 = 300) and align 2 by half of
        // it (350). Align 0, 3 and −1 keep the start at x.
        int align;
        float left;
    } cases[] = {{0, 400.0f}, {1, 300.0f}, {2, 350.0f}, {3, 400.0f}, {-1, 400.0f}};
    for (const auto& c : cases)
    {
        // Cleared per case so Boxes sees only this draw.
        m_render.ClearCalls();
        m_facade.DrawText(&m_font, 20.0f, 400.0f, 50.0f, "AAAAA", math::Color(1, 1, 1), c.align);
        const std::vector<math::Rect> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 5u);
        EXPECT_EQ(boxes.front().left, c.left) << c.align;
        EXPECT_EQ(boxes.back().right, c.left + 100.0f) << c.align;
    }
}

TEST_F(RenderText, FourFormsDrawAlike)
{
    const math::Color white(1, 1, 1);
    // The std::string form with float coordinates sets the boxes the other forms must match.
    m_facade.DrawText(&m_font, 3.0f, 7.0f, 9.0f, std::string("AB"), white, 2);
    const std::vector<math::Rect> expected = Boxes();
    ASSERT_EQ(expected.size(), 2u);
    // After comparing, the check clears the recorder for the next form.
    const auto check = [&](const char* form)
    {
        EXPECT_EQ(Boxes(), expected) << form;
        m_render.ClearCalls();
    };
    // Drop the reference draw before the first check.
    m_render.ClearCalls();
    m_facade.DrawText(&m_font, 3.0f, 7.0f, 9.0f, "AB", white, 2);
    check("floats, characters");
    m_facade.DrawText(&m_font, 3.0f, math::Vec2(7.0f, 9.0f), std::string("AB"), white, 2);
    check("point, string");
    m_facade.DrawText(&m_font, 3.0f, math::Vec2(7.0f, 9.0f), "AB", white, 2);
    check("point, characters");
}

TEST_F(RenderText, NothingToDrawDrawsNothing)
{
    const math::Color white(1, 1, 1);
    m_facade.DrawText(&m_font, 3.0f, 7.0f, 9.0f, "", white, 1);
    // A null text pointer, a null font and an empty string all draw nothing.
    m_facade.DrawText(&m_font, 3.0f, 7.0f, 9.0f, static_cast<const char*>(nullptr), white, 0);
    m_facade.DrawText(nullptr, 3.0f, 7.0f, 9.0f, "AB", white, 0);
    EXPECT_TRUE(m_render.Draws().empty());
}

} // namespace
