/*
 * Tests that rows added with AddScriptFunctions are callable at once and take their places in the
 * table of script functions. DefinedNames hooks Kernel.singleton_method_added, reruns
 * DefineScriptFunctions and removes the hook. This gives every defined name in definition order,
 * each followed by a space.
 */
#include "tests/support/ruby/RubyTest.h"
#include "vesk/script/ruby/ScriptFunctions.h"

#include <gmock/gmock.h>

#include <string>

namespace
{

using ::testing::EndsWith;
using ::testing::HasSubstr;

// A Ruby C method of arity 0, while Second below has arity 1 and returns its argument.
VALUE First(VALUE /*self*/)
{
    return rb_str_new_cstr("first");
}

VALUE Second(VALUE /*self*/, VALUE argument)
{
    return argument;
}

class ScriptTable : public test::RubyTest
{
protected:
    // The names of the table as the interpreter defines them, in order.
    std::string DefinedNames()
    {
        Eval("def Kernel.singleton_method_added(name)\n($defined ||= []) << name.to_s\nend\n"
             "$defined = []");
        script::DefineScriptFunctions();
        Eval("class << Kernel\nremove_method :singleton_method_added\nend");
        return Eval("$defined.map { |name| name + ' ' }.join")->ToString();
    }
};

// The program adds its rows once the interpreter runs (as here) or before it starts.
TEST_F(ScriptTable, TheProgramsRowsTakeTheirPlacesOnceAndAreCallableAtOnce)
{
    // Rows are placed after the named row, call_functor, and keep their given order.
    script::AddScriptFunctions("call_functor", {{"probe_first", RUBY_METHOD_FUNC(First), 0},
                                                {"probe_second", RUBY_METHOD_FUNC(Second), 1}});
    // An anchor that names no row appends its rows at the end of the table, after clock_now.
    script::AddScriptFunctions("no such row", {{"probe_last", RUBY_METHOD_FUNC(First), 0}});
    // A name already in the table is not added again, and the earlier probe_first stays, as the
    // "first" result below shows.
    script::AddScriptFunctions("log", {{"probe_first", RUBY_METHOD_FUNC(Second), 1}});

    EXPECT_EQ(Inspect("[probe_first, probe_second(2), probe_last]"), "[\"first\", 2, \"first\"]");
    const std::string names = DefinedNames();
    EXPECT_THAT(names, HasSubstr(" call_functor probe_first probe_second snd_set_volume "));
    EXPECT_THAT(names, EndsWith(" clock_now probe_last "));
    // Equal first and last positions mean probe_first was defined exactly once.
    EXPECT_EQ(names.find("probe_first"), names.rfind("probe_first")) << names;
}

} // namespace
