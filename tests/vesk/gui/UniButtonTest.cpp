/*
 * Checks gui::UniButton. Its look children default, active, pressed and disabled are hidden and
 * shown by Update to match the pointer state, with disabled taking precedence. Make builds the
 * button through the WindowFactory with on_click and on_update code, and LogMark children record
 * their update and draw calls in the log. Send delivers pointer events, and Shown lists the
 * visible children, newest first. The tests cover the look switching, a look sharing a name with a
 * child, and the order in which ordinary children and looks are updated and drawn.
 */
#include "vesk/gui/UniButton.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "tests/vesk/gui/LogMark.h"
#include "vesk/gui/Event.h"
#include "vesk/gui/WindowFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Each look holds a mark named after it: "in_default", "in_active" and so on.
const std::string kLooks = R"(<default><mark id="in_default"/></default>
    <active><mark id="in_active"/></active><pressed><mark id="in_pressed"/></pressed>
    <disabled><mark id="in_disabled"/></disabled>)";

class UniButtonTest : public test::XmlFixture
{
protected:
    // Registering LogMark lets <mark id="..."> in the XML make windows that log "<id> update" and
    // "<id> draw".
    UniButtonTest() { test::LogMark::Register(); }

    // The button covers x 10 to 110 and y 10 to 50. The script fake records each run as "Eval "
    // plus the handler's code.
    core::ptr<gui::Window> Make(const std::string& body)
    {
        return gui::WindowFactory::Get().Create(
            Element(R"(<unibutton x="10" y="10" w="100" h="40">)" + body +
                    R"(<handlers><handler name="on_click" code="click"/>
                       <handler name="on_update" code="update"/></handlers></unibutton>)"));
    }

    // The names of the visible children, newest first.
    static std::vector<std::string> Shown(const gui::Window& button)
    {
        std::vector<std::string> names;
        for (const auto& child : button.GetChildren().Windows())
            if (child->IsVisible())
                names.push_back(child->GetName());
        return names;
    }

    // Button events carry the point (20,20), which lies inside the button in both local and parent
    // coordinates. Other events carry only their type.
    static void Send(gui::Window& button, int32_t type)
    {
        if (type == gui::Event::ButtonDown || type == gui::Event::ButtonUp)
            button.OnEvent(gui::Event(type, 0, math::Vec2(20.0f, 20.0f)));
        else
            button.OnEvent(gui::Event(type));
    }
};

// Children are listed newest first, so the looks appear in reverse XML order. Enter changes the
// state at once, but the shown look switches only at Update. Disabled takes precedence over
// pressed, and a Leave while disabled keeps the disabled look.
TEST_F(UniButtonTest, ShowsTheLookOfThePointerStateOrTheDisabledOne)
{
    const auto button = Make(kLooks);
    EXPECT_THAT(ChildNames(*button), ElementsAre("disabled", "pressed", "active", "default"));
    EXPECT_THAT(Shown(*button), ElementsAre("default"));
    Send(*button, gui::Event::Enter);
    // The look follows at the next update.
    EXPECT_THAT(Shown(*button), ElementsAre("default"));
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("active"));
    Send(*button, gui::Event::ButtonDown);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("pressed"));
    button->SetEnabled(false);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("disabled"));
    Send(*button, gui::Event::Leave);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("disabled"));
}

// Re-enabling must show the active look again at the next Update, even though the pointer state
// itself has not changed.
TEST_F(UniButtonTest, EnabledAgainShowsTheCurrentStatesLookAtOnce)
{
    const auto button = Make(kLooks);
    Send(*button, gui::Event::Enter);
    button->Update();
    button->SetEnabled(false);
    button->Update();
    // The state is the one last arranged, yet the looks must come back.
    button->SetEnabled(true);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("active"));
}

// Without a disabled look every look is hidden while disabled, but the ordinary child "icon" stays
// visible.
TEST_F(UniButtonTest, WithoutADisabledLookShowsNoLookWhileDisabled)
{
    const auto button = Make(R"(<mark id="icon"/><default/><active/>)");
    button->SetEnabled(false);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("icon"));
}

// The look <default/> clashes with the mark's id and becomes "default_1". Switching goes by name,
// so the mark called "default" is hidden as the default look, while "default_1" stays shown next
// to "active".
TEST_F(UniButtonTest, ALookNamedLikeAChildIsRenamedAndTheChildSwitched)
{
    const auto button = Make(R"(<mark id="default"/><default/><active/>)");
    EXPECT_THAT(ChildNames(*button), ElementsAre("active", "default_1", "default"));
    Send(*button, gui::Event::Enter);
    button->Update();
    EXPECT_THAT(Shown(*button), ElementsAre("active", "default_1"));
}

// Update goes to the visible look first and then to the ordinary children, newest first. Draw goes
// oldest first with the look last, so it lies on top. No handler code runs here.
TEST_F(UniButtonTest, OrdinaryChildrenAreDrawnUnderTheLooksAndUpdatedWithThem)
{
    const auto button = Make(R"(<mark id="first"/>)" + kLooks + R"(<mark id="second"/>)");
    TakeLog();
    button->Update();
    button->Draw();
    // The visible look is updated as a container: its mark too.
    EXPECT_THAT(TakeLog(), ElementsAre("in_default update", "second update", "first update",
                                       "first draw", "second draw", "in_default draw"));
    EXPECT_THAT(m_script.Runs(), ElementsAre());
}

// A press and release inside the button, followed by Update, evaluates on_click once even without
// looks.
TEST_F(UniButtonTest, WithoutLooksStillFiresOnClick)
{
    const auto button = Make("");
    Send(*button, gui::Event::ButtonDown);
    Send(*button, gui::Event::ButtonUp);
    button->Update();
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval click"));
}

} // namespace
