/*
 * Draws text from the generated body18 font on the OpenGL fixture's 800-by-600 back buffer and
 * checks the pixels it reads back. GlyphBoxes reads each char's offset and size from the font XML,
 * and KernedPair finds a pair of capitals with negative kerning in it. GeneratedFont draws a label
 * at a translation, reads the whole buffer back, and then counts inked pixels in a rectangle or
 * finds the rightmost inked column. Each test must call Draw between BeginFrame and EndFrame, and
 * must call ReadBack after EndFrame before any ink query, because the queries read only m_pixels.
 */
#include "compat/d3d8/IDevice.h"
#include "tests/support/StreamOf.h"
#include "tests/tools/assets/AssetFiles.h"
#include "tests/tools/assets/GlFixture.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/TextLabel.h"

#include <tinyxml.h>

#include <map>
#include <regex>

namespace
{
// A glyph's offset from the pen and its size in pixels, as the char element of the font XML gives
// them.
struct Box
{
    int x, y, width, height;
};

// Maps each char id to its box. An attribute that is missing leaves its field at zero, and a
// repeated id keeps the last element.
std::map<int, Box> GlyphBoxes(const std::string& definition)
{
    TiXmlDocument document;
    document.Parse(definition.c_str());
    std::map<int, Box> boxes;
    for (const TiXmlElement* c = document.FirstChildElement("font")->FirstChildElement("char"); c;
         c = c->NextSiblingElement("char"))
    {
        int id = 0;
        Box box{};
        c->QueryIntAttribute("id", &id);
        c->QueryIntAttribute("xoffset", &box.x);
        c->QueryIntAttribute("yoffset", &box.y);
        c->QueryIntAttribute("width", &box.width);
        c->QueryIntAttribute("height", &box.height);
        boxes[id] = box;
    }
    return boxes;
}

// The first pair of letters the font brings closer together.
std::string KernedPair(const std::string& definition)
{
    // Captures the two char codes of each kerning element whose amount starts with a minus, so
    // only pairs moved closer match. The attributes must appear in the order first, second,
    // amount.
    const std::regex pair("<kerning first=\"(\\d+)\" second=\"(\\d+)\" amount=\"-\\d+\"");
    for (std::sregex_iterator it(definition.begin(), definition.end(), pair), end; it != end; ++it)
    {
        const int first = std::stoi((*it)[1]);
        const int second = std::stoi((*it)[2]);
        // isupper keeps only ASCII capitals, so the two codes become a two-letter string. With no
        // such pair the empty string is returned, and the kerning test's size check then fails.
        if (std::isupper(first) && std::isupper(second))
            return {static_cast<char>(first), static_cast<char>(second)};
    }
    return {};
}

class GeneratedFont : public test::GeneratedTreeOnGl
{
protected:
    // Pushes the world matrix before the translation and pops it after, so each label starts from
    // the same matrix and the next Draw is not shifted by this one.
    void Draw(const render::TextLabel& label, float x, float y)
    {
        m_render.PushWorldMatrix();
        m_render.SetWorldMatrix(math::Matrix4::Translation(x, y, 0));
        m_render.DrawVertexBuffer(label.m_vertices.get(), label.m_texture.Get());
        m_render.PopWorldMatrix();
    }

    // Copies the whole back buffer; a call before EndFrame would not see this frame's drawing.
    void ReadBack() { m_pixels = m_render.GetDevice()->ReadBackBuffer(); }

    bool Inked(int x, int y) const
    {
        // The row stride 800 is the width the fixture passes to Init. A pixel counts as ink when
        // its second-lowest byte is above 100.
        return ((m_pixels[static_cast<size_t>(y * 800 + x)] >> 8) & 0xFF) > 100;
    }

    int InkIn(int left, int top, int width, int height) const
    {
        // Counts inked pixels in the rectangle whose top-left corner is (left, top). There is no
        // bounds check, so the rectangle must lie inside 800 by 600.
        int count = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                count += Inked(x, y) ? 1 : 0;
        return count;
    }

    // The rightmost inked column of the rows from top to bottom, or -1.
    int RightmostInk(int top, int bottom) const
    {
        // Scans columns from the right edge leftwards, and each column from top to bottom, so the
        // first hit is the rightmost ink in the band. The bottom row is exclusive.
        for (int x = 799; x >= 0; --x)
            for (int y = top; y < bottom; ++y)
                if (Inked(x, y))
                    return x;
        return -1;
    }

