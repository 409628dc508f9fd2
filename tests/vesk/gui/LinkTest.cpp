/*
 * Checks gui::Link, a text window whose rectangle is fitted to its text in its font. The fixture
 * writes a bitmap font whose letters a to j are 10 wide, 20 high, and advance 10. Make builds a
 * link with that font and an on_click handler whose code, "clicked", the script mock records. The
 * tests cover alignment of the fitted rectangle against x, colours per pointer state, which source
 * of text is used, one click per press and release, and the fallback without a font.
 */
#include "vesk/gui/Link.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Color.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Links of a bitmap font whose letters a to j are each 10 wide and 20 high.
class LinkTest : public test::XmlFixture
{
protected:
    LinkTest()
    {
        m_dir.Write("ten.png", test::PngOf(128, 32));
        std::string chars;
        // Each `<char>` takes the letter's character code as its id, so a text of n letters is 10n
        // wide and 20 high.
        for (char c = 'a'; c <= 'j'; ++c)
            chars += "<char id=\"" + std::to_string(int{c}) +
                     R"(" x="0" y="0" width="10" height="20" xadvance="10"/>)";
        m_dir.Write("ten.xml",
                    R"(<?xml version="1.0"?><font filename="ten.png">)" + chars + "</font>");
    }

    // The handler code is recorded by m_script as "Eval clicked" when the link fires.
    core::ptr<gui::Link> Make(const std::string& attributes, const std::string& body = "")
    {
        return core::make_ptr<gui::Link>(Element(R"(<link font="ten.xml" )" + attributes + ">" +
                                                 body + R"(<handlers><handler name="on_click" )" +
                                                 R"(code="clicked"/></handlers></link>)"));
    }

    // The colour of the first vertex of the label drawn by the next frame.
    math::Color DrawnColor(gui::Link& link)
    {
        // Draw is expected to make exactly one vertex-buffer draw. On none, or empty vertex data,
        // this returns a default colour so the test goes on after the failed expectation.
        m_render.ClearCalls();
        link.Draw();
        const auto draws = m_render.Calls("DrawVertexBuffer");
        EXPECT_EQ(draws.size(), 1u);
        if (draws.empty() || draws[0].vertexData.empty())
            return {};
        return draws[0].vertexData[0].color;
    }
};

// An `align` attribute, possibly empty, and the left edge it must give.
struct AlignCase
{
    const char* align;
    float left;
};

class LinkAlign : public LinkTest, public ::testing::WithParamInterface<AlignCase>
{
};

// w and h are overridden: ten letters give 100 wide and 20 high, so the bottom is 30 + 20. With x
// 400, right alignment puts the right edge there (left 300) and centring puts the middle there
// (left 350).
TEST_P(LinkAlign, FitsTheRectangleToTheText)
{
    const auto link =
        Make(std::string(R"(x="400" y="30" w="7" h="3" )") + GetParam().align, "abcdefghij");
    EXPECT_EQ(link->GetRect(), math::Rect(GetParam().left, 30.0f, GetParam().left + 100.0f, 50.0f));
}

// No align, or the unknown "up", behaves as left.
INSTANTIATE_TEST_SUITE_P(Aligns, LinkAlign,
                         ::testing::Values(AlignCase{"", 400.0f},
                                           AlignCase{R"(align="left")", 400.0f},
                                           AlignCase{R"(align="right")", 300.0f},
                                           AlignCase{R"(align="center")", 350.0f},
                                           AlignCase{R"(align="up")", 400.0f}));

// Enter switches to color_active and ButtonDown to color_pressed.
TEST_F(LinkTest, DrawsTheColourOfThePointerState)
{
    const auto link =
        Make(R"(text="abc" color="0000ff" color_active="ff0000" color_pressed="00ff0080")");
    EXPECT_EQ(DrawnColor(*link), math::Color(0.0f, 0.0f, 1.0f, 1.0f));
    link->OnEvent(gui::Event(gui::Event::Enter, 0, math::Vec2()));
    EXPECT_EQ(DrawnColor(*link), math::Color(1.0f, 0.0f, 0.0f, 1.0f));
    link->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2()));
    EXPECT_EQ(DrawnColor(*link), math::Color("00ff0080"));
    // The pressed colour's fourth pair, 80 hex, becomes alpha 128/255.
    EXPECT_NEAR(DrawnColor(*link).a, 128.0f / 255.0f, 1e-6f);
}

// Without state colours, hovered and pressed links keep the plain `color`.
TEST_F(LinkTest, StatesKeepTheWindowColourWithoutStateColours)
{
    const auto link = Make(R"(text="abc" color="336699")");
    const math::Color normal = DrawnColor(*link);
    link->OnEvent(gui::Event(gui::Event::Enter, 0, math::Vec2()));
    EXPECT_EQ(DrawnColor(*link), normal);
    link->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2()));
    EXPECT_EQ(DrawnColor(*link), normal);
}

TEST_F(LinkTest, TextIsNotLocalisedAndTheAttributeWins)
{
    m_dir.Write("de.xml", R"(<?xml version="1.0"?>
<localization><messages><m key="ab" msg="abcdef"/></messages></localization>
)");
    // The loaded table maps "ab" to "abcdef", yet the width stays 20 (two letters), so the text is
    // not looked up.
    settings::Localization::Get().Load("de.xml");
    EXPECT_EQ(Make(R"(text="ab")")->GetRect().Width(), 20.0f);
    settings::Localization::Destroy();
    // A `text` attribute wins over the body; the body alone gives six letters, 60 wide.
    EXPECT_EQ(Make(R"(text="ab")", "abcdef")->GetRect().Width(), 20.0f);
    EXPECT_EQ(Make("", "abcdef")->GetRect().Width(), 60.0f);
}

// A second release with no press in between fires nothing more.
TEST_F(LinkTest, OneClickPerRelease)
{
    const auto link = Make(R"(text="abc")");
    link->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2()));
    link->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2()));
    link->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2()));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval clicked"));
}

TEST_F(LinkTest, WithoutAFontDrawsNothingAndKeepsItsRectangle)
{
    const auto link =
        core::make_ptr<gui::Link>(Element(R"(<link x="4" y="5" w="6" h="7" text="abc"/>)"));
    // Without a font the given rectangle is kept, from (4, 5) to 4 + 6 and 5 + 7.
    EXPECT_EQ(link->GetRect(), math::Rect(4.0f, 5.0f, 10.0f, 12.0f));
    link->Draw();
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("link"));
}

} // namespace
