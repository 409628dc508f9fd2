#pragma once

#include "vesk/script/IEngine.h"

namespace script
{

// The script interpreter on embedded Ruby. The first engine starts the interpreter and defines
// the global functions of the scripts; the interpreter then lives until the process ends (it
// cannot be restarted) and every later engine shares it. It may only be entered from the thread
// that started it. Start it after the platform has taken SIGINT, SIGTERM and SIGHUP: the
// interpreter then leaves those signals alone.
class EngineRuby final : public IEngine
{
public:
    EngineRuby();
    EngineRuby(const EngineRuby&) = delete;
    EngineRuby& operator=(const EngineRuby&) = delete;

    core::ptr<IValue> CreateValue(const std::string& text) override;
    core::ptr<IValue> CreateValue(int number) override;
    core::ptr<IValue> CreateValue(float number) override;
    // An empty handle or a value of another engine stands for nil.
    void SetGlobal(const std::string& name, const core::ptr<IValue>& value) override;
    core::ptr<IValue> GetGlobal(const std::string& name) override;
    // Runs the code, up to its first NUL byte, at the scripts' top level. An error or a
    // non-local exit (exit, throw) logs "EngineRuby: Error..." and gives nil.
    core::ptr<IValue> Eval(const std::string& code) override;
    // Runs the code as Eval does: an error logs the same line and gives false.
    bool Run(const std::string& code) override;
    // Calls a global function (one of ours, or one a script defined) like Eval runs code; an
    // empty handle or a value of another engine stands for nil.
    core::ptr<IValue> Call(const std::string& function, const core::ptr<IValue>& argument) override;
};

} // namespace script
