/*
 * Tests the Ruby engine facade. It covers how values cross between C++ handles and the
 * interpreter, how Eval, Run, RunFile and Call report failures, and that handles keep values alive
 * through garbage collection. A failure is expected to log exactly the line kError and give nil,
 * and the next evaluation must still work. EngineRubyValues reads a handle from the script side by
 * putting it into a global and inspecting that global.
 */
#include "vesk/script/ruby/EngineRuby.h"

#include "tests/support/ruby/RubyTest.h"
#include "vesk/script/Engine.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The one line each failure logs. It is compared exactly, so it carries no detail of the error.
const std::string kError = "EngineRuby: Error...";

class EngineRubyValues : public test::RubyTest
{
protected:
    // The inspected value as the scripts see it.
    std::string Seen(const core::ptr<script::IValue>& value)
    {
        // Going through a global gives the value as Ruby code sees it, not as the C++ accessors
        // report it.
        Ruby().SetGlobal("$seen", value);
        return Inspect("$seen");
    }
};

TEST_F(EngineRubyValues, TextsBecomeStringsUpToTheirFirstZeroByteAndEmptyTextIsNil)
{
    // Empty text becomes nil, not an empty string. Text is cut at its first zero byte when the
    // value is created, so "a\0b" becomes "a" both in Ruby and through ToString.
    EXPECT_EQ(Seen(Ruby().CreateValue(std::string())), "nil");
    EXPECT_EQ(Seen(Ruby().CreateValue(std::string("a\0b", 3))), "\"a\"");
    EXPECT_EQ(Ruby().CreateValue(std::string("a\0b", 3))->ToString(), "a");
}

TEST_F(EngineRubyValues, StringsComeBackWithAllTheirBytes)
{
    // Strings made by Ruby keep an embedded zero byte when read back, unlike texts created from
    // C++.
    EXPECT_EQ(Eval("\"a\\0b\"")->ToString(), std::string("a\0b", 3));
    EXPECT_EQ(Eval("'text'")->ToString(), "text");
}

TEST_F(EngineRubyValues, NumbersCrossBothWays)
{
    EXPECT_EQ(Ruby().CreateValue(-3)->ToInt(), -3);
    EXPECT_EQ(Seen(Ruby().CreateValue(-3)), "-3");
    EXPECT_EQ(Seen(Ruby().CreateValue(0.5f)), "0.5");
    EXPECT_EQ(Eval("2.5")->ToFloat(), 2.5f);
    EXPECT_EQ(Eval("3")->ToFloat(), 3.0f);
    // ToString of an integer gives an empty text rather than "-3".
    EXPECT_EQ(Ruby().CreateValue(-3)->ToString(), "");
}

