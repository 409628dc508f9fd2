/*
 * Tests the state machine that ClickableWindow runs for the pointer. Recorder, a subclass,
 * journals every hook call together with its position relative to the window, and the on_click
 * script handler writes into the same journal. Table-driven cases replay sequences of events, then
 * compare the journal and the final GetState value. States appear as numbers: 0 at the start, 1
 * after Enter, and 2 while a button is down. Separate tests cover the factory's "clickable"
 * element and how DrawableWindow reads its colour attributes.
 */
#include "vesk/gui/ClickableWindow.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Writes every notification into the journal: "change from 1", "down 10,10", "up 10,10",
// "click 10,10"; its "on_click" handler writes "on_click".
class Recorder : public gui::ClickableWindow
{
public:
    // Writes go through -> to the journal the fixture's Take reads, so hook calls and script
    // handler runs interleave in one list.
    Recorder(const TiXmlElement* element, test::Journal journal)
        : gui::ClickableWindow(element), m_journal(std::move(journal))
    {
    }

protected:
    void OnClick(const math::Vec2& p) override { Write("click", p); }
    void OnMouseDown(const math::Vec2& p) override { Write("down", p); }
    void OnMouseUp(const math::Vec2& p) override { Write("up", p); }
    // GetState here still returns the state being left, so Enter from the start logs "change from
    // 0" and the window ends in state 1.
    void OnStateChange() override
    {
        m_journal->push_back("change from " + core::IntToString(GetState()));
    }

private:
    void Write(const char* what, const math::Vec2& p)
    {
        // Positions print without decimals when whole, giving "10,10".
        m_journal->push_back(std::string(what) + " " + core::FloatToString(p.x) + "," +
                             core::FloatToString(p.y));
    }

    test::Journal m_journal;
};

class Clickable : public test::XmlFixture
{
protected:
    Clickable()
    {
        // Puts the script handler's run in the journal, showing it comes after OnClick ("click
        // 10,10", then "on_click").
        m_script.On("click", [this] { m_journal->push_back("on_click"); });
    }

    Recorder Make()
    {
        // Rect (100, 50)-(150, 100): the events' point (110, 60) arrives at the hooks as (10, 10).
        return Recorder(Element(R"(<clickable x="100" y="50" w="50" h="50">
                                   <handlers><handler name="on_click" code="click"/></handlers>
                                   </clickable>)"),
                        m_journal);
    }
};

// Events are sent at (110, 60) in the parent's space: (10, 10) on the window.
gui::Event Enter()
{
    return gui::Event(gui::Event::Enter);
}
gui::Event Leave()
{
    return gui::Event(gui::Event::Leave);
}
// The button number decides whether a press can lead to a click; see the cases below.
gui::Event Down(int32_t button)
{
    return gui::Event(gui::Event::ButtonDown, button, math::Vec2(110, 60));
}
gui::Event Up(int32_t button)
{
    return gui::Event(gui::Event::ButtonUp, button, math::Vec2(110, 60));
}

// what labels failures; calls is the whole expected journal; state is GetState after the last
// event.
struct PointerCase
{
    const char* what;
    std::vector<gui::Event> events;
    std::vector<std::string> calls;
    int32_t state;
};

class PointerStates : public Clickable, public ::testing::WithParamInterface<PointerCase>
{
};

TEST_P(PointerStates, FollowTheEvents)
{
    // Same element as Make, built in place.
    Recorder window(Element(R"(<clickable x="100" y="50" w="50" h="50">
                               <handlers><handler name="on_click" code="click"/></handlers>
                               </clickable>)"),
                    m_journal);
    for (const gui::Event& event : GetParam().events)
        window.OnEvent(event);
    EXPECT_EQ(Take(), GetParam().calls) << GetParam().what;
    EXPECT_EQ(window.GetState(), GetParam().state) << GetParam().what;
}

