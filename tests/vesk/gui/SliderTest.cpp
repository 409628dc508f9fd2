/*
 * Checks the slider that the window factory builds from XML, bound to the context key volume. Its
 * value in 0..1 lays out three parts over the slider's rect. The back covers the whole rect, the
 * front is cut at the value's share of the width and centred in height, and the key is centred on
 * the front's end but kept inside the ends. Drags, Left and Right keys and wheel notches store a
 * new value under the key and report it to on_change. Writes by others only move the parts.
 */
#include "vesk/gui/Slider.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/platform/VirtualKey.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ::testing::ElementsAre;

// The slider over (100, 50, 400, 70), bound to "volume": a front 8 high, a back given only by its
// colour and a misleading position, and a key 16 by 24.
constexpr const char* kSlider = R"(<slider x="100" y="50" w="300" h="20" value_key="volume">
    <front h="8" color="ff0000"><rect x="0" y="0" w="1" h="1"/></front>
    <back x="7" y="9" w="40" color="0000ff"/>
    <key w="16" h="24" color="00ff00"/>
  </slider>)";

class SliderTest : public test::XmlFixture
{
protected:
    // Stores the value first, so the slider is created reading it. Also binds on_change to the
    // script changed, which the tests look for in the runs.
    core::ptr<gui::Slider> Make(float value, const char* xml = kSlider)
    {
        core::Context::Get().Set("volume", core::Value(value));
        const core::ptr<gui::Window> window = gui::WindowFactory::Get().Create(Element(xml));
        auto slider = window.DynamicCast<gui::Slider>();
        EXPECT_TRUE(slider);
        slider->SetHandlerFunction("on_change", "changed");
        return slider;
    }

    static float Stored() { return core::Context::Get().Get("volume").AsFloat(); }
    static void Send(gui::Slider& slider, int32_t type, float x = 0.0f)
    {
        // y 60 is inside the slider's band from 50 to 70, so only x matters.
        slider.OnEvent(gui::Event(type, 0, {x, 60.0f}));
    }
    // The rectangles drawn, in order.
    std::vector<math::Rect> Drawn(gui::Slider& slider)
    {
        m_render.ClearCalls();
        slider.Draw();
        std::vector<math::Rect> rects;
        for (const test::RenderCall& call : m_render.Draws())
            rects.push_back(call.rect);
        return rects;
    }
};

