/*
 * Checks gui::UniCheckbox. Update shows the look for the pointer state (default, active or
 * pressed), and while the bound Context value is true the checkmark look is shown too, drawn above
 * it. A click toggles that value and runs the handlers. Make builds the box through the
 * WindowFactory with on_check, on_click and on_update code, and LogMark children log their draws
 * and updates. The tests also show that windows inside the looks are drawn but never updated, that
 * children other than these looks are not created, and that disabling keeps the pointer state's
 * look.
 */
#include "vesk/gui/UniCheckbox.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "tests/vesk/gui/LogMark.h"
#include "vesk/core/Context.h"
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
    <checkmark><mark id="in_checkmark"/></checkmark>)";

class UniCheckboxTest : public test::XmlFixture
{
protected:
    // LogMark must be registered before Make, so that the <mark> elements inside the looks become
    // logging windows.
    UniCheckboxTest() { test::LogMark::Register(); }

    // The box covers x 10 to 30 and y 10 to 30, and attributes such as value_key are pasted into
    // the tag as they are.
    core::ptr<gui::Window> Make(const std::string& attributes, const std::string& body)
    {
        return gui::WindowFactory::Get().Create(
            Element(R"(<unicheckbox x="10" y="10" w="20" h="20" )" + attributes + ">" + body +
                    R"(<handlers><handler name="on_check" code="check"/>
                       <handler name="on_click" code="click"/>
                       <handler name="on_update" code="update"/></handlers></unicheckbox>)"));
    }

    // The names of the visible children, newest first.
    static std::vector<std::string> Shown(const gui::Window& box)
    {
        std::vector<std::string> names;
        for (const auto& child : box.GetChildren().Windows())
            if (child->IsVisible())
                names.push_back(child->GetName());
        return names;
    }

    // Both events land at (15,15), inside the 20 by 20 box in both local and parent coordinates.
    static void Click(gui::Window& box)
    {
        box.OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(15.0f, 15.0f)));
        box.OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(15.0f, 15.0f)));
    }
};

// Releasing the button sets "sound" to true, and the checkmark then shows next to the active look
// and is drawn after it. A second click clears the checkmark. on_check runs once, for the first
// click only, while on_click runs for both.
TEST_F(UniCheckboxTest, ShowsTheStatesLookWithTheCheckMarkOnTop)
{
    const auto box = Make(R"(value_key="sound")", kLooks);
    EXPECT_THAT(ChildNames(*box), ElementsAre("checkmark", "pressed", "active", "default"));
    EXPECT_THAT(Shown(*box), ElementsAre("default"));
    box->OnEvent(gui::Event(gui::Event::Enter));
    box->Update();
    EXPECT_THAT(Shown(*box), ElementsAre("active"));
    box->OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2(15.0f, 15.0f)));
    box->Update();
    EXPECT_THAT(Shown(*box), ElementsAre("pressed"));
    box->OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2(15.0f, 15.0f)));
    box->Update();
    EXPECT_TRUE(core::Context::Get().Get("sound").AsBool());
    EXPECT_THAT(Shown(*box), ElementsAre("checkmark", "active"));
    TakeLog();
    box->Draw();
    EXPECT_THAT(TakeLog(), ElementsAre("in_active draw", "in_checkmark draw"));
    Click(*box);
    box->Update();
    EXPECT_THAT(Shown(*box), ElementsAre("active"));
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval check", "Eval click", "Eval click"));
}

// A value that is already true when the box is built is shown only from the first Update on.
TEST_F(UniCheckboxTest, BuiltCheckedShowsTheMarkFromItsFirstUpdate)
{
    core::Context::Get().Set("music", core::Value(true));
    const auto box = Make(R"(value_key="music")", kLooks);
    EXPECT_THAT(Shown(*box), ElementsAre("default"));
    box->Update();
    EXPECT_THAT(Shown(*box), ElementsAre("checkmark", "default"));
}

// Update logs nothing from the mark inside the visible look, yet Draw draws it, and no handler
// code runs.
TEST_F(UniCheckboxTest, TheWindowsInsideTheLooksAreDrawnButNeverUpdated)
{
    const auto box = Make("", kLooks);
    TakeLog();
    box->Update();
    box->Draw();
    EXPECT_THAT(TakeLog(), ElementsAre("in_default draw"));
    EXPECT_THAT(m_script.Runs(), ElementsAre());
}

// Only "default" is created: the stray mark, the disabled element, the container and the file
// named by filename all add no child.
TEST_F(UniCheckboxTest, WindowsOutsideTheLooksCreateNothing)
{
    m_dir.Write("more.xml", R"(<gui><mark id="included"/></gui>)");
    const auto box =
        Make(R"(filename="more.xml")", R"(<mark id="stray"/><default/><disabled/><container/>)");
    EXPECT_THAT(ChildNames(*box), ElementsAre("default"));
}

// Even while disabled, the box still shows the look of its pointer state, here active after Enter.
TEST_F(UniCheckboxTest, DisabledKeepsTheLookOfItsPointerState)
{
    const auto box = Make("", kLooks);
    box->OnEvent(gui::Event(gui::Event::Enter));
    box->SetEnabled(false);
    box->Update();
    EXPECT_THAT(Shown(*box), ElementsAre("active"));
}

} // namespace
