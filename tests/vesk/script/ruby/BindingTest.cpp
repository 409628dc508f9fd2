/*
 * Holds the rules every Ruby-bound function keeps: its arity, raising ArgumentError for the wrong
 * count and TypeError for a non-string text before any effect, and returning either NilClass or a
 * String. kFunctions lists each function with arguments chosen to change something visible. The
 * fixture sets up windows, a screen file, an observed context key and a counted command. Watched
 * renders all of that state as text, so each test compares snapshots taken before and after the
 * calls.
 */
#include "tests/vesk/script/ruby/RubyTest.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/settings/Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// Every script function with arguments that change what the fixture watches (unless it returns a
// text): the rules of the bindings hold for each of them.
struct Function
{
    // The Ruby method name as scripts call it.
    const char* name;
    std::vector<std::string> arguments; // Ruby code, one per argument
    // Whether the function returns a String rather than NilClass; those functions are exempt from
    // the must-change-something check.
    bool returnsText;
};

// Each entry's argument count must equal the method's arity, which the first test checks.
const Function kFunctions[] = {
    {"log", {"'probe'"}, false},
    {"gui_load", {"'probe.xml'"}, false},
    {"gui_load_nc", {"'probe.xml'"}, false},
    {"gui_clear", {}, false},
    {"gui_push", {}, false},
    {"gui_pop", {}, false},
    {"window_enable", {"'off'"}, false},
    {"window_disable", {"'on'"}, false},
    {"window_show", {"'off'"}, false},
    {"window_hide", {"'on'"}, false},
    {"window_set_handler_code", {"'on'", "'on_probe'", "'$probed = 1'"}, false},
    {"call_functor", {"'probe'"}, false},
    {"context_get", {"'probe'"}, true},
    {"context_set", {"'probe'", "'changed'"}, false},
    {"config_get", {"'probe'"}, true},
    {"config_set", {"'probe'", "'changed'"}, false},
    {"localize", {"'probe'"}, true},
};

// For example, context_set with 'probe' and 'changed' gives "context_set('probe', 'changed')".
std::string CallOf(const Function& function, const std::vector<std::string>& arguments)
{
    std::string call = std::string(function.name) + "(";
    for (size_t i = 0; i < arguments.size(); ++i)
        call += (i ? ", " : "") + arguments[i];
    return call + ")";
}

// The root holds "on" (visible, enabled) and "off" (hidden, disabled) and one saved screen; the
// screen file "probe.xml" holds the window "loaded"; the context key "probe" is observed and the
// command "probe" counts its runs.
class ScriptFunctionRules : public test::RubyTest
{
protected:
    // The screen file must exist before gui_load runs, and the observer and command must be
    // registered before any call so their counts start at zero.
    ScriptFunctionRules()
    {
        m_folder.Write("probe.xml", "<gui><container id=\"loaded\"/></gui>");
        PutWindows();
        core::Context::Get().AddObserver("probe", &m_notified);
        RegisterCommand("probe", [this] { ++m_commandRuns; });
    }

    // m_notified dies with the fixture, so the context must not keep its address.
    ~ScriptFunctionRules() override { core::Context::Get().RemoveObserver("probe", &m_notified); }

    // Rebuilds the root to the same start each time: "on" enabled and visible, "off" hidden and
    // disabled, and exactly one saved state after popping all the others.
    static void PutWindows()
    {
        gui::RootWindow& root = gui::RootWindow::Get();
        root.ClearChildren();
        root.AddChild(core::make_ptr<gui::Window>("on", math::Rect()));
        root.AddChild(core::make_ptr<gui::Window>("off", math::Rect()));
        root.FindWindow("on")->SetEnabled(true);
        root.FindWindow("off")->SetVisible(false);
        while (root.GetStackDepth() > 0)
            root.PopState();
        root.PushState();
    }