TEST_F(SliderTest, HalfValueCutsTheFrontAndCentresTheKeyOnItsEndInTheMiddle)
{
    const auto slider = Make(0.5f);
    // At 0.5 the front ends at 100 + 300 × 0.5 = 250. Being 8 high in a band of 20, it sits 6
    // down, from 56 to 64. The key, 16 by 24, is centred on 250,60: 242 to 258 across and 48 to 72
    // down. The back ignores its own x, y and w and fills the rect.
    EXPECT_EQ(slider->GetFrontRect(), math::Rect(100.0f, 56.0f, 250.0f, 64.0f));
    EXPECT_EQ(slider->GetFrontCutUv(), math::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(slider->GetKeyRect(), math::Rect(242.0f, 48.0f, 258.0f, 72.0f));
    EXPECT_EQ(slider->GetBackRect(), math::Rect(100.0f, 50.0f, 400.0f, 70.0f));
    EXPECT_TRUE(slider->IsEnabled());

    EXPECT_THAT(Drawn(*slider), ElementsAre(math::Rect(100.0f, 50.0f, 400.0f, 70.0f),
                                            math::Rect(100.0f, 56.0f, 250.0f, 64.0f),
                                            math::Rect(242.0f, 48.0f, 258.0f, 72.0f)));
    // Drawn in order back, front, key; only the front is textured, with its uv cut at the value.
    const test::RenderCall front = m_render.Draws()[1];
    EXPECT_EQ(front.name, "DrawTexture");
    EXPECT_EQ(front.color, math::Color("ff0000"));
    EXPECT_EQ(front.uv, math::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(m_render.Draws()[0].color, math::Color("0000ff"));
    EXPECT_EQ(m_render.Draws()[2].color, math::Color("00ff00"));
}

TEST_F(SliderTest, PartsTheElementLacksComeFromItsStyle)
{
    m_dir.Write("slider.xml", R"(<style>
        <front h="8" color="ff0000"><rect x="0" y="0" w="1" h="1"/></front>
        <back h="4" color="ffffff"/>
        <key w="16" h="24" color="00ff00"/>
      </style>)");
    // The element's back replaces the style's white 4-high one, while front and key come from the
    // style unchanged.
    const auto slider = Make(0.5f, R"(<slider x="100" y="50" w="300" h="20" value_key="volume"
                                      style="slider.xml"><back x="7" y="9" w="40" color="0000ff"/>
                                      </slider>)");
    EXPECT_EQ(slider->GetFrontCutUv(), math::Rect(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_THAT(Drawn(*slider), ElementsAre(math::Rect(100.0f, 50.0f, 400.0f, 70.0f),
                                            math::Rect(100.0f, 56.0f, 250.0f, 64.0f),
                                            math::Rect(242.0f, 48.0f, 258.0f, 72.0f)));
    EXPECT_EQ(m_render.Draws()[0].color, math::Color("0000ff")) << "the element's own back";
    EXPECT_EQ(m_render.Draws()[1].color, math::Color("ff0000"));
    EXPECT_EQ(m_render.Draws()[2].color, math::Color("00ff00"));
}

TEST_F(SliderTest, ValuesAtAndBeyondTheEnds)
{
    // The key travels 300 − 16 = 284, so its left is 100 + 284 × value: 100 at 0 and 384 at 1.
    // Values below 0 lay out as 0 and above 1 as 1. An empty front is left out, giving two draws
    // instead of three.
    const struct
    {
        float value;
        float frontRight;
        float keyLeft;
        size_t draws;
    } cases[] = {
        {0.0f, 100.0f, 100.0f, 2},  // no front, the key against the left edge
        {-0.2f, 100.0f, 100.0f, 2}, // laid out as 0, and not drawn
        {1.5f, 400.0f, 384.0f, 3},  // the whole width, the key against the right edge
        {1.0f, 400.0f, 384.0f, 3},
    };
    for (const auto& c : cases)
    {
        const auto slider = Make(c.value);
        EXPECT_EQ(slider->GetFrontRect().right, c.frontRight) << c.value;
        EXPECT_EQ(slider->GetKeyRect().left, c.keyLeft) << c.value;
        EXPECT_EQ(slider->GetKeyRect().right, c.keyLeft + 16.0f) << c.value;
        EXPECT_EQ(Drawn(*slider).size(), c.draws) << c.value;
    }
}

TEST_F(SliderTest, DragStoresTheShareAndReportsIt)
{
    const auto slider = Make(0.5f);
    // The press alone stores nothing; the move that follows stores (175 − 100) / 300 = 0.25 as a
    // float and reports it.
    Send(*slider, gui::Event::ButtonDown, 300.0f);
    EXPECT_EQ(Stored(), 0.5f) << "a press alone changes nothing";
    EXPECT_TRUE(m_script.Runs().empty());

    Send(*slider, gui::Event::Move, 175.0f);
    EXPECT_EQ(core::Context::Get().Get("volume").GetType(), core::Value::FLOAT);
    EXPECT_EQ(Stored(), 0.25f);
    EXPECT_EQ(slider->GetFrontRect().right, 175.0f);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed float 0.25"));

    // A leave ends the drag: moves after coming back store nothing until the next press.
    slider->OnEvent(gui::Event(gui::Event::Leave));
    slider->OnEvent(gui::Event(gui::Event::Enter));
    Send(*slider, gui::Event::Move, 400.0f);
    EXPECT_EQ(Stored(), 0.25f);
    Send(*slider, gui::Event::ButtonDown, 400.0f);
    Send(*slider, gui::Event::Move, 400.0f);
    EXPECT_EQ(Stored(), 1.0f);
    // After a release, moves store nothing, so only two reports were made: 0.25 and 1.
    Send(*slider, gui::Event::ButtonUp, 400.0f);
    Send(*slider, gui::Event::Move, 100.0f);
    EXPECT_EQ(Stored(), 1.0f);
    EXPECT_EQ(m_script.Runs().size(), 2u);
}

TEST_F(SliderTest, LeftAndRightStepTheValueWithinItsEndsAndReportIt)
{
    // Each key step is 0.05 and lands on its multiples: 0.52 goes right to 0.55, then left twice
    // to 0.45, each step reported.
    const auto slider = Make(0.52f);
    const auto key = [&](int32_t code) { slider->OnEvent(gui::Event(gui::Event::KeyDown, code)); };
    key(platform::VirtualKey::Right);
    EXPECT_FLOAT_EQ(Stored(), 0.55f) << "onto the steps' grid";
    key(platform::VirtualKey::Left);
    key(platform::VirtualKey::Left);
    EXPECT_FLOAT_EQ(Stored(), 0.45f);
    EXPECT_EQ(m_script.Runs().size(), 3u);
    slider->OnEvent(gui::Event(gui::Event::KeyUp, platform::VirtualKey::Right));
    key(platform::VirtualKey::Up);
    EXPECT_FLOAT_EQ(Stored(), 0.45f) << "other keys and releases change nothing";
    // Thirty steps would pass the end, so the value stops at 1 and the front fills the width.
    for (int i = 0; i < 30; ++i)
        key(platform::VirtualKey::Right);
    EXPECT_EQ(Stored(), 1.0f);
    EXPECT_EQ(slider->GetFrontRect().right, 400.0f);
}

TEST_F(SliderTest, EachNotchOfTheWheelStepsTheValueWithinItsEndsAndReportsIt)
{
    // Each notch moves 0.05, positive away from the user. One event with several notches is one
    // move and one report, and the result is clamped to 0..1.
    const struct
    {
        float from;
        int32_t notches;
        float to;
    } cases[] = {
        {0.5f, 1, 0.55f},  // away from the user: up
        {0.5f, -1, 0.45f}, // towards: down
        {0.5f, 3, 0.65f},  // a quick turn within one frame
        {0.52f, 1, 0.55f}, // a dragged value comes onto the steps' grid
        {0.98f, 2, 1.0f},  // never past the ends
        {0.02f, -4, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.notches);
        m_script.Clear();
        const auto slider = Make(c.from);
        // The notch count travels in the event's second argument, at a point inside the slider.
        slider->OnEvent(gui::Event(gui::Event::Wheel, c.notches, {200.0f, 60.0f}));
        EXPECT_FLOAT_EQ(Stored(), c.to);
        EXPECT_EQ(m_script.Runs().size(), 1u);
    }
}

TEST_F(SliderTest, StoreBySomeoneElseMovesFrontAndKeyWithoutAHandler)
{
    const auto slider = Make(0.0f);
    // A write by someone else at 0.8 moves the front to 100 + 300 × 0.8 = 340, with no report.
    core::Context::Get().Set("volume", core::Value(0.8f));
    EXPECT_EQ(slider->GetFrontRect().right, 340.0f);
    EXPECT_FLOAT_EQ(slider->GetKeyRect().left, 100.0f + 284.0f * 0.8f);
    core::Context::Get().Set("volume", core::Value("0.5"));
    EXPECT_EQ(slider->GetFrontRect().right, 250.0f) << "a decimal text reads as its number";
    EXPECT_TRUE(m_script.Runs().empty());
}

TEST_F(SliderTest, WindowWithoutWidthStoresAFiniteValue)
{
    // With no width the share would divide by zero; the slider stores 0 instead.
    const auto slider = Make(0.5f, R"(<slider x="100" y="50" w="0" h="20" value_key="volume"/>)");
    Send(*slider, gui::Event::ButtonDown, 100.0f);
    Send(*slider, gui::Event::Move, 100.0f);
    EXPECT_TRUE(std::isfinite(Stored()));
    EXPECT_EQ(Stored(), 0.0f);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed float 0"));
}

TEST_F(SliderTest, UnboundSliderReportsButDoesNotMove)
{
    // With no value key the front starts empty. A drag to 250 reports (250 − 100) / 300 = 0.5 but
    // stores nothing, so the front stays empty.
    const auto slider = Make(0.0f, R"(<slider x="100" y="50" w="300" h="20"><front/></slider>)");
    EXPECT_EQ(slider->GetFrontRect(), math::Rect(100.0f, 50.0f, 100.0f, 70.0f));
    Send(*slider, gui::Event::ButtonDown, 200.0f);
    Send(*slider, gui::Event::Move, 250.0f);
    EXPECT_EQ(slider->GetFrontRect().right, 100.0f);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Call changed float 0.5"));
    EXPECT_EQ(Drawn(*slider).size(), 1u) << "the front shows the value it holds";
}

} // namespace
