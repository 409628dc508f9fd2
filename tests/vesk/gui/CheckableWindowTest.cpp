/*
 * Tests gui::CheckableWindow: a click flips it between checked and unchecked and runs the on_check
 * or on_uncheck script. With value_key, its checked state follows that context key, whoever wrote
 * it. Each window is built with both handlers, and Click sends a button press and release at the
 * origin.
 */
#include "vesk/gui/CheckableWindow.h"

#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/core/Context.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

class Checkable : public test::XmlFixture
{
protected:
    std::unique_ptr<gui::CheckableWindow> Make(const std::string& attributes)
    {
        return std::make_unique<gui::CheckableWindow>(
            Element("<checkable " + attributes +
                    R"(><handlers><handler name="on_check" code="check"/>
                          <handler name="on_uncheck" code="uncheck"/></handlers></checkable>)"));
    }

    static void Click(gui::Window& window)
    {
        window.OnEvent(gui::Event(gui::Event::ButtonDown, 0, math::Vec2()));
        window.OnEvent(gui::Event(gui::Event::ButtonUp, 0, math::Vec2()));
    }
};

// Three clicks run the check, uncheck and check scripts, in that order.
TEST_F(Checkable, UnboundClicksAlternateStartingWithOnCheck)
{
    const auto window = Make("");
    EXPECT_FALSE(window->IsChecked());
    EXPECT_TRUE(window->IsEnabled());
    Click(*window);
    EXPECT_TRUE(window->IsChecked());
    Click(*window);
    EXPECT_FALSE(window->IsChecked());
    Click(*window);
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval check", "Eval uncheck", "Eval check"));
}

// Each click writes the key. The second window's click reads true from the key and unchecks both
// windows.
TEST_F(Checkable, TwoWindowsOnOneKeyDecideByTheKeysValue)
{
    const auto first = Make(R"(value_key="sound")");
    const auto second = Make(R"(value_key="sound")");
    Click(*first);
    EXPECT_TRUE(core::Context::Get().Get("sound").AsBool());
    EXPECT_TRUE(first->IsChecked());
    EXPECT_TRUE(second->IsChecked()) << "shows the key's value, whoever wrote it";
    Click(*second);
    EXPECT_FALSE(first->IsChecked());
    EXPECT_FALSE(second->IsChecked());
    EXPECT_FALSE(core::Context::Get().Get("sound").AsBool());
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval check", "Eval uncheck"));
}

struct StartCase
{
    const char* value; // nullptr: the key is not set
    bool checked;
};

class CheckableStart : public Checkable, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(CheckableStart, FollowsTheKeysValue)
{
    // "1" and "yes" count as checked, while "no", "maybe" and an unset key do not.
    if (GetParam().value)
        core::Context::Get().Set("music", core::Value(std::string(GetParam().value)));
    EXPECT_EQ(Make(R"(value_key="music")")->IsChecked(), GetParam().checked);
}

TEST_F(Checkable, AKeySetAfterTheWindowIsBuiltIsShown)
{
    core::Context::Get().Set("detail", core::Value(std::string("0")));
    const auto window = Make(R"(value_key="detail")");
    EXPECT_FALSE(window->IsChecked());
    // Writes after construction, strings or a bool, update the window.
    core::Context::Get().Set("detail", core::Value(std::string("1")));
    EXPECT_TRUE(window->IsChecked());
    core::Context::Get().Set("detail", core::Value(false));
    EXPECT_FALSE(window->IsChecked());
}

INSTANTIATE_TEST_SUITE_P(Values, CheckableStart,
                         ::testing::Values(StartCase{"1", true}, StartCase{"no", false},
                                           StartCase{"yes", true}, StartCase{"maybe", false},
                                           StartCase{nullptr, false}));

TEST_F(Checkable, ADestroyedWindowLeavesItsKey)
{
    // After the window is gone, writing the key still works and keeps its value.
    Make(R"(value_key="k")").reset();
    core::Context::Get().Set("k", core::Value(true));
    EXPECT_TRUE(core::Context::Get().Get("k").AsBool());
}

} // namespace
