#include "vesk/script/ruby/ValueRuby.h"

#include "vesk/script/ruby/RubyApi.h"

#include <type_traits>

namespace script
{

static_assert(std::is_same_v<VALUE, ValueRuby::Word>, "an interpreter value is one machine word");

namespace
{

VALUE NewString(const std::string& text)
{
    return text.empty() ? Qnil : rb_str_new_cstr(text.c_str());
}

struct FloatConversion
{
    VALUE value;
    double result;
};

// Runs under rb_protect: the conversion raises TypeError for a value that is no number.
VALUE ConvertToDouble(VALUE data)
{
    auto* conversion = reinterpret_cast<FloatConversion*>(data);
    conversion->result = rb_num2dbl(conversion->value);
    return Qnil;
}

} // namespace

ValueRuby::ValueRuby(Word value) : m_value(value)
{
    rb_gc_register_address(&m_value);
    RB_GC_GUARD(value); // stays on the stack until registered: registering may collect
}

ValueRuby::ValueRuby(const std::string& text) : ValueRuby(NewString(text)) {}

ValueRuby::ValueRuby(int number) : ValueRuby(INT2FIX(number)) {}

ValueRuby::ValueRuby(float number) : ValueRuby(rb_float_new(static_cast<double>(number))) {}

ValueRuby::~ValueRuby()
{
    rb_gc_unregister_address(&m_value);
}

std::string ValueRuby::ToString() const
{
    if (!RB_TYPE_P(m_value, T_STRING))
        return {};
    return std::string(RSTRING_PTR(m_value), static_cast<size_t>(RSTRING_LEN(m_value)));
}

int ValueRuby::ToInt() const
{
    // The immediate integer's word is 2n + 1; FIX2LONG may not be given anything else.
    return static_cast<int>(static_cast<long>(m_value) >> 1);
}

float ValueRuby::ToFloat() const
{
    FloatConversion conversion{m_value, 0.0};
    int state = 0;
    rb_protect(ConvertToDouble, reinterpret_cast<VALUE>(&conversion), &state);
    if (state != 0)
    {
        rb_set_errinfo(Qnil);
        return 0.0f;
    }
    return static_cast<float>(conversion.result);
}

bool ValueRuby::ToBool() const
{
    return m_value != Qfalse && m_value != INT2FIX(0);
}

} // namespace script
