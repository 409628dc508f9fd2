#include "vesk/script/ruby/Binding.h"

#include <cstring>

namespace script
{

namespace
{

VALUE NewStringFrom(VALUE text)
{
    return rb_str_new_cstr(reinterpret_cast<const std::string*>(text)->c_str());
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

namespace detail
{

void CaughtError::Take(const char* text)
{
    caught = true;
    std::strncpy(message, text, sizeof(message) - 1);
    message[sizeof(message) - 1] = '\0';
}

VALUE NewString(const std::string& text, int& state)
{
    return rb_protect(NewStringFrom, reinterpret_cast<VALUE>(&text), &state);
}

} // namespace detail

} // namespace script
