#pragma once

#include "vesk/script/IValue.h"

#include <cstdint>
#include <string>

namespace script
{

// One interpreter value on the engine's side. The value is registered with the interpreter's
// collector for as long as the object lives: the collector does not look into the C++ heap, so a
// String held only here would otherwise be freed or moved under it.
class ValueRuby final : public IValue
{
public:
    // The interpreter's one-word value (its VALUE); the type is spelt here without its header.
    using Word = uintptr_t;

    explicit ValueRuby(Word value);
    // "" gives nil; any other text a String of the text up to its first NUL byte.
    explicit ValueRuby(const std::string& text);
    explicit ValueRuby(int number);
    explicit ValueRuby(float number);
    ~ValueRuby() override;
    ValueRuby(const ValueRuby&) = delete;
    ValueRuby& operator=(const ValueRuby&) = delete;

    Word GetWord() const { return m_value; }

    // A String's bytes, NUL bytes kept; "" for every other value.
    std::string ToString() const override;
    // The number of an integer; a number without meaning for any other value.
    int ToInt() const override;
    // An integer or Float narrowed to float; 0 for a value that is no number.
    float ToFloat() const override;
    // False only for false and the integer 0: nil, 0.0 and "" are true.
    bool ToBool() const override;

private:
    Word m_value;
};

} // namespace script
