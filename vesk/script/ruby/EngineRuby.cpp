#include "vesk/script/ruby/EngineRuby.h"

#include "vesk/core/Log.h"
#include "vesk/script/ruby/RubyApi.h"
#include "vesk/script/ruby/ScriptFunctions.h"
#include "vesk/script/ruby/ValueRuby.h"

#include <optional>

namespace script
{

namespace
{

// Without processing options the interpreter lacks the methods its prelude defines in Ruby
// (Kernel#class, Float(), Time.now, ...); "--disable=all" keeps gems and RUBYOPT out. The
// compiled empty program is not run.
void StartInterpreter()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    ruby_init();
    static char program[] = "vesk";
    static char disable[] = "--disable=all";
    static char execute[] = "-e";
    static char empty[] = "";
    static char* arguments[] = {program, disable, execute, empty, nullptr};
    ruby_options(4, arguments);
    DefineScriptFunctions();
}

core::ptr<IValue> Wrap(VALUE value)
{
    return core::make_ptr<ValueRuby>(value);
}

VALUE Unwrap(const core::ptr<IValue>& value)
{
    const auto* ruby = dynamic_cast<const ValueRuby*>(value.Get());
    return ruby ? ruby->GetWord() : Qnil;
}

// What the protected bodies below work on: plain data, as a raise may unwind past it.
struct Access
{
    const char* name;
    VALUE value;
};

VALUE SetGlobalIn(VALUE data)
{
    const auto* access = reinterpret_cast<const Access*>(data);
    return rb_gv_set(access->name, access->value);
}

VALUE GetGlobalIn(VALUE data)
{
    return rb_gv_get(reinterpret_cast<const Access*>(data)->name);
}

// A function-style call finds private methods: every global function, ours or a script's. The
// receiver is the global $Kernel, nil unless a script sets it.
VALUE CallIn(VALUE data)
{
    const auto* access = reinterpret_cast<const Access*>(data);
    return rb_funcallv(rb_gv_get("Kernel"), rb_intern(access->name), 1, &access->value);
}

// The end of a protected run: nil and the log line when it failed.
VALUE Settle(VALUE result, int state)
{
    if (state == 0)
        return result;
    rb_set_errinfo(Qnil);
    core::Log::Get().Printf("EngineRuby: Error...");
    return Qnil;
}

VALUE Protected(VALUE (*body)(VALUE), const Access& access)
{
    int state = 0;
    const VALUE result = rb_protect(body, reinterpret_cast<VALUE>(&access), &state);
    return Settle(result, state);
}

// The code's value; none when it failed.
std::optional<VALUE> EvalProtected(const std::string& code)
{
    int state = 0;
    const VALUE result = rb_eval_string_protect(code.c_str(), &state);
    Settle(result, state);
    return state == 0 ? std::optional<VALUE>(result) : std::nullopt;
}

} // namespace

EngineRuby::EngineRuby()
{
    StartInterpreter();
}

core::ptr<IValue> EngineRuby::CreateValue(const std::string& text)
{
    return core::make_ptr<ValueRuby>(text);
}

core::ptr<IValue> EngineRuby::CreateValue(int number)
{
    return core::make_ptr<ValueRuby>(number);
}

core::ptr<IValue> EngineRuby::CreateValue(float number)
{
    return core::make_ptr<ValueRuby>(number);
}

void EngineRuby::SetGlobal(const std::string& name, const core::ptr<IValue>& value)
{
    Protected(SetGlobalIn, Access{name.c_str(), Unwrap(value)});
}

core::ptr<IValue> EngineRuby::GetGlobal(const std::string& name)
{
    return Wrap(Protected(GetGlobalIn, Access{name.c_str(), Qnil}));
}

core::ptr<IValue> EngineRuby::Eval(const std::string& code)
{
    if (code.empty())
        return Wrap(Qnil);
    return Wrap(EvalProtected(code).value_or(Qnil));
}

bool EngineRuby::Run(const std::string& code)
{
    return EvalProtected(code).has_value();
}

core::ptr<IValue> EngineRuby::Call(const std::string& function, const core::ptr<IValue>& argument)
{
    return Wrap(Protected(CallIn, Access{function.c_str(), Unwrap(argument)}));
}

} // namespace script
