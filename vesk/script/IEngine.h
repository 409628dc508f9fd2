#pragma once

#include "vesk/core/ptr.h"
#include "vesk/script/IValue.h"

#include <string>

namespace script
{

// The script interpreter as the engine sees it: values, globals, code and functions. Errors in a
// script never reach the caller; the result is then the interpreter's nil.
class IEngine
{
public:
    virtual ~IEngine() = default;
    virtual core::ptr<IValue> CreateValue(const std::string& text) = 0;
    virtual core::ptr<IValue> CreateValue(int number) = 0;
    virtual core::ptr<IValue> CreateValue(float number) = 0;
    // The name with or without its leading "$".
    virtual void SetGlobal(const std::string& name, const core::ptr<IValue>& value) = 0;
    virtual core::ptr<IValue> GetGlobal(const std::string& name) = 0;
    virtual core::ptr<IValue> Eval(const std::string& code) = 0;
    // Runs the code as Eval does; true when it ran to its end, without an error.
    virtual bool Run(const std::string& code) = 0;
    // Calls a global script function with exactly one argument.
    virtual core::ptr<IValue> Call(const std::string& function,
                                   const core::ptr<IValue>& argument) = 0;
};

} // namespace script
