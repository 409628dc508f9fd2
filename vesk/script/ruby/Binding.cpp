/*
 * Converts between interpreter values and C++ values for the bound script functions. The argument
 * readers check or narrow a VALUE. The NewValue overloads turn a body's C++ result into a VALUE.
 * Conversions that allocate run under rb_protect, with the C++ result's address passed as the
 * VALUE argument. A raise then leaves a state code instead of unwinding, and Guarded raises it
 * afterwards.
 */
#include "vesk/script/ruby/Binding.h"

#include <cstring>

namespace script
{

namespace
{

// Each runs under rb_protect with a pointer to the C++ result: the interpreter may raise while
// it allocates.
VALUE NewStringFrom(VALUE text)
{
    return rb_str_new_cstr(reinterpret_cast<const std::string*>(text)->c_str());
}

VALUE NewFloatFrom(VALUE number)
{
    return rb_float_new(*reinterpret_cast<const float*>(number));
}

VALUE NewArrayFrom(VALUE rows)
{
    const VALUE result = rb_ary_new();
    // Each row gets its own inner Array, pushed into the outer one once filled. For rows
    // {{"a","b"},{}}, the result is [["a","b"],[]].
    for (const std::vector<std::string>& row : *reinterpret_cast<const TextRows*>(rows))
    {
        const VALUE texts = rb_ary_new();
        for (const std::string& text : row)
            rb_ary_push(texts, rb_str_new_cstr(text.c_str()));
        rb_ary_push(result, texts);
    }
    return result;
}

template <class Result> VALUE Protected(VALUE (*make)(VALUE), const Result& result, int& state)
{
    // The result's address travels as the VALUE argument, and the callback casts it back, so
    // Result must match the type that callback reads.
    return rb_protect(make, reinterpret_cast<VALUE>(&result), &state);
}

} // namespace

void CheckText(VALUE value)
{
    Check_Type(value, T_STRING);
}

std::string Text(VALUE string)
{
    return std::string(RSTRING_PTR(string), static_cast<size_t>(RSTRING_LEN(string)));
}

float Number(VALUE value)
{
    return static_cast<float>(rb_num2dbl(value));
}

bool Flag(VALUE value)
{
    // Values are compared by identity, so nil, true and 0.0 all count as true. Only false and the
    // fixnum 0 are false.
    return value != Qfalse && value != INT2FIX(0);
}

namespace detail
{

void CaughtError::Take(const char* text)
{
    caught = true;
    // strncpy leaves no terminator when the text fills the buffer, so the next line forces one.
    // Longer messages are cut to 255 characters.
    std::strncpy(message, text, sizeof(message) - 1);
    message[sizeof(message) - 1] = '\0';
}

VALUE NewValue(const std::string& text, int& state)
{
    return Protected(NewStringFrom, text, state);
}

VALUE NewValue(const std::optional<std::string>& text, int& state)
{
    return text ? NewValue(*text, state) : rb_cNilClass;
}

VALUE NewValue(float number, int& state)
{
    return Protected(NewFloatFrom, number, state);
}

VALUE NewValue(uint32_t number, int& /*state*/)
{
    // Any 32-bit count is a small integer on a 64-bit interpreter: nothing is allocated.
    return UINT2NUM(number);
}

VALUE NewValue(bool truth, int& /*state*/)
{
    return truth ? Qtrue : Qfalse;
}

VALUE NewValue(const TextRows& rows, int& state)
{
    return Protected(NewArrayFrom, rows, state);
}

} // namespace detail

} // namespace script
