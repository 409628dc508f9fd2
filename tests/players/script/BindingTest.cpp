#include "players/LevelSet.h"
#include "players/Users.h"
#include "tests/players/script/GameScriptTest.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/script/ruby/ScriptFunctions.h"
#include "vesk/settings/Config.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// How a function reads an argument: a text must be a String, a number an Integer or a Float; a
// flag takes any value.
enum class Kind
{
    Text,
    Number,
    Flag,
};

// One argument as the test writes it into a call, along with the kind of check the binding applies
// to it.
struct Argument
{
    const char* code; // Ruby code
    Kind kind;
};

// Every script function with arguments that change what the fixture watches (unless it has a
// result): the rules of the bindings hold for each of them.
struct Function
{
    const char* name;
    std::vector<Argument> arguments;
    // For functions with a result, this is the Ruby class name that .class prints. For functions
    // without one, the call gives the NilClass object itself.
    const char* result; // the class of its result in the fixture; null: none (nil's class)
};

// Single-letter names keep the table below short.
constexpr Kind T = Kind::Text;
constexpr Kind N = Kind::Number;
constexpr Kind F = Kind::Flag;

// The order must match the order in which script::DefineScriptFunctions defines the functions.
// Each argument is chosen to change fixture state, for example enabling the disabled "off" window
// or hiding the visible "on". Fixture state is shared: a later call sees what earlier calls
// changed.
const Function kFunctions[] = {
    {"log", {{"'probe'", T}}, nullptr},
    {"gui_load", {{"'probe.xml'", T}}, nullptr},
    {"gui_load_nc", {{"'probe.xml'", T}}, nullptr},
    {"gui_clear", {}, nullptr},
    {"gui_push", {}, nullptr},
    {"gui_pop", {}, nullptr},
    {"gui_drop", {}, nullptr},
    {"window_enable", {{"'off'", T}}, nullptr},
    {"window_disable", {{"'on'", T}}, nullptr},
    {"window_show", {{"'off'", T}}, nullptr},
    {"window_hide", {{"'on'", T}}, nullptr},
    {"window_set_handler_code", {{"'on'", T}, {"'on_probe'", T}, {"'$probed = 1'", T}}, nullptr},
    {"call_functor", {{"'probe'", T}}, nullptr},
    {"change_levelset", {{"'probe_set.xml'", T}}, nullptr},
    {"user_add", {{"'added'", T}}, nullptr},
    {"user_delete", {{"'other'", T}}, nullptr},
    {"user_select", {{"'probe'", T}}, nullptr},
    {"userlist_empty", {}, "FalseClass"},
    {"userlist_selected", {}, "String"},
    {"seluser_set_option", {{"'probe'", T}, {"'changed'", T}}, nullptr},
    {"seluser_get_option", {{"'probe'", T}}, "String"},
    {"snd_set_volume", {{"0.5", N}}, nullptr},
    {"snd_get_volume", {}, "Float"},
    {"snd_mute", {}, nullptr},
    {"snd_unmute", {}, nullptr},
    {"sfx_set_volume", {{"0.5", N}}, nullptr},
    {"sfx_get_volume", {}, "Float"},
    {"music_set_volume", {{"0.5", N}}, nullptr},
    {"music_get_volume", {}, "Float"},
    {"music_play", {{"'probe.ogg'", T}}, nullptr},
    {"music_play_nl", {{"'probe_once.ogg'", T}}, nullptr},
    {"sound_play", {{"'probe.wav'", T}}, nullptr},
    {"sound_play_v", {{"'probe.wav'", T}, {"0.5", N}}, nullptr},
    {"video_set_fullscreen", {{"true", F}}, nullptr},
    {"context_get", {{"'probe'", T}}, "String"},
    {"context_set", {{"'probe'", T}, {"'changed'", T}}, nullptr},
    {"config_get", {{"'probe'", T}}, "String"},
    {"config_set", {{"'probe'", T}, {"'changed'", T}}, nullptr},
    {"scores_get", {{"'Orlanda Vedor'", T}, {"'probe'", T}}, "Array"},
    {"localize", {{"'probe'", T}}, "String"},
    {"clock_now", {}, "Integer"},
};

