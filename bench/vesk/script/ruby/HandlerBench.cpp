// Firing a window's script handler on the real interpreter, as a click or a changed value does:
// inline code that reads "$value", and a script function that receives the value.

#include "vesk/gui/Window.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"

#include <benchmark/benchmark.h>

namespace
{

// The process's one interpreter in the facade, with the function of the function handler.
void PrepareInterpreter()
{
    static script::EngineRuby ruby;
    script::Engine::Get().SetImplementation(&ruby);
    ruby.Eval("def on_change_value(v)\n $last = v\nend");
}

using Setter = void (gui::Window::*)(const std::string& name, const std::string& text);

// One "on_change" with an integer value, the handler given by the setter and its text.
void FireOnChange(benchmark::State& state, Setter set, const char* handler)
{
    PrepareInterpreter();
    gui::Window window("slider", math::Rect(0, 0, 100, 20));
    (window.*set)("on_change", handler);
    int32_t value = 0;
    for (auto _ : state)
        window.FireHandler("on_change", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(FireOnChange, InlineCode, &gui::Window::SetHandlerCode, "$last = $value");
BENCHMARK_CAPTURE(FireOnChange, Function, &gui::Window::SetHandlerFunction, "on_change_value");

} // namespace
