#pragma once

#include "vesk/script/ruby/RubyApi.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace script
{

// One global function of the scripts: its name, its native function and its argument count. The
// interpreter rejects a call with another count before the function runs.
struct Binding
{
    const char* name;
    VALUE (*function)(ANYARGS);
    int arity;
};

// The rules of every bound function. A raise in the interpreter unwinds by longjmp, past C++
// destructors. So a function first checks all its arguments (CheckText may raise: nothing of
// ours is alive yet), then does its work inside Guarded, which never lets a raise or a C++
// exception cross a live C++ object:
//
//     VALUE WindowShow(VALUE /*self*/, VALUE path)
//     {
//         CheckText(path);
//         return Guarded([&] { ShowWindowAt(Text(path)); });
//     }

// Raises TypeError unless the value is a String.
void CheckText(VALUE value);

// A checked String argument's bytes, NUL bytes kept.
std::string Text(VALUE string);

// A number argument (an Integer, a Float, or what the interpreter converts to a Float) narrowed to
// float; raises TypeError for anything else. Call it before any C++ object exists, as CheckText.
float Number(VALUE value);

// A flag argument: false only for false and the integer 0; nil and every other value are true.
bool Flag(VALUE value);

// A table of texts, given to the script as an Array of Arrays of Strings.
using TextRows = std::vector<std::vector<std::string>>;

namespace detail
{

// Where a caught C++ exception's text waits for the raise: a plain array, safe to unwind past.
struct CaughtError
{
    bool caught = false;
    char message[256];

    void Take(const char* text);
};

// The script's form of a body's result, made under protection: a failure to make it leaves its
// state in state, to be raised once the C++ result is gone.
// A text: a new String of the text up to its first NUL byte.
VALUE NewValue(const std::string& text, int& state);
// No text: nil's class, as the result of a function without one; else as a text.
VALUE NewValue(const std::optional<std::string>& text, int& state);
// A new Float.
VALUE NewValue(float number, int& state);
// An Integer.
VALUE NewValue(uint32_t number, int& state);
// true or false.
VALUE NewValue(bool truth, int& state);
// A new Array holding one new Array of Strings per row.
VALUE NewValue(const TextRows& rows, int& state);

} // namespace detail

// Runs the body, which returns nothing or one of the results of NewValue. Gives nil's class (the
// result of a function without one) or the script's form of the result. A C++ exception from the
// body is raised as a RuntimeError with its message once no C++ object is left.
template <class Body> VALUE Guarded(Body&& body)
{
    detail::CaughtError error;
    VALUE result = rb_cNilClass;
    int state = 0;
    try
    {
        if constexpr (std::is_void_v<decltype(body())>)
            body();
        else
            result = detail::NewValue(body(), state);
    }
    catch (const std::exception& exception)
    {
        error.Take(exception.what());
    }
    catch (...)
    {
        error.Take("unknown C++ exception");
    }
    if (error.caught)
        rb_raise(rb_eRuntimeError, "%s", error.message);
    if (state != 0)
        rb_jump_tag(state);
    return result;
}

} // namespace script
