/*
 * Checks the core functions bound into Ruby: log, call_functor, context_get and context_set,
 * config_get and config_set, localize and clock_now. Each test runs Ruby through the base's Eval,
 * Inspect and Raised and checks the captured log, the context and config singletons, or config.cfg
 * in the temporary folder. Commands registered from C++ show how call_functor chains names and how
 * C++ exceptions cross into Ruby.
 */
#include "tests/support/FakeClock.h"
#include "tests/support/ruby/RubyTest.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/script/Engine.h"
#include "vesk/settings/Config.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class CoreFunctions : public test::RubyTest
{
};

TEST_F(CoreFunctions, LogWritesAStringAsOneEntry)
{
    // log(5) writes nothing, and a text with a line break stays one entry.
    Eval("log(5)\nlog('a')\nlog(\"b\\nc\")");
    EXPECT_THAT(m_log.Lines(), ElementsAre("a", "b\nc"));
}

TEST_F(CoreFunctions, CallFunctorOfAnUnknownNameLogsIt)
{
    Eval("call_functor('x')");
    EXPECT_THAT(m_log.Lines(), ElementsAre("Error: no functor 'x'"));
}

TEST_F(CoreFunctions, CallFunctorRunsAChainInOrder)
{
    std::vector<std::string> runs;
    RegisterCommand("a", [&] { runs.push_back("a"); });
    RegisterCommand("b", [&] { runs.push_back("b"); });
    // 'a;b' runs a then b, and the second call runs b again: a, b, b.
    Eval("call_functor('a;b')\ncall_functor('b')");
    EXPECT_THAT(runs, ElementsAre("a", "b", "b"));
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(CoreFunctions, ACommandThatThrowsEndsInOneLineAndTheScriptStops)
{
    RegisterCommand("throws", [] { throw std::runtime_error("command failed"); });
    RegisterCommand("throws_other", [] { throw 5; });
    // Both a standard exception and a thrown int end in one log line, and the rest of the script
    // does not run, so $after stays nil.
    for (const char* command : {"throws", "throws_other"})
    {
        m_log.Clear();
        Eval("$after = nil\ncall_functor('" + std::string(command) + "')\n$after = 1");
        EXPECT_THAT(m_log.Lines(), ElementsAre("EngineRuby: Error...")) << command;
        EXPECT_EQ(Inspect("$after"), "nil") << command;
    }
    // The exception reaches Ruby as a RuntimeError carrying the C++ message, which a rescue can
    // read.
    EXPECT_EQ(Raised("call_functor('throws')"), "RuntimeError");
    EXPECT_EQ(Eval("begin\ncall_functor('throws')\nrescue => e\ne.message\nend")->ToString(),
              "command failed");
}

TEST_F(CoreFunctions, AnEvaluationInsideACommandIsProtectedByItself)
{
    RegisterCommand("nested", [] { script::Engine::Get().Eval("raise 'inner'"); });
    // The inner raise is caught and logged within its own evaluation, so the outer script goes on
    // and sets $outer_went_on.
    Eval("call_functor('nested')\n$outer_went_on = true");
    EXPECT_THAT(m_log.Lines(), ElementsAre("EngineRuby: Error..."));
    EXPECT_EQ(Inspect("$outer_went_on"), "true");
}

TEST_F(CoreFunctions, ContextSetNotifiesEvenWhenTheValueIsUnchanged)
{
    test::NotificationCounter counter;
    core::Context::Get().AddObserver("vodad_level", &counter);
    Eval("context_set('vodad_level', '3')");
    // The same value again still notifies, giving two notifications.
    Eval("context_set('vodad_level', '3')");
    EXPECT_EQ(counter.Count(), 2);
    EXPECT_EQ(Eval("context_get('vodad_level')")->ToString(), "3");
    EXPECT_EQ(core::Context::Get().Get("vodad_level").GetType(), core::Value::STRING);
    core::Context::Get().RemoveObserver("vodad_level", &counter);
}

TEST_F(CoreFunctions, UnsetKeysReadAsEmptyText)
{
    // Inspect shows the empty string with its quotes.
    EXPECT_EQ(Inspect("context_get('nobody_set_this')"), "\"\"");
    EXPECT_EQ(Inspect("config_get('nobody_set_this')"), "\"\"");
}

TEST_F(CoreFunctions, ConfigSetRewritesTheFileWithAText)
{
    // The file uses CRLF endings; after config_set, lod's line is rewritten with CRLF and the
    // other entry is kept.
    m_folder.Write("config.cfg", "fullscreen = 0\r\nlod = 10\r\n");
    Eval("config_set('lod', '1')");
    EXPECT_THAT(m_folder.Read("config.cfg"), HasSubstr("lod = 1\r\n"));
    EXPECT_THAT(m_folder.Read("config.cfg"), HasSubstr("fullscreen = 0\r\n"));
    EXPECT_EQ(settings::Config::Get().Get("lod").GetType(), core::Value::STRING);
    EXPECT_EQ(Eval("config_get('lod')")->ToString(), "1");
}

TEST_F(CoreFunctions, AKeyWithALineBreakChangesNoOtherEntry)
{
    m_folder.Write("config.cfg", "fullscreen = 0\r\nlod = 10\r\n");
    // Neither call alters fullscreen or lod, in memory or in the file.
    Eval("config_set(\"x\\nfullscreen\", '1')\nconfig_set(\"lod\\n\", '2')");
    EXPECT_EQ(settings::Config::Get().Get("fullscreen").AsString(), "0");
    EXPECT_EQ(settings::Config::Get().Get("lod").AsString(), "10");
    const std::vector<std::string> lines = core::Split(m_folder.Read("config.cfg"), "\r\n");
    EXPECT_THAT(lines, Contains("fullscreen = 0"));
    EXPECT_THAT(lines, Contains("lod = 10"));
    EXPECT_THAT(lines, Not(Contains("fullscreen = 1")));
}

TEST_F(CoreFunctions, LocalizeKeepsAnUntranslatedTextWithItsSpaces)
{
    // A text with no translation comes back as given, leading and trailing spaces included.
    EXPECT_EQ(Eval("localize('  no translation  ')")->ToString(), "  no translation  ");
}

// Exact past the range of a float's whole numbers and of a signed 32-bit count.
TEST_F(CoreFunctions, ClockNowGivesTheFrameClocksMillisecondsAsAnInteger)
{
    // 100000 fits both ranges; 3000000001 is above the largest signed 32-bit value and 4294967295
    // is the largest unsigned one, both far past 2^24, the end of a float's exact whole numbers.
    for (const uint32_t time : {100000u, 3000000001u, 4294967295u})
    {
        test::FakeClock clock(time);
        // The clock takes the fake time at Update, so clock_now must match Now() exactly.
        core::Clock::Get().Update();
        EXPECT_EQ(Inspect("clock_now"), core::IntToString(core::Clock::Get().Now())) << time;
        EXPECT_EQ(Inspect("clock_now.class"), "Integer");
    }
}

} // namespace