    // Everything a script function could change, in words.
    std::string Watched() const
    {
        std::string text;
        for (const std::string& line : m_log.Lines())
            text += "log: " + line + "\n";
        text += "context: " + core::Context::Get().Get("probe").AsString() + " notified " +
                core::IntToString(m_notified.Count()) + "\n";
        // "written" shows that config.cfg now exists in the working directory, which config_set
        // produces.
        text += "config: " + core::Config::Get().Get("probe").AsString() +
                (std::ifstream("config.cfg") ? " written\n" : "\n");
        text += "command runs: " + core::IntToString(m_commandRuns) + "\n";
        const gui::RootWindow& root = gui::RootWindow::Get();
        text += "root windows:";
        for (const core::ptr<gui::Window>& window : root.GetChildren().Windows())
            text += " " + window->GetName();
        text += " handlers " + core::IntToString(static_cast<int>(root.GetHandlers().size())) +
                " saved " + core::IntToString(static_cast<int>(root.GetStackDepth())) + "\n";
        // A window that is no longer found is skipped rather than dereferenced.
        for (const char* name : {"on", "off"})
        {
            const core::ptr<gui::Window> window = gui::RootWindow::Get().FindWindow(name);
            if (!window)
                continue;
            text += std::string(name) + (window->IsVisible() ? " visible" : " hidden") +
                    (window->IsEnabled() ? " enabled" : " disabled") + " handlers " +
                    core::IntToString(static_cast<int>(window->GetHandlers().size())) + "\n";
        }
        return text;
    }

    test::NotificationCounter m_notified;
    int m_commandRuns = 0;
};

TEST_F(ScriptFunctionRules, EachFunctionHasItsArgumentCount)
{
    for (const Function& function : kFunctions)
        EXPECT_EQ(Inspect("method(:" + std::string(function.name) + ").arity"),
                  core::IntToString(static_cast<int>(function.arguments.size())))
            << function.name;
}

TEST_F(ScriptFunctionRules, AnotherArgumentCountRaisesArgumentErrorBeforeAnythingChanges)
{
    const std::string before = Watched();
    for (const Function& function : kFunctions)
    {
        std::vector<std::string> more = function.arguments;
        more.push_back("'extra'");
        // One extra argument must raise for every function; a function with no arguments has no
        // shorter call.
        EXPECT_EQ(Raised(CallOf(function, more)), "ArgumentError") << function.name;
        if (function.arguments.empty())
            continue;
        const std::vector<std::string> fewer(function.arguments.begin(),
                                             function.arguments.end() - 1);
        EXPECT_EQ(Raised(CallOf(function, fewer)), "ArgumentError") << function.name;
    }
    // One snapshot covers all the failing calls, so none of them may have changed anything before
    // raising.
    EXPECT_EQ(Watched(), before);
}

TEST_F(ScriptFunctionRules, ANonStringForAnyTextRaisesTypeErrorBeforeAnythingChanges)
{
    const std::string before = Watched();
    for (const Function& function : kFunctions)
    {
        // log accepts any argument and ignores a non-string, as the next test shows.
        if (std::string(function.name) == "log")
            continue;
        for (size_t i = 0; i < function.arguments.size(); ++i)
            for (const char* wrong : {"5", "nil", ":symbol"})
            {
                std::vector<std::string> arguments = function.arguments;
                arguments[i] = wrong;
                EXPECT_EQ(Raised(CallOf(function, arguments)), "TypeError")
                    << CallOf(function, arguments);
            }
    }
    EXPECT_EQ(Watched(), before);
}

TEST_F(ScriptFunctionRules, LogIgnoresANonString)
{
    for (const char* wrong : {"5", "nil", "[1]"})
        EXPECT_EQ(Raised(std::string("log(") + wrong + ")"), "") << wrong;
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(ScriptFunctionRules, AFunctionWithoutAResultGivesNilsClassWhichIsTrue)
{
    for (const Function& function : kFunctions)
    {
        if (function.returnsText)
            continue;
        // Restores the windows so each function's arguments act on the same starting state; "off"
        // is hidden again before window_show, for example.
        PutWindows();
        const std::string before = Watched();
        // The result is the NilClass class object itself, not nil, so a condition treats it as
        // true.
        EXPECT_EQ(Inspect("(" + CallOf(function, function.arguments) + ").equal?(NilClass)"),
                  "true")
            << function.name;
        // The table's arguments were picked so every function without a text result makes a
        // visible change.
        EXPECT_NE(Watched(), before) << function.name << " changed nothing the test watches";
    }
    // Even for a window that does not exist, the result counts as true.
    EXPECT_EQ(Inspect("window_hide('nothing') ? 'taken' : 'not taken'"), "\"taken\"");
}

TEST_F(ScriptFunctionRules, AFunctionWithATextResultGivesAString)
{
    for (const Function& function : kFunctions)
    {
        if (!function.returnsText)
            continue;
        EXPECT_EQ(Inspect(CallOf(function, function.arguments) + ".class"), "String")
            << function.name;
    }
}

} // namespace
