/*
 * Tests the counting number window with a fixed font whose labels can be read back, on the
 * fixture's fake clock. Make binds a number to the context key "n" and Write stores a value there.
 * DrawAt moves the clock to a moment relative to the test's start and then draws, which is where
 * the count advances. Reach settles a number on a value so that a later count starts from it.
 */
#include "vesk/gui/Number.h"

#include "tests/support/FixedFont.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/Render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using ::testing::IsEmpty;

// Numbers of the fixed font "fixed" (digits 10 wide, 20 high) on the fake frame clock.
class NumberTest : public test::XmlFixture
{
protected:
    core::ptr<gui::Number> Make(const std::string& attributes)
    {
        return core::make_ptr<gui::Number>(
            Element(R"(<number font="fixed" value_key="n" )" + attributes + "/>"));
    }

    static void Write(uint32_t value) { core::Context::Get().Set("n", core::Value(value)); }

    // Draws at the time, in milliseconds after the start of the test, and gives the text on
    // show ("" without a label).
    std::string DrawAt(gui::Number& number, uint32_t time)
    {
        // The clock moves by a difference, so the target moment is turned into the time still to
        // go. Times passed in must therefore not come before the clock's current time.
        Advance(m_start + time - core::Clock::Get().Now());
        number.Draw();
        // The label the font made most recently is the text on show.
        return number.HasLabel() ? m_font->Made().back() : std::string();
    }

    // Counts to the value and ends the count, leaving the test's time at the given moment.
    void Reach(gui::Number& number, uint32_t value, uint32_t time)
    {
        Write(value);
        // The first draw sees the new value and starts the count one roto time before the given
        // moment. The second draw reaches the value, and one more draw is needed before IsCounting
        // turns false.
        DrawAt(number, time - number.GetRotoTime());
        DrawAt(number, time);
        number.Draw();
        ASSERT_EQ(number.GetShownValue(), value);
        ASSERT_FALSE(number.IsCounting());
    }

    core::ptr<test::FixedFont> m_font = test::FixedFont::Install("fixed");
    // Read when the fixture is built, so test times count from that moment.
    const uint32_t m_start = core::Clock::Get().Now();
};

struct Step
{
    uint32_t time;
    const char* shown;
};

struct CountCase
{
    uint32_t from;
    uint32_t to;
    std::vector<Step> steps;
};

class NumberCount : public NumberTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(NumberCount, ShowsTheShareOfTheDistanceTruncatedTowardTheStart)
{
    const auto number = Make("");
    const uint32_t begin = 5000;
    // A new number counts up from 0 on its first frame, so a start other than zero is reached and
    // settled first, finishing at 5000 ms.
    if (GetParam().from != 0)
        Reach(*number, GetParam().from, begin);
    Write(GetParam().to);
    // The count starts at the first frame that sees the new value.
    for (const Step& step : GetParam().steps)
        EXPECT_EQ(DrawAt(*number, begin + step.time), step.shown) << "at " << step.time << " ms";
    number->Draw();
    EXPECT_FALSE(number->IsCounting());
}

// With the default 1000 ms, the value shown is from plus the distance times elapsed/1000,
// truncated toward from. For example, 0 to 3 at 333 ms gives 0.999, shown as 0, and at 334 ms
// gives 1.002, shown as 1. From 10 to 4 at 167 ms gives 1.002 steps, shown as 9. From 3000000000
// to 0 at 250 ms gives 2250000000.
INSTANTIATE_TEST_SUITE_P(
    Counts, NumberCount,
    ::testing::Values(
        CountCase{
            0,
            3,
            {{0, "0"}, {333, "0"}, {334, "1"}, {666, "1"}, {667, "2"}, {999, "2"}, {1000, "3"}}},
        CountCase{10, 4, {{0, "10"}, {166, "10"}, {167, "9"}, {999, "5"}, {1000, "4"}}},
        CountCase{0, 250, {{0, "0"}, {333, "83"}, {999, "249"}, {1000, "250"}}},
        // Beyond the signed range both ways, still ending at the target.
        CountCase{0,
                  3000000000u,
                  {{0, "0"}, {500, "1500000000"}, {999, "2997000000"}, {1000, "3000000000"}}},
        CountCase{3000000000u, 0, {{0, "3000000000"}, {250, "2250000000"}, {5000, "0"}}}));