// What a script may pass that is not of the argument's kind.
std::vector<const char*> WrongFor(Kind kind)
{
    // A flag accepts any Ruby value, so it has no wrong values and no TypeError case.
    switch (kind)
    {
    case Kind::Text:
        return {"5", "nil", ":symbol"};
    case Kind::Number:
        return {"'0.5'", "nil", ":symbol"};
    case Kind::Flag:
        break;
    }
    return {};
}

std::vector<std::string> CodeOf(const std::vector<Argument>& arguments)
{
    std::vector<std::string> code;
    for (const Argument& argument : arguments)
        code.push_back(argument.code);
    return code;
}

// For example, sound_play_v with its two arguments gives "sound_play_v('probe.wav', 0.5)".
std::string CallOf(const Function& function, const std::vector<std::string>& arguments)
{
    std::string call = std::string(function.name) + "(";
    for (size_t i = 0; i < arguments.size(); ++i)
        call += (i ? ", " : "") + arguments[i];
    return call + ")";
}

// The root holds "on" (visible, enabled) and "off" (hidden, disabled) and one saved screen; the
// screen file "probe.xml" holds the window "loaded"; the context key "probe" is observed and the
// command "probe" counts its runs. The profiles are "other" and "probe", which is selected; the
// level set file "probe_set.xml" is named "changed"; the display is a window.
class ScriptFunctionRules : public test::GameScriptTest
{
protected:
    // Checks the Ruby script functions as bindings: that they are defined in order, their argument
    // counts, ArgumentError and TypeError raised before anything changes, and the results they
    // give. The fixture builds state that every function touches. Watched then renders that state
    // as text, so "nothing changed" becomes a single string comparison.
    ScriptFunctionRules()
    {
        m_folder.Write("probe.xml", "<gui><container id=\"loaded\"/></gui>");
        m_folder.Write("probe_set.xml", "<levelset name=\"changed\"><level/></levelset>");
        PutWindows();
        core::Context::Get().AddObserver("probe", &m_notified);
        RegisterCommand("probe", [this] { ++m_commandRuns; });
        // Adding a profile selects it, so "probe" ends up selected.
        players::Users::Get().Add(core::make_ptr<players::User>("other"));
        players::Users::Get().Add(core::make_ptr<players::User>("probe"));
    }

    // The observer is removed here because the context outlives the fixture and holds its address.
    ~ScriptFunctionRules() override { core::Context::Get().RemoveObserver("probe", &m_notified); }

    // Shared by the constructor and the result test, which calls it before each function to give
    // the window functions both windows again.
    static void PutWindows()
    {
        gui::RootWindow& root = gui::RootWindow::Get();
        root.ClearChildren();
        root.AddChild(core::make_ptr<gui::Window>("on", math::Rect()));
        root.AddChild(core::make_ptr<gui::Window>("off", math::Rect()));
        root.FindWindow("on")->SetEnabled(true);
        root.FindWindow("off")->SetVisible(false);
        // Pops every saved screen and then pushes one, so the stack depth is exactly 1 whatever
        // came before.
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
        text += "config: " + settings::Config::Get().Get("probe").AsString() +
                (std::ifstream("config.cfg") ? " written\n" : "\n");
        text += "command runs: " + core::IntToString(m_commandRuns) + "\n";
        const gui::RootWindow& root = gui::RootWindow::Get();
        text += "root windows:";
        for (const core::ptr<gui::Window>& window : root.GetChildren().Windows())
            text += " " + window->GetName();
        text += " handlers " + core::IntToString(static_cast<int>(root.GetHandlers().size())) +
                " saved " + core::IntToString(static_cast<int>(root.GetStackDepth())) + "\n";
        for (const char* name : {"on", "off"})
        {
            const core::ptr<gui::Window> window = gui::RootWindow::Get().FindWindow(name);
            if (!window)
                continue;
            text += std::string(name) + (window->IsVisible() ? " visible" : " hidden") +
                    (window->IsEnabled() ? " enabled" : " disabled") + " handlers " +
                    core::IntToString(static_cast<int>(window->GetHandlers().size())) + "\n";
        }
        return text + Players() + Devices();
    }

