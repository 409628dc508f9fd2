/*
 * Checks gui::TextBox word wrapping, drawing and text sources. The fixed font "fixed" makes every
 * character 10 wide, which turns widths into character counts. Lines builds a box with a given
 * width and text, then returns only the strings the font made for that box, one per wrapped line.
 * Other tests check the vertical step between lines, that align has no effect on drawing,
 * localised body text, boxes without a font and the level-of-detail cut-off.
 */
#include "vesk/gui/TextBox.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Text boxes of the fixed font "fixed": every character, the space included, 10 wide.
class TextBoxTest : public test::XmlFixture
{
protected:
    // The attributes are pasted into the tag as they are and body becomes the element's text, so
    // callers must pass well-formed attribute text.
    core::ptr<gui::TextBox> Make(const std::string& attributes, const std::string& body = "")
    {
        return core::make_ptr<gui::TextBox>(
            Element(R"(<textbox font="fixed" )" + attributes + ">" + body + "</textbox>"));
    }

    // The lines a box of that width makes of the text.
    std::vector<std::string> Lines(const std::string& width, const std::string& text)
    {
        // The count taken before construction separates this box's strings from those of earlier
        // boxes in the same test. The check below also requires exactly one font string per line.
        const size_t before = m_font->Made().size();
        const auto box = Make(R"(w=")" + width + R"(" text=")" + text + R"(")");
        EXPECT_EQ(box->GetLineCount(), m_font->Made().size() - before);
        return {m_font->Made().begin() + static_cast<std::ptrdiff_t>(before), m_font->Made().end()};
    }

    // Installing under the name "fixed" is what lets the font="fixed" attribute in Make resolve to
    // this fake.
    core::ptr<test::FixedFont> m_font = test::FixedFont::Install("fixed");
};

// At width 100, " the quick" is 10 characters (100 wide) and fits, while " the quick brown" is 160
// and breaks. At width 30, " the" is already 40, which gives the leading empty line.
TEST_F(TextBoxTest, WrapsAtSpacesWithOneSpaceMoreInTheMeasure)
{
    // The words are measured with one space more than the line keeps.
    EXPECT_THAT(Lines("100", "the quick brown fox"), ElementsAre("the quick ", "brown fox "));
    // A first word that does not fit even alone leaves an empty line before it.
    EXPECT_THAT(Lines("30", "the quick brown fox"),
                ElementsAre("", "the ", "quick ", "brown ", "fox "));
    EXPECT_THAT(Lines("1000", "one line"), ElementsAre("one line "));
}

// 80 and 50 fit exactly while 79 and 49 do not, so a line is accepted when its measure is not
// wider than the window. At 49 the first word fails, so the empty line comes first.
TEST_F(TextBoxTest, AMeasureAsWideAsTheWindowFits)
{
    // " abcd" and " abcd ab" are 50 and 80 wide.
    EXPECT_THAT(Lines("80", "abcd ab"), ElementsAre("abcd ab "));
    EXPECT_THAT(Lines("79", "abcd ab"), ElementsAre("abcd ", "ab "));
    EXPECT_THAT(Lines("50", "abcd"), ElementsAre("abcd "));
    EXPECT_THAT(Lines("49", "abcd"), ElementsAre("", "abcd "));
}

TEST_F(TextBoxTest, TwoSpacesInARowAddASpaceOrABreak)
{
    // Within a line, the empty piece between two spaces keeps its extra space, so the line is "ab
    // cd ".
    EXPECT_THAT(Lines("100", "ab  cd"), ElementsAre("ab  cd "));
    // "abc " + " " + "" measures 50: the empty piece ends the line and starts the next.
    EXPECT_THAT(Lines("40", "abc  d"), ElementsAre("abc ", " d "));
}

// With no text attribute the text is empty, and it still gives one line holding a single space.
TEST_F(TextBoxTest, AnEmptyTextIsOneLineOfOneSpace)
{
    EXPECT_THAT(Lines("100", ""), ElementsAre(" "));
    Make(R"(w="100")");
    EXPECT_EQ(m_font->Made().back(), " ");
}

