/*
 * Tests that firing a window's named handler makes exactly the expected script engine calls. A
 * parameterised table sets code, a function or both on "on_x" and fires it with no argument or
 * with a float, int or text. It then compares the recording engine's log. The remaining tests
 * cover replacing the code, the shared $value global, the name-and-rect constructor and having no
 * engine installed.
 */
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Window.h"
#include "vesk/script/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Handlers = test::GuiFixture;

// Holds one table row: a label printed on failure, the code and function to set, the firing call,
// and the engine log it must produce.
struct HandlerCase
{
    const char* form;
    const char* code;     // nullptr: not set
    const char* function; // nullptr: not set
    std::function<void(gui::Window&)> fire;
    std::vector<std::string> calls;
};

class HandlerForms : public test::GuiFixture, public ::testing::WithParamInterface<HandlerCase>
{
};

TEST_P(HandlerForms, MakeExactlyTheseEngineCalls)
{
    const HandlerCase& c = GetParam();
    gui::Window window("w", {});
    // Leaving a null field unset keeps "never set" apart from the empty string that the
    // empty-entry rows use.
    if (c.code)
        window.SetHandlerCode("on_x", c.code);
    if (c.function)
        window.SetHandlerFunction("on_x", c.function);
    c.fire(window);
    // The row's label is added to the failure message so that the failing case can be named.
    EXPECT_EQ(m_script.Log(), c.calls) << c.form;
}

void Plain(gui::Window& w)
{
    w.FireHandler("on_x");
}
void WithFloat(gui::Window& w)
{
    w.FireHandler("on_x", 0.5f);
}
void WithInt(gui::Window& w)
{
    w.FireHandler("on_x", int32_t{7});
}
void WithText(gui::Window& w)
{
    w.FireHandler("on_x", std::string("abc"));
}
void Other(gui::Window& w)
{
    // Nothing is set on on_y, so neither firing is expected to reach the engine.
    w.FireHandler("on_y", 0.5f);
    w.FireHandler("on_y");
}

// The rows show four rules. Code wins when both code and a function are set. Code gets an argument
// through the $value global set before Eval, while a function gets it as its call argument. A
// function fired with no argument receives int 0. Empty code or function strings count as no
// entry.
INSTANTIATE_TEST_SUITE_P(
    Forms, HandlerForms,
    ::testing::Values(
        HandlerCase{"code and function", "c", "f", Plain, {"Eval c"}},
        HandlerCase{"code and function, float",
                    "c",
                    "f",
                    WithFloat,
                    {"CreateValue float 0.5", "SetGlobal $value float 0.5", "Eval c"}},
        HandlerCase{"function", nullptr, "f", Plain, {"CreateValue int 0", "Call f int 0"}},
        HandlerCase{"code, float",
                    "c",
                    nullptr,
                    WithFloat,
                    {"CreateValue float 0.5", "SetGlobal $value float 0.5", "Eval c"}},
        HandlerCase{"code, int",
                    "c",
                    nullptr,
                    WithInt,
                    {"CreateValue int 7", "SetGlobal $value int 7", "Eval c"}},
        HandlerCase{"code, text",
                    "c",
                    nullptr,
                    WithText,
                    {"CreateValue text abc", "SetGlobal $value text abc", "Eval c"}},
        HandlerCase{"function, float",
                    nullptr,
                    "f",
                    WithFloat,
                    {"CreateValue float 0.5", "Call f float 0.5"}},
        HandlerCase{"function, int", nullptr, "f", WithInt, {"CreateValue int 7", "Call f int 7"}},
        HandlerCase{
            "function, text", nullptr, "f", WithText, {"CreateValue text abc", "Call f text abc"}},
        HandlerCase{"no entry", "c", "f", Other, {}},
        HandlerCase{"empty entry", "", nullptr, Plain, {}},
        HandlerCase{"empty entry, float", "", "", WithFloat, {}},
        HandlerCase{"empty entry, text", nullptr, "", WithText, {}}));

TEST_F(Handlers, SettingTheCodeKeepsTheFunctionAndThenTheCodeRuns)
{
    gui::Window window("w", {});
    window.SetHandlerFunction("on_click", "clicked");
    // Setting the code keeps the function stored under the same handler, and the code then runs in
    // its place.
    window.SetHandlerCode("on_click", "puts 1");
    EXPECT_EQ(window.GetHandlers().at("on_click").function, "clicked");
    window.FireHandler("on_click");
    EXPECT_THAT(m_script.Log(), ElementsAre("Eval puts 1"));

    // Clearing the code to empty lets the kept function run on the next firing, with the default
    // int 0.
    window.SetHandlerCode("on_click", "");
    window.FireHandler("on_click");
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval puts 1", "Call clicked int 0"));
}

TEST_F(Handlers, ValueSetForOneHandlerStaysForTheNextWithout)
{
    gui::Window edit("edit", {});
    edit.SetHandlerCode("on_change", "a");
    gui::Window button("button", {});
    button.SetHandlerCode("on_click", "b");
    edit.FireHandler("on_change", std::string("typed"));
    button.FireHandler("on_click");
    // The button's firing has no argument and sets no global, so $value still holds the text from
    // the edit's firing.
    EXPECT_EQ(m_script.GetGlobal("value")->ToString(), "typed");
}

TEST_F(Handlers, NameAndRectConstructorRunsNothing)
{
    // Building through MakeWindow with a name and rectangle must log no engine call.
    const auto window = MakeWindow("w", {1, 2, 3, 4});
    EXPECT_THAT(m_script.Log(), IsEmpty());
}

TEST_F(Handlers, WithoutAnInstalledEngineNothingRuns)
{
    // With the implementation set to null, neither a function firing nor a firing with an argument
    // reaches the recording engine.
    script::Engine::Get().SetImplementation(static_cast<script::IEngine*>(nullptr));
    gui::Window window("w", {});
    window.SetHandlerFunction("on_x", "f");
    window.FireHandler("on_x");
    window.FireHandler("on_x", 1.0f);
    EXPECT_THAT(m_script.Log(), IsEmpty());
}

} // namespace