    static std::string Players()
    {
        const players::Users& users = players::Users::Get();
        std::string text = "profiles:";
        for (const std::string& name : users.GetNames())
            text += " " + name;
        const core::ptr<players::User> selected = users.GetSelected();
        text += " selected " + (selected ? selected->name : "-") + " revision " +
                core::IntToString(users.GetRevision()) + "\n";
        const players::LevelSet& levels = players::LevelSet::Get();
        return text + "level set: " + levels.name + " " + core::IntToString(levels.LevelCount()) +
               "\n";
    }

    std::string Devices() const
    {
        std::string text;
        for (const std::string& call : m_audio->m_calls)
            text += "audio: " + call + "\n";
        // Includes every user data folder the platform was asked for. This is why the result test
        // clears that list afterwards.
        text += std::string("display: ") + (m_platform->m_fullscreen ? "full screen" : "window");
        for (const std::string& subfolder : m_platform->m_userDataAsked)
            text += " user data " + subfolder;
        return text + "\n";
    }

    test::NotificationCounter m_notified;
    int m_commandRuns = 0;
};

TEST_F(ScriptFunctionRules, AllFortyOneAreDefinedInTheirOrder)
{
    // Defining them again, the interpreter tells a hook of each in the order of definition.
    Eval("def Kernel.singleton_method_added(name)\n($defined ||= []) << name.to_s\nend\n"
         "$defined = []");
    // DefineScriptFunctions is called again after the hook is installed so that the hook sees
    // every definition. The hook is removed afterwards so that later Evals do not record anything.
    script::DefineScriptFunctions();
    Eval("class << Kernel\nremove_method :singleton_method_added\nend");

    std::vector<std::string> expected;
    for (const Function& function : kFunctions)
        expected.push_back(function.name);
    ASSERT_EQ(expected.size(), 41u);
    std::string names;
    for (const std::string& name : expected)
        names += name + " ";
    EXPECT_EQ(Eval("$defined.map { |name| name + ' ' }.join")->ToString(), names);
}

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
        std::vector<std::string> more = CodeOf(function.arguments);
        more.push_back("'extra'");
        EXPECT_EQ(Raised(CallOf(function, more)), "ArgumentError") << function.name;
        if (function.arguments.empty())
            continue;
        // Dropping the last two from "more" gives the real arguments minus their last one. A
        // function with no arguments has no shorter call to try.
        const std::vector<std::string> fewer(more.begin(), more.end() - 2);
        EXPECT_EQ(Raised(CallOf(function, fewer)), "ArgumentError") << function.name;
    }
    EXPECT_EQ(Watched(), before);
}

TEST_F(ScriptFunctionRules, AnArgumentOfAnotherKindRaisesTypeErrorBeforeAnythingChanges)
{
    const std::string before = Watched();
    for (const Function& function : kFunctions)
    {
        // log is skipped because it ignores a value that is not a String rather than raising (see
        // the next test).
        if (std::string(function.name) == "log")
            continue;
        for (size_t i = 0; i < function.arguments.size(); ++i)
            for (const char* wrong : WrongFor(function.arguments[i].kind))
            {
                std::vector<std::string> arguments = CodeOf(function.arguments);
                // Only one argument is wrong at a time, so the TypeError comes from the argument
                // under test.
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
        if (function.result)
            continue;
        PutWindows();
        const std::string before = Watched();
        EXPECT_EQ(
            Inspect("(" + CallOf(function, CodeOf(function.arguments)) + ").equal?(NilClass)"),
            "true")
            << function.name;
        // Every function without a result must change something Watched shows. Otherwise the
        // earlier error tests could not show that a failed call changed nothing.
        EXPECT_NE(Watched(), before) << function.name << " changed nothing the test watches";
    }
    // window_hide on a window that does not exist still returns a true value.
    EXPECT_EQ(Inspect("window_hide('nothing') ? 'taken' : 'not taken'"), "\"taken\"");
}

TEST_F(ScriptFunctionRules, AFunctionWithAResultGivesItAndChangesNothing)
{
    const std::string before = Watched();
    for (const Function& function : kFunctions)
    {
        if (!function.result)
            continue;
        EXPECT_EQ(Inspect(CallOf(function, CodeOf(function.arguments)) + ".class"), function.result)
            << function.name;
    }
    // Asking the platform for the folder leaves no other effect, so the list is cleared before
    // comparing.
    m_platform->m_userDataAsked.clear(); // scores_get asks for its folder
    EXPECT_EQ(Watched(), before);
}

} // namespace