TEST_F(NumberTest, AChangeDuringACountRestartsFromTheValueOnShow)
{
    const auto number = Make("");
    Write(250);
    DrawAt(*number, 0);
    EXPECT_EQ(DrawAt(*number, 333), "83");
    // The new count starts from the 83 on show toward 100 over 1000 ms. At 833 ms, 17 * 500/1000 =
    // 8.5 gives 91. At 1332 ms, 17 * 999/1000 = 16.98 gives 99.
    Write(100);
    EXPECT_EQ(DrawAt(*number, 333), "83");
    EXPECT_EQ(DrawAt(*number, 833), "91");
    EXPECT_EQ(DrawAt(*number, 1332), "99");
    EXPECT_EQ(DrawAt(*number, 1333), "100");
}

TEST_F(NumberTest, AValueEqualToTheOneOnShowEndsTheCount)
{
    const auto number = Make("");
    Write(100);
    DrawAt(*number, 0);
    EXPECT_EQ(DrawAt(*number, 500), "50");
    // 50 is already on show, so the count ends at once. The existing label is drawn again and no
    // new vertex buffer is made.
    Write(50);
    m_render.ClearCalls();
    EXPECT_EQ(DrawAt(*number, 600), "50");
    EXPECT_FALSE(number->IsCounting());
    EXPECT_EQ(m_render.Count("CreateVertexBuffer"), 0);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 1);
}

TEST_F(NumberTest, ABoundZeroFromTheStartShowsZeroFromTheFirstFrame)
{
    Write(0);
    const auto number = Make(R"(x="10")");
    // A value of 0 from the start means no count, so the one label is made once and drawn on each
    // frame.
    EXPECT_EQ(DrawAt(*number, 0), "0");
    EXPECT_EQ(DrawAt(*number, 2000), "0");
    EXPECT_EQ(m_font->Made().size(), 1u);
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 2);
}

TEST_F(NumberTest, ABoundValueAtLoadIsCountedUpFromZero)
{
    Write(500);
    const auto number = Make("");
    EXPECT_EQ(DrawAt(*number, 0), "0");
    // Half of the 1000 ms from 0 to 500 gives 250.
    EXPECT_EQ(DrawAt(*number, 500), "250");
    EXPECT_EQ(DrawAt(*number, 1000), "500");
}

// A score: its total at once when its screen opens or its level starts again, a count for the
// points won.
TEST_F(NumberTest, CountingUpOnlyShowsTheFirstValueAndEveryDropAtOnce)
{
    Write(3070);
    const auto number = Make(R"(count="up" roto_time="600")");
    EXPECT_TRUE(number->CountsUpOnly());
    EXPECT_EQ(DrawAt(*number, 0), "3070") << "no count from 0 on the first frame";
    EXPECT_FALSE(number->IsCounting());
    Write(3670);
    EXPECT_EQ(DrawAt(*number, 100), "3070");
    // With roto_time 600, 300 ms into the count from 3070 to 3670 gives 3070 + 600 * 0.5 = 3370.
    EXPECT_EQ(DrawAt(*number, 400), "3370") << "points won are counted";
    Write(3070);
    EXPECT_EQ(DrawAt(*number, 450), "3070") << "a level played again drops at once";
    EXPECT_FALSE(number->IsCounting());
    Write(3170);
    DrawAt(*number, 500);
    // 300 of 600 ms from 3070 to 3170 gives 3120, so the later 3100 is a drop below the value on
    // show.
    EXPECT_EQ(DrawAt(*number, 800), "3120");
    Write(3100);
    EXPECT_EQ(DrawAt(*number, 810), "3100") << "a drop during a count ends it";
    EXPECT_EQ(DrawAt(*number, 2000), "3100");

    const auto plain = Make(R"(count="down")");
    EXPECT_FALSE(plain->CountsUpOnly());
    // The plain number's first draw counts from 0 toward the 3100 already stored, so at that
    // moment it shows 0.
    EXPECT_EQ(DrawAt(*plain, 2000), "0") << "any other word keeps the count from 0";
}

