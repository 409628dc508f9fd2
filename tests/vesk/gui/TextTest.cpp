/*
 * Checks the gui::Text label: rebuilding when a bound Context key changes, snapping to whole
 * pixels, placement by align, writing and reading the bound key, element text, trimmed
 * localisation, empty and font-less labels, clamping the font size and shortening with "...". Make
 * attaches the fixture's FixedFont after construction, so most elements need no font attribute.
 * Tests that need another glyph width replace m_font before calling Make.
 */
#include "vesk/gui/Text.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{

using ::testing::ElementsAre;

// Labels of a fixed font: ten wide per character, twenty high.
class TextLabelTest : public test::XmlFixture
{
protected:
    // The font is set only after the element is read, so the label is built with it at the first
    // Draw.
    core::ptr<gui::Text> Make(const std::string& xml)
    {
        auto text = core::make_ptr<gui::Text>(Element(xml));
        text->SetFont(m_font);
        return text;
    }

    // 10 wide and 20 high per character, so a 10-letter label is 100 by 20. Because this is a
    // member initializer, a test can swap the font before its first Make.
    core::ptr<test::FixedFont> m_font = core::make_ptr<test::FixedFont>(10.0f, 20.0f);
};

// The value is set to 300 twice, but the font makes only "250" and "300": a label is rebuilt only
// when the text differs. Every Draw still issues a draw call, 3 in all, and the label is placed by
// multiplying a translation to (10,20) onto the world matrix.
TEST_F(TextLabelTest, BoundKeyRebuildsOnlyWhenTheTextChanges)
{
    core::Context::Get().Set("score", core::Value(int32_t{250}));
    const auto text = Make(R"(<text value_key="score" x="10" y="20"/>)");
    text->Draw();
    core::Context::Get().Set("score", core::Value(int32_t{300}));
    text->Draw();
    core::Context::Get().Set("score", core::Value(int32_t{300}));
    text->Draw();
    EXPECT_THAT(m_font->Made(), ElementsAre("250", "300"));
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 3);
    const test::RenderCall translation = m_render.Last("MultiplyWorldMatrix");
    EXPECT_EQ(translation.matrix, math::Matrix4::Translation(10.0f, 20.0f, 0.0f));
}

