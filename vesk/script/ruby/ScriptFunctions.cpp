#include "vesk/script/ruby/ScriptFunctions.h"

#include "vesk/script/ruby/Binding.h"
#include "vesk/script/ruby/CoreFunctions.h"
#include "vesk/script/ruby/ScreenFunctions.h"

namespace script
{

namespace
{

using namespace functions;

// Every function with the argument count its scripts call it with, in the order of definition.
const Binding kScriptFunctions[] = {
    {"log", RUBY_METHOD_FUNC(Log), 1},
    {"gui_load", RUBY_METHOD_FUNC(GuiLoad), 1},
    {"gui_load_nc", RUBY_METHOD_FUNC(GuiLoadNc), 1},
    {"gui_clear", RUBY_METHOD_FUNC(GuiClear), 0},
    {"gui_push", RUBY_METHOD_FUNC(GuiPush), 0},
    {"gui_pop", RUBY_METHOD_FUNC(GuiPop), 0},
    {"window_enable", RUBY_METHOD_FUNC(WindowEnable), 1},
    {"window_disable", RUBY_METHOD_FUNC(WindowDisable), 1},
    {"window_show", RUBY_METHOD_FUNC(WindowShow), 1},
    {"window_hide", RUBY_METHOD_FUNC(WindowHide), 1},
    {"window_set_handler_code", RUBY_METHOD_FUNC(WindowSetHandlerCode), 3},
    {"call_functor", RUBY_METHOD_FUNC(CallFunctor), 1},
    // The functions of players, level sets, audio and display come here.
    {"context_get", RUBY_METHOD_FUNC(ContextGet), 1},
    {"context_set", RUBY_METHOD_FUNC(ContextSet), 2},
    {"config_get", RUBY_METHOD_FUNC(ConfigGet), 1},
    {"config_set", RUBY_METHOD_FUNC(ConfigSet), 2},
    // scores_get comes here.
    {"localize", RUBY_METHOD_FUNC(Localize), 1},
};

} // namespace

void DefineScriptFunctions()
{
    for (const Binding& binding : kScriptFunctions)
        (rb_define_global_function)(binding.name, binding.function, binding.arity); // no macro
}

} // namespace script
