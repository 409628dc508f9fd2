#pragma once

#include <string>

namespace script
{

// A value crossing between the engine and the script interpreter, held through core::ptr.
class IValue
{
public:
    virtual ~IValue() = default;
    virtual std::string ToString() const = 0;
    virtual int ToInt() const = 0;
    virtual float ToFloat() const = 0;
    virtual bool ToBool() const = 0;
};

} // namespace script
