/*
 * Checks the spin box: a strip with a square of the strip's height at each end. A click on the
 * left square steps the bound integer down and on the right one steps it up, within min and max by
 * step. Each click in a square stores the result under value_key and under $, or the old value
 * when the step is refused. It then reports on_change with that value and on_click with 0, while a
 * click elsewhere reports only on_click. The number is drawn centred with the box's font, and
 * StepUp and StepDown are checked on their own for results outside 32 bits.
 */
#include "vesk/gui/SpinBox.h"

#include "tests/support/FixedFont.h"
#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{

using gui::SpinBox;
using ::testing::ElementsAre;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Strips at (10, 5), 100 by 20 unless told otherwise, bound to "count", reporting "on_change" to
// the script "changed" and "on_click" to "clicked".
class SpinBoxTest : public test::XmlFixture
{
protected:
    // Builds the box at 10,5 with the given size and attributes. It gives the box the fixed-size
    // font directly and binds both handlers to scripts the tests look for.
    core::ptr<SpinBox> Make(const std::string& attributes, const char* size = R"(w="100" h="20")")
    {
        auto box = gui::WindowFactory::Get()
                       .Create(Element(std::string(R"(<spinbox x="10" y="5" )") + size + " " +
                                       attributes + "/>"))
                       .DynamicCast<SpinBox>();
        EXPECT_TRUE(box);
        box->SetFont(m_font);
        box->SetHandlerFunction("on_change", "changed");
        box->SetHandlerFunction("on_click", "clicked");
        return box;
    }
    core::ptr<SpinBox> MakeBound(int32_t value, const char* limits = R"(min="0" max="10" step="3")")
    {
        core::Context::Get().Set("count", core::Value(value));
        return Make(std::string(R"(value_key="count" )") + limits);
    }
    // A press and release of button 0 at x in the strip's own coordinates.
    static void ClickAt(SpinBox& box, float x)
    {
        // x is offset by the strip's left, so callers give strip coordinates; y is 10 below the
        // top, the middle of a 20-high strip.
        const math::Vec2 point{box.GetRect().left + x, box.GetRect().top + 10.0f};
        box.OnEvent(gui::Event(gui::Event::ButtonDown, 0, point));
        box.OnEvent(gui::Event(gui::Event::ButtonUp, 0, point));
    }
    static core::Value Stored(const char* key = "count") { return core::Context::Get().Get(key); }

    core::ptr<test::FixedFont> m_font = core::make_ptr<test::FixedFont>(10.0f, 20.0f);
};

TEST_F(SpinBoxTest, StepsWithinTheBoundsAndRefusesThoseBeyond)
{
    // The right square, where x 90 falls, adds step 3; the left, where x 10 falls, subtracts it.
    // Up is checked only against max and down only against min. So 9 + 3 = 12 passes 10 and is
    // refused, while 50 − 3 = 47 is taken though it is still above max.
    const struct
    {
        int32_t start;
        float x;
        int32_t result;
    } cases[] = {
        {9, 90.0f, 9},   // 12 would pass the maximum: the value stays, not clamped
        {7, 90.0f, 10},  // the bound itself is allowed
        {3, 10.0f, 0},   // and so is the minimum
        {2, 10.0f, 2},   //
        {50, 90.0f, 50}, // written from outside the bounds
        {50, 10.0f, 47},
    };
    for (const auto& c : cases)
    {
        m_script.Clear();
        const auto box = MakeBound(c.start);
        ClickAt(*box, c.x);
        // Even a refused step stores the value as an INT32 and reports it.
        EXPECT_EQ(Stored().GetType(), core::Value::INT32);
        EXPECT_EQ(Stored().AsInt(), c.result) << c.start << " at " << c.x;
        EXPECT_EQ(Stored("$").GetType(), core::Value::INT32);
        EXPECT_EQ(Stored("$").AsInt(), c.result);
        EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed int " + std::to_string(c.result),
                                                 "Call clicked int 0"));
    }
}