TEST_F(NumberTest, ValueWithoutAKeyCountsUpToIt)
{
    const auto number =
        core::make_ptr<gui::Number>(Element(R"(<number font="fixed" value="7" roto_time="100"/>)"));
    EXPECT_FALSE(number->IsBound());
    EXPECT_EQ(DrawAt(*number, 0), "0");
    // 7 * 50/100 = 3.5, truncated to 3.
    EXPECT_EQ(DrawAt(*number, 50), "3");
    EXPECT_EQ(DrawAt(*number, 100), "7");
    EXPECT_EQ(DrawAt(*number, 5000), "7");
    EXPECT_FALSE(number->IsCounting());

    // When the number also has a key, value is written into the context under that key as an
    // unsigned 32-bit number.
    Make(R"(value="9")");
    EXPECT_EQ(core::Context::Get().Get("n").GetType(), core::Value::UINT32);
    EXPECT_EQ(core::Context::Get().Get("n").AsUInt(), 9u);
}

TEST_F(NumberTest, ARotoTimeOfZeroShowsTheTargetAtOnce)
{
    const auto number = Make(R"(roto_time="0")");
    Write(42);
    EXPECT_EQ(DrawAt(*number, 0), "42");
    number->Draw();
    EXPECT_FALSE(number->IsCounting());
}

struct LayoutCase
{
    const char* align;
    float oneDigitLeft;
    float fiveDigitsLeft;
};

class NumberLayout : public NumberTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(NumberLayout, FitsTheRectangleToTheDigitsAtTheAnchor)
{
    // The element's w and h (3 and 4) are replaced by the size of the digits, 10 wide per digit
    // and 20 high. "left" keeps x at 400, "right" ends the digits at 400 (390 or 350), and
    // "center" centres them on 400 (395 or 375). A word the number does not know, such as "up",
    // acts as "left". The draw translates the world matrix to the top-left, uses point filtering,
    // and then restores the identity.
    const auto number = Make(std::string(R"(x="400" y="10" w="3" h="4" roto_time="0" align=")") +
                             GetParam().align + "\"");
    Write(5);
    number->Draw();
    EXPECT_EQ(number->GetRect(),
              math::Rect(GetParam().oneDigitLeft, 10.0f, GetParam().oneDigitLeft + 10.0f, 30.0f));
    Write(12345);
    m_render.ClearCalls();
    number->Draw();
    EXPECT_EQ(number->GetRect(), math::Rect(GetParam().fiveDigitsLeft, 10.0f,
                                            GetParam().fiveDigitsLeft + 50.0f, 30.0f));
    const test::RenderCall& draw = m_render.Last("DrawVertexBuffer");
    EXPECT_EQ(draw.state.world, math::Matrix4::Translation(GetParam().fiveDigitsLeft, 10.0f, 0.0f));
    EXPECT_EQ(draw.state.textureFilter, render::TextureFilter::Point);
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
}

INSTANTIATE_TEST_SUITE_P(Aligns, NumberLayout,
                         ::testing::Values(LayoutCase{"left", 400.0f, 400.0f},
                                           LayoutCase{"right", 390.0f, 350.0f},
                                           LayoutCase{"center", 395.0f, 375.0f},
                                           LayoutCase{"up", 400.0f, 400.0f}));

TEST_F(NumberTest, OutsideItsLevelOfDetailNeitherCountsNorDrawsAndJumpsWhenBack)
{
    const auto number = Make(R"(lod="1" max_lod="5")");
    render::Render::Get().m_lod = 1;
    Write(100);
    EXPECT_EQ(DrawAt(*number, 0), "0");
    render::Render::Get().m_lod = 6;
    m_render.ClearCalls();
    DrawAt(*number, 500);
    EXPECT_THAT(m_render.Names(), IsEmpty());
    EXPECT_EQ(number->GetShownValue(), 0u);
    // The count kept its own timing while out of range, so returning at 600 ms jumps to 100 *
    // 600/1000 = 60.
    render::Render::Get().m_lod = 1;
    EXPECT_EQ(DrawAt(*number, 600), "60");
}

TEST_F(NumberTest, WithoutAFontCountsButDrawsNothing)
{
    const auto number = core::make_ptr<gui::Number>(Element(R"(<number value="5"/>)"));
    DrawAt(*number, 0);
    DrawAt(*number, 1000);
    EXPECT_EQ(number->GetShownValue(), 5u);
    EXPECT_FALSE(number->HasLabel());
    // The count still reaches 5 without a font, but no label is made and nothing is drawn.
    EXPECT_EQ(m_render.Count("DrawVertexBuffer"), 0);
    EXPECT_TRUE(gui::WindowFactory::Get().IsRegistered("number"));
}

} // namespace