// From the cases: a click needs press and release with no Leave between, because Leave while
// pressed drops to state 0 and a later Enter does not restore the press. Buttons 1 and 2 are
// reported on press only and change no state. A release without a press reaches OnMouseUp but
// clicks nothing. Move, key and character events neither enter the window nor call any hook.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerStates,
    ::testing::Values(
        PointerCase{"press and release",
                    {Enter(), Down(0), Up(0)},
                    {"change from 0", "change from 1", "down 10,10", "up 10,10", "change from 2",
                     "click 10,10", "on_click"},
                    1},
        PointerCase{"press, leave, enter, release",
                    {Enter(), Down(0), Leave(), Enter(), Up(0)},
                    {"change from 0", "change from 1", "down 10,10", "change from 2",
                     "change from 0", "up 10,10"},
                    1},
        PointerCase{"enter while pressed",
                    {Enter(), Down(0), Enter()},
                    {"change from 0", "change from 1", "down 10,10"},
                    2},
        PointerCase{
            "second enter while active", {Enter(), Enter()}, {"change from 0", "change from 1"}, 1},
        PointerCase{"leave while normal", {Leave()}, {"change from 0"}, 0},
        PointerCase{"buttons 1 and 2",
                    {Enter(), Down(1), Up(1), Down(2), Up(2)},
                    {"change from 0", "down 10,10", "down 10,10"},
                    1},
        PointerCase{"release without a press", {Enter(), Up(0)}, {"change from 0", "up 10,10"}, 1},
        PointerCase{"moves, keys and characters",
                    {gui::Event(gui::Event::Move, math::Vec2(110, 60)),
                     gui::Event(gui::Event::KeyDown, 13), gui::Event(gui::Event::Char, 'a')},
                    {},
                    0}));

// Down at (120, 80) against rect left 100 and top 50 gives (20, 30); after the rect moves to left
// 110, the same point gives (10, 30) for both the release and the click.
TEST_F(Clickable, PositionsAreRelativeToTheRectAtTheTimeOfEachCall)
{
    Recorder window = Make();
    window.OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(120, 80)));
    window.SetRect({110, 50, 160, 100});
    window.OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(120, 80)));
    EXPECT_THAT(Take(), ElementsAre("change from 0", "down 20,30", "up 10,30", "change from 2",
                                    "click 10,30", "on_click"));
}

TEST_F(Clickable, TheElementMakesAnEnabledWindowWithoutChildren)
{
    // The nested clickable and container in the element are not created as children.
    const auto window = gui::WindowFactory::Get().Create(
        Element(R"(<clickable><clickable id="a"/><container id="b"/></clickable>)"));
    ASSERT_NE(dynamic_cast<gui::ClickableWindow*>(window.Get()), nullptr);
    EXPECT_TRUE(window->GetChildren().IsEmpty());
    EXPECT_TRUE(window->IsEnabled());
    // A clickable starts enabled and does not clip.
    EXPECT_FALSE(window->IsClipping());
}

struct ColorCase
{
    // Attributes pasted into a bare "<w .../>" element.
    const char* attributes;
    math::Color color;
};

class DrawableColors : public test::XmlFixture, public ::testing::WithParamInterface<ColorCase>
{
};

// A plain DrawableWindow is not enabled, unlike a clickable.
TEST_P(DrawableColors, ComeFromHexTextOrComponents)
{
    const gui::DrawableWindow window(Element(std::string("<w ") + GetParam().attributes + "/>"));
    EXPECT_EQ(window.GetColor(), GetParam().color) << GetParam().attributes;
    EXPECT_FALSE(window.IsEnabled());
}

// An absent colour is opaque white. A full hex colour wins over color_r, and its fourth byte
// becomes alpha (0x80 -> 128/255); six digits keep alpha 1. color_a alone changes only alpha. An
// unreadable component ("$x") reads as 0, not as the default 1. Five hex digits give all zeros.
INSTANTIATE_TEST_SUITE_P(
    Attributes, DrawableColors,
    ::testing::Values(ColorCase{"", {1, 1, 1, 1}},
                      ColorCase{R"(color="ff000080" color_r="0.5")", {1, 0, 0, 128.0f / 255.0f}},
                      ColorCase{R"(color="00ff00")", {0, 1, 0, 1}},
                      ColorCase{R"(color_a="0.25")", {1, 1, 1, 0.25f}},
                      ColorCase{R"(color_r="$x" color_b="0.5")", {0, 1, 0.5f, 1}},
                      ColorCase{R"(color="12345")", {0, 0, 0, 0}}));

} // namespace