TEST_F(SpinBoxTest, SquaresIncludeTheirEdgesAndTheRightOneWinsWhereTheyMeet)
{
    const auto box = MakeBound(5, R"(min="0" max="100" step="1")");
    // Squares are h by h in the strip's own coordinates, edges included: x 20 is in the left one
    // and x 80 in the right.
    EXPECT_EQ(box->GetLeftArea(), math::Rect(0.0f, 0.0f, 20.0f, 20.0f));
    EXPECT_EQ(box->GetRightArea(), math::Rect(80.0f, 0.0f, 100.0f, 20.0f));
    ClickAt(*box, 20.0f);
    EXPECT_EQ(Stored().AsInt(), 4);
    ClickAt(*box, 80.0f);
    EXPECT_EQ(Stored().AsInt(), 5);

    core::Context::Get().Set("count", core::Value(5));
    // At 40 wide the squares are 0..20 and 20..40, so x 20 hits both, and the right one steps up
    // from 5 to 6.
    const auto narrow = Make(R"(value_key="count" min="0" max="100" step="1")", R"(w="40" h="20")");
    ClickAt(*narrow, 20.0f);
    EXPECT_EQ(Stored().AsInt(), 6) << "x = h lies in both squares";
}

TEST_F(SpinBoxTest, ClickBetweenTheSquaresOnlyFiresOnClick)
{
    const auto box = MakeBound(5);
    // Set so that an untouched $ shows the middle click stored nothing.
    core::Context::Get().Set("$", core::Value("untouched"));
    ClickAt(*box, 50.0f);
    EXPECT_EQ(Stored().AsInt(), 5);
    EXPECT_EQ(Stored("$").AsString(), "untouched");
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call clicked int 0"));
}

TEST_F(SpinBoxTest, UnboundBoxStartsFromNothing)
{
    const auto box = Make(R"(min="0" max="5" step="1")");
    // With nothing bound there is no number, so nothing is drawn.
    box->Draw();
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    // The click starts from 0 and steps to 1, stored only under $.
    ClickAt(*box, 90.0f);
    box->Draw();
    EXPECT_THAT(m_font->Made(), ElementsAre("1"));
    EXPECT_EQ(Stored("$").AsInt(), 1);
    EXPECT_EQ(Stored().GetType(), core::Value::UNSET) << "nothing bound, nothing stored";
}

TEST_F(SpinBoxTest, TextValueIsReadAsAnIntegerAndReplacedByOne)
{
    core::Context::Get().Set("count", core::Value("7"));
    const auto box = Make(R"(value_key="count" min="0" max="10" step="1")");
    box->Draw();
    // The text 7 is read as 7, and the click writes back 8 as an INT32.
    ClickAt(*box, 90.0f);
    EXPECT_EQ(Stored().GetType(), core::Value::INT32);
    EXPECT_EQ(Stored().AsInt(), 8);
    box->Draw();
    EXPECT_THAT(m_font->Made(), ElementsAre("7", "8"));
}

TEST_F(SpinBoxTest, LabelIsRemadeOnlyWhenTheNumberChanges)
{
    const auto box = MakeBound(7);
    box->Draw();
    // Writing the same 7 again keeps the label; only 9 makes a new one.
    core::Context::Get().Set("count", core::Value(7));
    box->Draw();
    core::Context::Get().Set("count", core::Value(9));
    box->Draw();
    EXPECT_THAT(m_font->Made(), ElementsAre("7", "9"));
    EXPECT_EQ(m_font->LastSize(), 10);
    EXPECT_TRUE(m_script.Runs().empty()) << "writes by others fire nothing";
}