    // Read once per test from the generated tree and parsed both by FontBMF and by the helpers
    // above, so the checks measure the engine against the same definition.
    const std::string m_definition = test::ReadBytes(ASSET_TREE "/data/fonts/body18.xml");
    std::vector<uint32_t> m_pixels;
};
} // namespace

TEST_F(GeneratedFont, AccentedLettersDrawTheirInkAndLeaveTheSpacesClear)
{
    render::FontBMF font(test::StreamOf(m_definition, "data/fonts/body18.xml"));
    ASSERT_NE(font.GetTexture(), nullptr);
    const std::string text = "\xC7\xE0 d\xE9j\xE0 vu"; // "Ça déjà vu" in CP1252
    const core::ptr<render::TextLabel> label = font.CreateText(text, 0, math::Color(1, 1, 1, 1));
    m_render.BeginFrame();
    m_render.Clear();
    Draw(*label, 100, 100);
    m_render.EndFrame();
    ReadBack();

    const std::map<int, Box> boxes = GlyphBoxes(m_definition);
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The cast to unsigned char makes the accented bytes look up the map as 0xC7 and so on,
        // not as negative numbers.
        const auto code = static_cast<unsigned char>(text[i]);
        if (code == ' ')
        {
            // The middle column of the space is clear from above the accents to below the line.
            const int middle = 100 + static_cast<int>(font.GetTextWidth(text.substr(0, i)) +
                                                      font.GetTextWidth(" ") / 2.0f);
            EXPECT_EQ(InkIn(middle, 95, 1, 30), 0) << "space at " << i;
            continue;
        }
        const Box& box = boxes.at(code);
        // The label is drawn at (100, 100); the prefix width gives the pen position and the box
        // offset moves from the pen to the glyph's ink.
        const int left = 100 + static_cast<int>(font.GetTextWidth(text.substr(0, i))) + box.x;
        const int top = 100 + box.y;
        SCOPED_TRACE("character " + std::to_string(i));
        // More than a sixth of the box must be ink: a box 12 wide and 15 high needs over 30 inked
        // pixels.
        EXPECT_GT(InkIn(left, top, box.width, box.height), box.width * box.height / 6);
        if (code == 0xE0 || code == 0xE9)
        {
            // For 0xE0 and 0xE9, the top three rows of the box must also hold ink.
            EXPECT_GT(InkIn(left, top, box.width, 3), 0) << "the accent is drawn";
        }
    }
    // The streamed front() is evaluated only when the check fails, so it never runs on an empty
    // list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST_F(GeneratedFont, AKernedPairIsNarrowerThanTheSamePairUnkerned)
{
    const std::string pair = KernedPair(m_definition);
    ASSERT_EQ(pair.size(), 2u) << "the font has no kerned pair of capitals";
    // Removes every kerning element, so plainFont lays out the same glyphs with no pair
    // adjustment.
    const std::string unkerned = std::regex_replace(m_definition, std::regex("<kerning[^>]*>"), "");
    render::FontBMF kernedFont(test::StreamOf(m_definition, "data/fonts/body18.xml"));
    render::FontBMF plainFont(test::StreamOf(unkerned, "data/fonts/body18.xml"));
    const auto kerned = kernedFont.CreateText(pair, 0, math::Color(1, 1, 1, 1));
    const auto plain = plainFont.CreateText(pair, 0, math::Color(1, 1, 1, 1));

    m_render.BeginFrame();
    m_render.Clear();
    // The two labels are drawn 100 pixels apart in one frame, so their bands do not overlap.
    Draw(*kerned, 100, 200);
    Draw(*plain, 100, 300);
    m_render.EndFrame();
    ReadBack();

    // The bands 195 to 229 and 295 to 329 cover each label's row. Negative kerning moves the
    // second capital left, so the kerned label's ink ends further left.
    const int kernedRight = RightmostInk(195, 230);
    const int plainRight = RightmostInk(295, 330);
    // Ink right of x 100 shows the kerned label was drawn at all, so a blank band cannot pass the
    // comparison.
    ASSERT_GT(kernedRight, 100) << pair;
    EXPECT_LT(kernedRight, plainRight) << pair;
}