TEST_F(EngineRubyValues, ToFloatOfAValueThatIsNoNumberIsZeroAndRaisesNothing)
{
    EXPECT_EQ(Ruby().CreateValue(std::string("text"))->ToFloat(), 0.0f);
    EXPECT_EQ(Eval("nil")->ToFloat(), 0.0f);
    // $! stays nil and nothing is logged, so the failed conversion leaves no pending error.
    EXPECT_EQ(Inspect("$!"), "nil");
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

// ToBool differs from Ruby's own truth: nil counts as true, and 0 counts as false.
TEST_F(EngineRubyValues, OnlyFalseAndZeroAreFalse)
{
    const struct
    {
        const char* code;
        bool truth;
    } cases[] = {{"nil", true}, {"false", false}, {"0", false},  {"1", true},
                 {"0.0", true}, {"''", true},     {"true", true}};
    for (const auto& c : cases)
        EXPECT_EQ(Eval(c.code)->ToBool(), c.truth) << c.code;
}

TEST_F(EngineRubyValues, AGlobalIsNamedWithOrWithoutItsDollar)
{
    // SetGlobal and GetGlobal add the leading '$' when it is missing, so both spellings name one
    // global.
    Ruby().SetGlobal("value", Ruby().CreateValue(7));
    EXPECT_EQ(Ruby().GetGlobal("$value")->ToInt(), 7);
    Ruby().SetGlobal("$value", Ruby().CreateValue(8));
    EXPECT_EQ(Ruby().GetGlobal("value")->ToInt(), 8);
    EXPECT_EQ(Inspect("$value"), "8");
    EXPECT_EQ(Inspect("$never_set.nil?"), "true");
    // A global never set reads as nil, which ToBool maps to true.
    EXPECT_EQ(Ruby().GetGlobal("$never_set_either")->ToBool(), true); // nil
}

TEST_F(EngineRubyValues, TextWithHighBytesEqualsTheSameBytesWrittenInHandlerCode)
{
    // The high bytes must compare equal to the same bytes written as a literal in Ruby code.
    const std::string text = "caf\xC3\xA9 \xE9";
    Ruby().SetGlobal("$value", Ruby().CreateValue(text));
    EXPECT_EQ(Inspect("$value == \"" + text + "\""), "true");

    Eval("def same_as_written(v)\n v == \"" + text + "\"\nend");
    // Equality also holds when the text arrives as a Call argument, while "cafe" without the high
    // bytes does not match.
    EXPECT_EQ(Ruby().Call("same_as_written", Ruby().CreateValue(text))->ToBool(), true);
    EXPECT_EQ(Ruby().Call("same_as_written", Ruby().CreateValue(std::string("cafe")))->ToBool(),
              false);
}

TEST_F(EngineRubyValues, AnEmptyHandleStandsForNil)
{
    Ruby().SetGlobal("$empty_handle", core::ptr<script::IValue>());
    EXPECT_EQ(Inspect("$empty_handle"), "nil");
}

TEST_F(EngineRubyValues, ValuesHeldOnlyByHandlesSurviveTheCollector)
{
    std::vector<core::ptr<script::IValue>> held;
    // 5000 strings and one float are held only by C++ handles, with no Ruby reference to them.
    for (int i = 0; i < 5000; ++i)
        held.push_back(Ruby().CreateValue("text " + std::to_string(i)));
    held.push_back(Ruby().CreateValue(0.25f));
    // The script makes heavy garbage, then collects and compacts, so objects that are not kept
    // alive would be freed or moved.
    Eval("GC.start\n"
         "churn = []\n"
         "100_000.times { |i| churn << 'x' * (i % 60) }\n"
         "churn = nil\n"
         "GC.start\n"
         "GC.compact\n"
         "20_000.times { 'y' * 40 }");
    // Asserted first, because a logged line would mean the churn script failed and the checks
    // below would prove nothing.
    ASSERT_THAT(m_log.Lines(), IsEmpty());
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(held[static_cast<size_t>(i)]->ToString(), "text " + std::to_string(i));
    EXPECT_EQ(held.back()->ToFloat(), 0.25f);
}

class EngineRubyEval : public test::RubyTest
{
};

TEST_F(EngineRubyEval, ASyntaxErrorLogsOneLineGivesNilAndTheEngineGoesOn)
{
    // The next evaluation works and logs nothing new.
    EXPECT_EQ(Eval("syntax error here(")->ToString(), "");
    EXPECT_THAT(m_log.Lines(), ElementsAre(kError));
    EXPECT_EQ(Eval("1 + 1")->ToInt(), 2);
    EXPECT_THAT(m_log.Lines(), ElementsAre(kError));
}

TEST_F(EngineRubyEval, AnErrorGivesNil)
{
    // Eval's nil result is stored back into a global to prove it is Ruby nil.
    Ruby().SetGlobal("$result", Eval("raise 'failed'"));
    EXPECT_EQ(Inspect("$result"), "nil");
    // $! is nil again after the failure, so the error does not leak into later code.
    EXPECT_EQ(Inspect("$!"), "nil");
}

TEST_F(EngineRubyEval, ExitsThrowsAndRunawayRecursionAreLoggedAndTheProcessGoesOn)
{
    // Exits, aborts, uncaught throws and stack overflow are caught like ordinary exceptions, so
    // none of them ends the test process.
    const char* codes[] = {
        "exit",
        "exit 3",
        "abort",
        "throw :away",
        "def deeper(n)\n deeper(n + 1)\nend\ndeeper(0)",
        "raise ArgumentError, 'wrong'",
        "Integer('not a number')",
    };
    for (const char* code : codes)
    {
        // Cleared per case, so each case must log exactly one line of its own.
        m_log.Clear();
        EXPECT_EQ(Eval(code)->ToString(), "") << code;
        EXPECT_THAT(m_log.Lines(), ElementsAre(kError)) << code;
    }
    EXPECT_EQ(Eval("40 + 2")->ToInt(), 42);
}

TEST_F(EngineRubyEval, RunIsTrueOnlyForCodeThatRanToItsEnd)
{
    EXPECT_TRUE(Ruby().Run("$ran = 'yes'"));
    // Empty code counts as having run to its end.
    EXPECT_TRUE(Ruby().Run(""));
    EXPECT_THAT(m_log.Lines(), IsEmpty());
    for (const char* code :
         {"syntax error here(", "$ran = 'half'\nraise 'failed'", "exit", "throw :away"})
    {
        m_log.Clear();
        EXPECT_FALSE(Ruby().Run(code)) << code;
        EXPECT_THAT(m_log.Lines(), ElementsAre(kError)) << code;
    }
    // Effects made before a raise remain: $ran keeps "half".
    EXPECT_EQ(Inspect("$ran"), "\"half\"");
}

// A script file of the data runs through the facade like code; a file that fails is told apart.
TEST_F(EngineRubyEval, RunFileTellsWhetherTheFileRanToItsEnd)
{
    m_folder.Write("good.rb", "def from_good_file\n  1\nend\n");
    // The method is defined before the syntax error, yet it must not exist afterwards, because a
    // file that fails to parse runs none of its code.
    m_folder.Write("bad.rb", "def from_bad_file\n  1\nend\nthis is not ruby(\n");
    EXPECT_TRUE(script::Engine::Get().RunFile("good.rb"));
    EXPECT_FALSE(script::Engine::Get().RunFile("bad.rb"));
    // A missing file also gives false.
    EXPECT_FALSE(script::Engine::Get().RunFile("none.rb"));
    // The true argument makes respond_to? include private methods, which top-level defs are.
    EXPECT_EQ(Inspect("respond_to?(:from_good_file, true)"), "true");
    EXPECT_EQ(Inspect("respond_to?(:from_bad_file, true)"), "false");
}

TEST_F(EngineRubyEval, EmptyCodeGivesNilWithoutALine)
{
    EXPECT_EQ(Eval("")->ToBool(), true);
    // Code that starts with a zero byte counts as empty, so the raise after that byte never runs.
    EXPECT_EQ(Eval(std::string("\0raise 'hidden'", 15))->ToBool(), true);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(EngineRubyEval, ThePreludeMethodsAreThere)
{
    EXPECT_EQ(Eval("1.class.to_s")->ToString(), "Integer");
    EXPECT_EQ(Eval("Float('2.5')")->ToFloat(), 2.5f);
    EXPECT_EQ(Eval("Time.now.to_i > 0")->ToBool(), true);
    EXPECT_EQ(Eval("[3, 1, 2].sort.first(2).sum")->ToInt(), 3);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(EngineRubyEval, StateLivesFromOneEvaluationToTheNext)
{
    // One interpreter serves all evaluations, so globals, constants and methods persist between
    // them.
    Eval("$kept = 'global'\nKEPT = 'constant'\ndef kept_method\n 'method'\nend");
    EXPECT_EQ(Eval("[$kept, KEPT, kept_method].join(' ')")->ToString(), "global constant method");
}

class EngineRubyCall : public test::RubyTest
{
};

TEST_F(EngineRubyCall, AnUnknownNameLogsOneLineAndGivesNil)
{
    Ruby().SetGlobal("$result", Ruby().Call("no_such_function", Ruby().CreateValue(1)));
    EXPECT_EQ(Inspect("$result"), "nil");
    EXPECT_THAT(m_log.Lines(), ElementsAre(kError));
}

TEST_F(EngineRubyCall, AMethodDefinedByOneEvaluationIsCalledLaterWithItsArgument)
{
    Eval("def twice(v)\n v * 2\nend");
    // Call passes its single value as the method's one argument.
    EXPECT_EQ(Ruby().Call("twice", Ruby().CreateValue(21))->ToInt(), 42);
    EXPECT_EQ(Ruby().Call("twice", Ruby().CreateValue(std::string("ab")))->ToString(), "abab");
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_F(EngineRubyCall, ErrorsInTheCalledFunctionAreLoggedAndGiveNil)
{
    Eval("def failing(v)\n raise 'failed'\nend\ndef no_argument\n 1\nend");
    // no_argument and gui_clear take no argument, but Call passes one, so both fail like a raise.
    for (const char* function : {"failing", "no_argument", "gui_clear"})
    {
        m_log.Clear();
        EXPECT_EQ(Ruby().Call(function, Ruby().CreateValue(0))->ToString(), "") << function;
        EXPECT_THAT(m_log.Lines(), ElementsAre(kError)) << function;
    }
}

TEST_F(EngineRubyCall, TheScriptFunctionsAreCalledByName)
{
    // Call also reaches the built-in script functions; log writes its argument as a log line.
    Ruby().Call("log", Ruby().CreateValue(std::string("through a call")));
    EXPECT_THAT(m_log.Lines(), ElementsAre("through a call"));
}

TEST_F(EngineRubyCall, SettingAGlobalTheInterpreterRefusesLogsTheLine)
{
    // The interpreter refuses an object without a write method for $stdout; the refusal is logged
    // and $stdout stays as it was.
    Ruby().SetGlobal("$stdout", Ruby().CreateValue(5));
    EXPECT_THAT(m_log.Lines(), ElementsAre(kError));
    EXPECT_EQ(Inspect("$stdout.respond_to?(:write)"), "true");
}

} // namespace