TEST_F(SpinBoxTest, DrawsAWhiteStripRedSquaresAndTheCentredNumber)
{
    const auto box = MakeBound(7);
    box->Draw();
    const std::vector<test::RenderCall> tiles = m_render.Calls("DrawTile");
    ASSERT_EQ(tiles.size(), 3u);
    // The strip is an untextured white tile at its screen rect, 10,5 to 110,25.
    EXPECT_EQ(tiles[0].rect, math::Rect(10.0f, 5.0f, 110.0f, 25.0f));
    EXPECT_EQ(tiles[0].color, math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(tiles[0].texture, nullptr);
    EXPECT_EQ(tiles[1].rect, math::Rect(0.0f, 0.0f, 20.0f, 20.0f));
    EXPECT_EQ(tiles[2].rect, math::Rect(80.0f, 0.0f, 100.0f, 20.0f));
    // The squares use strip coordinates, drawn under a translation by the strip's corner 10,5.
    for (size_t i : {1u, 2u})
    {
        EXPECT_EQ(tiles[i].color, math::Color("ff0000"));
        EXPECT_EQ(tiles[i].state.world, math::Matrix4::Translation(10.0f, 5.0f, 0.0f));
    }
    // "7" is 10 wide: it starts 5 left of the strip's middle, at its top edge.
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
              math::Matrix4::Translation(55.0f, 5.0f, 0.0f));
    // Every transform pushed is popped, leaving the world matrix at identity.
    EXPECT_EQ(m_render.State().world, math::Matrix4());
}

TEST_F(SpinBoxTest, FontComesFromTheStyle)
{
    m_dir.Write("ten.png", test::PngOf(128, 32));
    m_dir.Write("ten.xml", R"(<?xml version="1.0"?><font filename="ten.png">)"
                           R"(<char id="55" x="0" y="0" width="10" height="20" xadvance="10"/>)"
                           "</font>");
    // The style's text_font names the font file; the plain box has no style and so no font.
    m_dir.Write("spin.xml", R"(<?xml version="1.0"?><style><text_font name="ten.xml"/></style>)");
    core::Context::Get().Set("count", core::Value(7));
    const auto styled = gui::WindowFactory::Get().Create(
        Element(R"(<spinbox x="10" y="5" w="100" h="20" value_key="count" style="spin.xml"/>)"));
    const auto plain = gui::WindowFactory::Get().Create(
        Element(R"(<spinbox x="10" y="5" w="100" h="20" value_key="count"/>)"));
    styled->Draw();
    plain->Draw();
    ASSERT_EQ(m_render.Count("DrawVertexBuffer"), 1) << "no style, no font, no text";
    // The styled number lands where the fixed font put it, centred at 55,5.
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").state.world,
              math::Matrix4::Translation(55.0f, 5.0f, 0.0f));
}

TEST_F(SpinBoxTest, StepsNeverLeaveThirtyTwoBits)
{
    const struct
    {
        bool up;
        int32_t value;
        int32_t step;
        int32_t bound;
        int32_t result;
    } cases[] = {
        {true, kMax, 1, kMax, kMax},   {true, 1, kMax, kMax, 1},     {true, 0, kMax, kMax, kMax},
        {true, kMin, -1, 10, kMin},    {false, kMin, 1, kMin, kMin}, {false, -2, kMax, kMin, -2},
        {false, -1, kMax, kMin, kMin}, {false, kMax, -1, 0, kMax},
    };
    // StepUp takes value + step only when the sum neither passes bound nor leaves int32; otherwise
    // it keeps value. So kMax + 1 and 1 + kMax keep their values, while 0 + kMax gives kMax.
    // StepDown mirrors it: −2 − kMax keeps −2, while −1 − kMax gives kMin. A negative step that
    // would leave int32 is refused the same way.
    for (const auto& c : cases)
        EXPECT_EQ(c.up ? SpinBox::StepUp(c.value, c.step, c.bound)
                       : SpinBox::StepDown(c.value, c.step, c.bound),
                  c.result)
            << (c.up ? "up " : "down ") << c.value << " by " << c.step;

    // With step kMax, up from 1 overflows and stays 1. Down gives 1 − kMax, and a second down
    // would pass kMin, so the value stays.
    const auto box = MakeBound(1, R"(min="-2147483648" max="2147483647" step="2147483647")");
    ClickAt(*box, 90.0f);
    EXPECT_EQ(Stored().AsInt(), 1);
    ClickAt(*box, 10.0f);
    EXPECT_EQ(Stored().AsInt(), 1 - kMax);
    ClickAt(*box, 10.0f);
    EXPECT_EQ(Stored().AsInt(), 1 - kMax);
}

} // namespace
