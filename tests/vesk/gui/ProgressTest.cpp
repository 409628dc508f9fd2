/*
 * Checks the progress bar through the fixture's fake renderer and clock. The tests cover the fill
 * rectangle for the value in the context key "done", the stencil-masked draw order, and how the
 * fill animates when that value changes. Make builds each bar from XML through the window factory.
 * Store writes the value the bar reads. RightAfter advances the clock before calling Update,
 * because the fill only moves on an update.
 */
#include "vesk/gui/Progress.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

class ProgressTest : public test::XmlFixture
{
protected:
    // A bar bound to "done" with a back, a front and a shadow, at the rectangle and with the
    // extra attributes given.
    core::ptr<gui::Progress> Make(const std::string& rect, const std::string& attributes = "")
    {
        const std::string xml = "<progress " + rect + R"( value_key="done" )" + attributes +
                                R"(><back color="0000ff"/><front color="ff0000"/>)"
                                R"(<shadow color="00000080"/></progress>)";
        // DynamicCast yields an empty pointer if the factory made some other kind of window. The
        // check reports this but still returns the pointer.
        auto bar = gui::WindowFactory::Get().Create(Element(xml)).DynamicCast<gui::Progress>();
        EXPECT_TRUE(bar);
        return bar;
    }
    core::ptr<gui::Progress> MakeAnimated(const char* time)
    {
        return Make(R"(x="100" y="10" w="200" h="20")",
                    std::string(R"(animation_time=")") + time + R"(")");
    }
    static void Store(float value) { core::Context::Get().Set("done", core::Value(value)); }
    // The right edge of the fill of a bar from 100 to 300 after the given milliseconds.
    float RightAfter(gui::Progress& bar, uint32_t milliseconds)
    {
        Advance(milliseconds);
        bar.Update();
        return bar.GetFillRect().right;
    }
    std::vector<std::string> Drawn(gui::Progress& bar)
    {
        m_render.ClearCalls();
        bar.Draw();
        return m_render.Names();
    }
};

TEST_F(ProgressTest, FillGrowsFromTheLeftOrFromTheBottom)
{
    // A bar at least as wide as it is tall fills to the right, and a taller one fills up from its
    // bottom. At 0.25, the 200-wide bar fills 50 (right edge 150), the 200-high bar fills rows 160
    // to 210, and the 40 by 40 square fills from the left, 10 wide. Values are clamped to 0..1, so
    // 1.7 fills the whole bar and -0.5 leaves an empty rectangle at the bottom edge.
    const struct
    {
        const char* rect;
        float value;
        math::Rect fill;
    } cases[] = {
        {R"(x="100" y="10" w="200" h="20")", 0.25f, {100.0f, 10.0f, 150.0f, 30.0f}},
        {R"(x="100" y="10" w="20" h="200")", 0.25f, {100.0f, 160.0f, 120.0f, 210.0f}},
        {R"(x="100" y="10" w="40" h="40")", 0.25f, {100.0f, 10.0f, 110.0f, 50.0f}},
        {R"(x="100" y="10" w="200" h="20")", 1.7f, {100.0f, 10.0f, 300.0f, 30.0f}},
        {R"(x="100" y="10" w="20" h="200")", -0.5f, {100.0f, 210.0f, 120.0f, 210.0f}},
    };
    for (const auto& c : cases)
    {
        Store(c.value);
        const auto bar = Make(c.rect);
        EXPECT_EQ(bar->GetFillRect(), c.fill) << c.rect << " at " << c.value;
    }
}

TEST_F(ProgressTest, FrontShowsThroughAStencilMaskOfTheFill)
{
    Store(0.25f);
    const auto bar = Make(R"(x="100" y="10" w="200" h="20")");
    EXPECT_THAT(Drawn(*bar),
                ElementsAre("DrawTile", "ClearStencil", "EnableStencilTest", "BeginStencilWrite",
                            "SetBlendMode", "FillRect", "EndStencilWrite", "SetBlendMode",
                            "DrawTile", "DisableStencilTest", "DrawTile"));
    // Call 0 draws the blue back over the whole window. Call 4 turns colour writes off, so call
    // 5's white fill writes only the stencil. Call 7 restores alpha blending. Call 8 draws the red
    // front over the full window, but the stencil test lets only the filled part show. Call 10
    // draws the shadow after the stencil test is off, stretched to the fill.
    const std::vector<test::RenderCall>& calls = m_render.Calls();
    const math::Rect window(100.0f, 10.0f, 300.0f, 30.0f);
    const math::Rect fill(100.0f, 10.0f, 150.0f, 30.0f);
    EXPECT_EQ(calls[0].rect, window);
    EXPECT_EQ(calls[0].color, math::Color("0000ff"));
    EXPECT_EQ(calls[4].value, static_cast<int>(render::BlendMode::NoColor));
    EXPECT_EQ(calls[5].rect, fill);
    EXPECT_EQ(calls[5].color, math::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(calls[5].state.stencilWrite);
    EXPECT_EQ(calls[7].value, static_cast<int>(render::BlendMode::Alpha));
    EXPECT_EQ(calls[8].rect, window) << "the front is revealed, not stretched";
    EXPECT_EQ(calls[8].color, math::Color("ff0000"));
    EXPECT_TRUE(calls[8].state.stencilTest);
    EXPECT_EQ(calls[10].rect, fill) << "the shadow is stretched over the fill";
    EXPECT_FALSE(calls[10].state.stencilTest);
}

TEST_F(ProgressTest, NothingAboveZeroDrawsTheBackAlone)
{
    // At zero or below the bar skips the stencil pass, the front and the shadow.
    for (float value : {0.0f, -0.3f})
    {
        Store(value);
        const auto bar = Make(R"(x="100" y="10" w="200" h="20")");
        EXPECT_THAT(Drawn(*bar), ElementsAre("DrawTile")) << value;
    }
}

TEST_F(ProgressTest, AnimationIsLinearInTimeAndEndsExactlyOnTheTarget)
{
    Store(0.0f);
    const auto bar = MakeAnimated("500");
    const auto coarse = MakeAnimated("500");
    Store(1.0f);
    EXPECT_EQ(bar->GetFillRect().right, 100.0f) << "the change itself moves nothing";
    // From 0 to 1 over 500 ms, 250 ms reaches 0.5, so the right edge is at 100 + 0.5 * 200 = 200.
    // The next 250 ms reaches 1 and 300.
    EXPECT_EQ(RightAfter(*bar, 250), 200.0f);
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_EQ(RightAfter(*bar, 250), 300.0f);
    EXPECT_FALSE(bar->IsAnimating());
    // A bar that sees its first frame only now, or at 496 ms (0.992), ends just as exactly.
    coarse->Update();
    EXPECT_EQ(coarse->GetCurrentValue(), 1.0f);

    Store(0.0f);
    const auto near = MakeAnimated("500");
    Store(1.0f);
    EXPECT_EQ(RightAfter(*near, 496), 300.0f);
    EXPECT_EQ(near->GetCurrentValue(), 1.0f);
    EXPECT_FALSE(near->IsAnimating());
}

TEST_F(ProgressTest, NearbyValueLetsTheRunningAnimationGoOn)
{
    Store(0.0f);
    const auto bar = MakeAnimated("500");
    Store(1.0f);
    RightAfter(*bar, 100);
    // 0.995 is close enough to the running target of 1 that the animation keeps its start, end and
    // timing.
    Store(0.995f);
    EXPECT_EQ(RightAfter(*bar, 400), 300.0f) << "still ends at 1, on the first schedule";
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(ProgressTest, ChangeDuringAnAnimationStartsAgainFromWhereTheFillIs)
{
    Store(0.2f);
    const auto bar = MakeAnimated("500");
    RightAfter(*bar, 500);
    Store(0.8f);
    // From 0.2 to 0.8 over 500 ms, 250 ms gives 0.5, so the right edge is at 100 + 0.5 * 200 =
    // 200.
    EXPECT_EQ(RightAfter(*bar, 250), 200.0f);
    // The new run starts at 0.5 and takes a fresh 500 ms. That gives 0.4 (right edge 180) after
    // 250 ms and 0.3 (160) at the end.
    Store(0.3f);
    EXPECT_EQ(RightAfter(*bar, 250), 180.0f) << "from 0.5 towards 0.3 over the full time";
    EXPECT_EQ(RightAfter(*bar, 250), 160.0f);
    EXPECT_FALSE(bar->IsAnimating());
}

TEST_F(ProgressTest, AnimatedFallToZeroDropsTheFrontAtOnce)
{
    Store(0.5f);
    const auto bar = MakeAnimated("500");
    RightAfter(*bar, 500);
    Store(0.0f);
    // The fill is still halfway down, 0.25 with its right edge at 150, but the draw already
    // follows the target 0 and shows only the back.
    EXPECT_EQ(RightAfter(*bar, 250), 150.0f);
    EXPECT_THAT(Drawn(*bar), ElementsAre("DrawTile"));
}

TEST_F(ProgressTest, ShortAnimationTimesShowChangesAtOnce)
{
    // With the time missing, unreadable, or 2 ms, a stored 0.5 shows at once (right edge 200)
    // without any update. With 3 ms the bar animates, so its right edge stays at 100 until an
    // update.
    const struct
    {
        const char* attributes;
        float right;
    } cases[] = {{"", 200.0f},
                 {R"(animation_time="2")", 200.0f},
                 {R"(animation_time="fast")", 200.0f},
                 {R"(animation_time="3")", 100.0f}};
    for (const auto& c : cases)
    {
        Store(0.0f);
        const auto bar = Make(R"(x="100" y="10" w="200" h="20")", c.attributes);
        Store(0.5f);
        EXPECT_EQ(bar->GetFillRect().right, c.right) << c.attributes;
    }
}

// A bar loaded with a stored value fills up from 0: after 200 of 400 ms it is at 0.3, and at the
// end at 0.6, with its right edge at 100 + 0.6 * 200 = 220.
TEST_F(ProgressTest, ScreenLoadedWithAValueFillsUpOverTheAnimationTime)
{
    Store(0.6f);
    const core::ptr<gui::Window> screen =
        gui::WindowFactory::Get().Create(Element(R"(<container x="0" y="0" w="800" h="600">
                     <progress id="bar" x="100" y="10" w="200" h="20" value_key="done"
                               animation_time="400">
                       <handlers><handler name="on_update" code="updated"/></handlers>
                     </progress>
                   </container>)"));
    const auto bar = screen->FindWindow("bar").DynamicCast<gui::Progress>();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetFillRect().right, 100.0f);
    Advance(200);
    screen->Update();
    EXPECT_FLOAT_EQ(bar->GetCurrentValue(), 0.3f);
    Advance(200);
    screen->Update();
    EXPECT_EQ(bar->GetFillRect().right, 220.0f);
    EXPECT_FALSE(bar->IsAnimating());
    // The on_update handler is kept in the bar's table, yet updating the bar never runs it.
    EXPECT_EQ(bar->GetHandlers().count("on_update"), 1u);
    EXPECT_TRUE(m_script.Runs().empty()) << "a progress bar never fires on_update";
}

} // namespace