// At width 60, "abcdefghij" is 100 wide by itself, so it gets a line of its own and is not split.
// Only a first word that does not fit gets an empty line before it.
TEST_F(TextBoxTest, AWordWiderThanTheWindowStandsAloneUnbroken)
{
    EXPECT_THAT(Lines("60", "ab abcdefghij cd"), ElementsAre("ab ", "abcdefghij ", "cd "));
}

TEST_F(TextBoxTest, LinesStartLineSpaceApartFromTheTopLeftCorner)
{
    struct Case
    {
        const char* lineSpace;
        float step;
    };
    for (const Case c : {Case{nullptr, 30.0f}, Case{"0", 0.0f}, Case{"-12.5", -12.5f}})
    {
        const std::string space =
            c.lineSpace ? std::string(R"(linespace=")") + c.lineSpace + "\"" : std::string();
        const auto box = Make(R"(x="5" y="7" w="30" h="1" )" + space + R"( text="aa bb cc")");
        m_render.ClearCalls();
        box->Draw();
        const auto draws = m_render.Calls("DrawVertexBuffer");
        ASSERT_EQ(draws.size(), 3u);
        // A line that a fractional line space puts between pixels is drawn on the nearest.
        for (size_t line = 0; line < draws.size(); ++line)
            EXPECT_EQ(draws[line].state.world,
                      math::Matrix4::Translation(
                          5.0f, std::round(7.0f + c.step * static_cast<float>(line)), 0.0f))
                << "linespace " << (c.lineSpace ? c.lineSpace : "default") << ", line " << line;
        // Drawing puts the world matrix back to identity and leaves the filter at point sampling.
        EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
        EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Point);
    }
}

// Whatever the align value, the line sits at x=5 and the same text is made.
TEST_F(TextBoxTest, AlignChangesNothing)
{
    for (const char* align : {"left", "right", "center"})
    {
        const auto box = Make(std::string(R"(x="5" w="100" text="ab cd" align=")") + align + "\"");
        m_render.ClearCalls();
        box->Draw();
        EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
                  math::Matrix4::Translation(5.0f, 0.0f, 0.0f))
            << align;
        EXPECT_EQ(m_font->Made().back(), "ab cd ") << align;
    }
    // The value is still parsed and stored even though drawing ignores it: "right" reads as 1.
    EXPECT_EQ(Make(R"(align="right")")->GetAlign(), 1);
}

// The body text is used only when there is no text attribute. The attribute " Hello " is trimmed
// before lookup, so it is localised to "Hallo".
TEST_F(TextBoxTest, ElementTextOnlyWithoutTheAttributeAndLocalised)
{
    m_dir.Write("de.xml", R"(<?xml version="1.0"?>
<localization><messages><m key="Hello" msg="Hallo"/></messages></localization>
)");
    settings::Localization::Get().Load("de.xml");
    EXPECT_EQ(Make(R"(w="100")", "Hello")->GetText(), "Hallo");
    EXPECT_EQ(Make(R"(w="100" text="Other")", "Hello")->GetText(), "Other");
    EXPECT_EQ(Make(R"(w="100" text=" Hello ")")->GetText(), "Hallo");
}

// Leaving out the font attribute and naming a font that is not installed both give zero lines and
// no draw calls, and the fixed font is never asked for a string.
TEST_F(TextBoxTest, NoFontGivesNoLines)
{
    for (const char* element : {R"(<textbox w="100" text="ab cd"/>)",
                                R"(<textbox font="missing" w="100" text="ab cd"/>)"})
    {
        const auto box = core::make_ptr<gui::TextBox>(Element(element));
        box->Draw();
        EXPECT_EQ(box->GetLineCount(), 0u) << element;
    }
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    EXPECT_THAT(m_font->Made(), IsEmpty());
}

// With lod="11" the box makes no render calls at all, not even state changes.
TEST_F(TextBoxTest, OutsideItsLevelOfDetailDrawsNothing)
{
    const auto box = Make(R"(w="100" lod="11" text="ab")");
    m_render.ClearCalls();
    box->Draw();
    EXPECT_THAT(m_render.Names(), IsEmpty());
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("textbox"));
}

} // namespace
