#pragma once

#include "vesk/script/IEngine.h"

namespace script
{

// The interpreter while none is installed: nothing runs, every value is an empty handle and
// globals are not kept.
class NullEngine final : public IEngine
{
public:
    core::ptr<IValue> CreateValue(const std::string& /*text*/) override { return {}; }
    core::ptr<IValue> CreateValue(int /*number*/) override { return {}; }
    core::ptr<IValue> CreateValue(float /*number*/) override { return {}; }
    void SetGlobal(const std::string& /*name*/, const core::ptr<IValue>& /*value*/) override {}
    core::ptr<IValue> GetGlobal(const std::string& /*name*/) override { return {}; }
    core::ptr<IValue> Eval(const std::string& /*code*/) override { return {}; }
    bool Run(const std::string& /*code*/) override { return false; }
    core::ptr<IValue> Call(const std::string& /*function*/,
                           const core::ptr<IValue>& /*argument*/) override
    {
        return {};
    }
};

} // namespace script
