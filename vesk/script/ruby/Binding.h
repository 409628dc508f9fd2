#pragma once

#include "vesk/script/ruby/RubyApi.h"

#include <cstddef>
#include <exception>
#include <string>
#include <type_traits>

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

namespace detail
{

// Where a caught C++ exception's text waits for the raise: a plain array, safe to unwind past.
struct CaughtError
{
    bool caught = false;
    char message[256];

    void Take(const char* text);
};

// A new String of the text up to its first NUL byte; a failure to make it leaves its state in
// state, to be raised once the text is gone.
VALUE NewString(const std::string& text, int& state);

} // namespace detail

// Runs the body, which returns nothing or a text. Gives nil's class (the result of a function
// without one) or a new String of the text. A C++ exception from the body is raised as a
// RuntimeError with its message once no C++ object is left.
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
            result = detail::NewString(body(), state);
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
