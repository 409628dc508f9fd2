/*
 * Checks script::Engine, a singleton that forwards every operation to an installed implementation.
 * Without one, each call returns an empty or false result. An implementation is either borrowed
 * through a raw pointer or owned through a unique_ptr. The recording engine logs each forwarded
 * call as text, so the tests compare the exact order and arguments, including values created on
 * the way.
 */
#include "vesk/script/Engine.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ScriptEngine : public ::testing::Test
{
protected:
};

TEST_F(ScriptEngine, WithoutAnImplementationRunsNothingAndGivesEmptyHandles)
{
    script::Engine& engine = script::Engine::Get();
    EXPECT_FALSE(engine.HasImplementation());
    // Results and handles are tested by conversion to bool; each must be false here.
    EXPECT_FALSE(engine.Eval("x = 1"));
    EXPECT_FALSE(engine.Run("x = 1"));
    EXPECT_FALSE(engine.Call("f", engine.CreateValue(1)));
    EXPECT_FALSE(engine.CreateValue(std::string("a")));
    EXPECT_FALSE(engine.CreateValue(1.5f));
    EXPECT_FALSE(engine.GetGlobal("$value"));
    // There is no result to check; the call only has to return.
    engine.SetGlobal("$value", 3);
}

TEST_F(ScriptEngine, ForwardsEveryOperationToTheInstalledImplementation)
{
    test::RecordingScriptEngine recorder(test::RecordingScriptEngine::Install::No);
    script::Engine& engine = script::Engine::Get();
    engine.SetImplementation(&recorder);
    EXPECT_EQ(&engine.GetImplementation(), &recorder);

    const auto value = engine.CreateValue(4);
    engine.SetGlobal("$value", value);
    // The engine adds the leading $ when it is missing, so "value" reads the global set as
    // "$value", and the log shows GetGlobal $value.
    EXPECT_EQ(engine.GetGlobal("value")->ToInt(), 4);
    // A float or text given directly is first turned into a value, which is why each SetGlobal is
    // preceded by a CreateValue in the log.
    engine.SetGlobal("a", 1.5f);
    engine.SetGlobal("b", std::string("text"));
    engine.Eval("code");
    engine.Call("f", value);
    EXPECT_THAT(recorder.Log(), ElementsAre("CreateValue int 4", "SetGlobal $value int 4",
                                            "GetGlobal $value", "CreateValue float 1.5",
                                            "SetGlobal $a float 1.5", "CreateValue text text",
                                            "SetGlobal $b text text", "Eval code", "Call f int 4"));

    // Borrowed: uninstalling leaves the implementation alone.
    engine.SetImplementation(static_cast<script::IEngine*>(nullptr));
    // After uninstalling, the call fails and nothing more reaches the recorder, whose log stays at
    // its nine entries.
    EXPECT_FALSE(engine.Eval("code"));
    EXPECT_EQ(recorder.Log().size(), 9u);
}

TEST_F(ScriptEngine, OwnsAnImplementationHandedOverAsUniquePointer)
{
    auto owned =
        std::make_unique<test::RecordingScriptEngine>(test::RecordingScriptEngine::Install::No);
    test::RecordingScriptEngine* raw = owned.get();
    script::Engine::Get().SetImplementation(std::move(owned));
    EXPECT_EQ(&script::Engine::Get().GetImplementation(), raw);
    script::Engine::Get().Eval("x");
    EXPECT_THAT(raw->Log(), ElementsAre("Eval x"));
}

TEST_F(ScriptEngine, RunsAScriptFileOfTheDataAndWarnsOnceWhenItIsMissing)
{
    const test::TempDir folder(test::TempDir::Enter::AsWorkingDirectory);
    // The explicit length keeps the zero byte and the text after it in the file, which a C string
    // would cut off.
    folder.Write("data/scripts/helpers.rb", std::string("def helper\n  1\nend\n\0ignored", 25));
    test::RecordingScriptEngine recorder(test::RecordingScriptEngine::Install::No);
    script::Engine::Get().SetImplementation(&recorder);
    const test::LogCapture log;

    EXPECT_TRUE(script::Engine::Get().RunFile("data/scripts/helpers.rb"));
    // The missing file runs nothing and returns false, with one warning in the log.
    EXPECT_FALSE(script::Engine::Get().RunFile("data/scripts/none.rb"));
    // Up to the first zero byte, as the engine's text files are read; nothing for the missing one.
    EXPECT_THAT(recorder.Log(), ElementsAre("Eval def helper\n  1\nend\n"));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("Warning: the script file data/scripts/none.rb")));
    io::Loader::Destroy();
}

} // namespace