// The font lays glyphs on whole pixels of the label and samples a texel to a pixel: a label
// between pixels would sample on the texels' borders, where a column of a glyph goes missing. A
// label that is only moved lands on a whole pixel; one turned or scaled keeps its matrix.
TEST_F(TextLabelTest, ALabelThatIsOnlyMovedIsDrawnOnAWholePixel)
{
    // At 9 wide, "abc" is 27 wide, so centring on x=400 gives a left edge of 386.5. That rounds to
    // 387 alone and to (387,51) inside a window at (0.25,0.75), where the total is (386.75,50.75).
    // Under scaling the exact 386.5 is kept.
    m_font = core::make_ptr<test::FixedFont>(9.0f, 20.0f);
    const auto text = Make(R"(<text x="400" y="50" align="center" text="abc"/>)");
    const struct
    {
        const char* what;
        math::Matrix4 around;
        math::Matrix4 drawn;
    } cases[] = {
        {"centred, 27 wide", math::Matrix4::Identity, math::Matrix4::Translation(387, 50, 0)},
        {"in a window moved by a fraction", math::Matrix4::Translation(0.25f, 0.75f, 0),
         math::Matrix4::Translation(387, 51, 0)},
        {"scaled", math::Matrix4::Scaling(2, 2, 1),
         math::Matrix4::Scaling(2, 2, 1) * math::Matrix4::Translation(386.5f, 50, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case sets the enclosing matrix, and the check after Draw shows that the label
        // restores it.
        m_render.SetWorldMatrix(c.around);
        text->Draw();
        EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world, c.drawn);
        EXPECT_EQ(m_render.GetWorldMatrix(), c.around) << "the matrix is left as it was";
    }
}

// A case pairs an align value with the left edge expected for a 100-wide label at x=400.
struct AlignCase
{
    const char* align;
    float left;
};

class TextAlign : public TextLabelTest, public ::testing::WithParamInterface<AlignCase>
{
};

// The element's w does not change the placement, whether 0 or 300, and h="5" does not change the
// height: the rectangle is the label's own 100 by 20 at y=50.
TEST_P(TextAlign, PlacesTheLabelAtTheElementsX)
{
    for (const char* width : {"0", "300"})
    {
        const auto text =
            Make(std::string(R"(<text x="400" y="50" w=")") + width + R"(" h="5" align=")" +
                 GetParam().align + R"(" text="abcdefghij"/>)");
        text->Draw();
        EXPECT_EQ(text->GetRect(),
                  math::Rect(GetParam().left, 50.0f, GetParam().left + 100.0f, 70.0f))
            << "width " << width;
    }
}

// "right" ends the label at x=400 and "center" puts its middle there. An unknown value such as
// "middle" is placed like "left".
INSTANTIATE_TEST_SUITE_P(Aligns, TextAlign,
                         ::testing::Values(AlignCase{"left", 400.0f}, AlignCase{"right", 300.0f},
                                           AlignCase{"center", 350.0f},
                                           AlignCase{"middle", 400.0f}));

// Constructing a Text that has both value_key and text writes the text into the Context. A label
// bound earlier to the same key then reports that value.
TEST_F(TextLabelTest, TextWithValueKeyWritesTheKey)
{
    const auto watcher = Make(R"(<text value_key="name"/>)");
    const auto text = Make(R"(<text value_key="name" text="Anna"/>)");
    EXPECT_EQ(core::Context::Get().Get("name").AsString(), "Anna");
    EXPECT_EQ(watcher->GetValue().AsString(), "Anna");
}

// Element text is used only when there is no text attribute and the first child is a text node. A
// leading comment or element gives an empty value, even though text follows.
TEST_F(TextLabelTest, ElementTextOnlyWithoutTextAndWhenFirstChildIsText)
{
    EXPECT_EQ(Make("<text>Hello</text>")->GetValue().AsString(), "Hello");
    EXPECT_EQ(Make(R"(<text text="Attr">Hello</text>)")->GetValue().AsString(), "Attr");
    EXPECT_EQ(Make("<text><!-- note -->Hello</text>")->GetValue().AsString(), "");
    EXPECT_EQ(Make("<text><b/>Hello</text>")->GetValue().AsString(), "");
}

// The blanks at both ends are trimmed only for the lookup. When no message matches, as with " Quit
// ", the value keeps its blanks.
TEST_F(TextLabelTest, LocalisesWithoutTheBlankEnds)
{
    m_dir.Write("de.xml", R"(<?xml version="1.0"?>
<localization><messages><m key="Play" msg="Spielen"/></messages></localization>
)");
    settings::Localization::Get().Load("de.xml");
    EXPECT_EQ(Make(R"(<text text="  Play "/>)")->GetValue().AsString(), "Spielen");
    EXPECT_EQ(Make(R"(<text text=" Quit "/>)")->GetValue().AsString(), " Quit ");
}

// When the bound value becomes empty the label is dropped and nothing is drawn, but the rectangle
// from the last placement stays.
TEST_F(TextLabelTest, EmptyTextDropsTheLabelAndKeepsTheRectangle)
{
    const auto text = Make(R"(<text value_key="msg" x="5" y="6" text="abc"/>)");
    text->Draw();
    const math::Rect placed = text->GetRect();
    core::Context::Get().Set("msg", core::Value(std::string()));
    m_render.ClearCalls();
    text->Draw();
    EXPECT_FALSE(text->HasLabel());
    EXPECT_EQ(text->GetRect(), placed);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
}

// A Text that is never given a font, or that names one that cannot be loaded, builds no label and
// draws nothing.
TEST_F(TextLabelTest, NoFontDrawsNothing)
{
    const auto text = core::make_ptr<gui::Text>(Element(R"(<text x="5" text="abc"/>)"));
    text->Draw();
    EXPECT_FALSE(text->HasLabel());
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    const auto missing =
        core::make_ptr<gui::Text>(Element(R"(<text font="missing.fnt" text="abc"/>)"));
    missing->Draw();
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
}

// The float size becomes an int for the font: 1e20 clamps to the int maximum, and -7.9 truncates
// toward zero to -7, not -8.
TEST_F(TextLabelTest, HugeSizeSaturatesForTheFont)
{
    Make(R"(<text size="1e20" text="a"/>)")->Draw();
    EXPECT_EQ(m_font->LastSize(), std::numeric_limits<int>::max());
    Make(R"(<text size="-7.9" text="a"/>)")->Draw();
    EXPECT_EQ(m_font->LastSize(), -7);
}

// Ten units a letter: a text wider than "max_width" keeps the most letters that fit with "...".
TEST_F(TextLabelTest, ATextWiderThanItsRoomIsShownShortened)
{
    // At max_width 60, "abcdefg" is 70 wide and becomes "abc...", exactly 60; at 65 "abcd..."
    // would be 70, so "abc..." stays. With shorten="middle" the front keeps more letters than the
    // back, as in "ab...h". In "ab cdefgh" the blank before "..." is dropped, which gives 50. At
    // 20 the "..." alone is shown, even though it is 30 wide.
    const struct
    {
        const char* attributes;
        const char* text;
        const char* shown;
    } cases[] = {
        {"", "abcdefghijklmnop", "abcdefghijklmnop"},
        {R"(max_width="60")", "abcdef", "abcdef"},
        {R"(max_width="60")", "abcdefg", "abc..."},
        {R"(max_width="65")", "abcdefg", "abc..."},
        {R"(max_width="60" shorten="middle")", "abcdefgh", "ab...h"},
        {R"(max_width="70" shorten="middle")", "Delete WWWW?", "De...W?"},
        {R"(max_width="60")", "ab cdefgh", "ab..."},
        {R"(max_width="20")", "abcdefgh", "..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        core::Context::Get().Set("name", core::Value(std::string(c.text)));
        const auto text = Make(std::string(R"(<text value_key="name" x="200" align="right" )") +
                               c.attributes + "/>");
        text->Draw();
        ASSERT_FALSE(m_font->Made().empty());
        EXPECT_EQ(m_font->Made().back(), c.shown);
        EXPECT_EQ(text->GetValue().AsString(), c.text) << "the value stays whole";
        // Every character, dots included, is 10 wide. With right alignment at x=200, "abc..." is
        // 60 wide and starts at 140.
        const float width = 10.0f * static_cast<float>(std::string(c.shown).size());
        EXPECT_EQ(text->GetLabelWidth(), width);
        EXPECT_EQ(text->GetRect().left, 200.0f - width);
    }
}

// WindowFactory knows the class under the name "text".
TEST_F(TextLabelTest, RegisteredAsText)
{
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("text"));
}

} // namespace
