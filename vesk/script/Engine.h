#pragma once

#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"
#include "vesk/script/IEngine.h"
#include "vesk/script/NullEngine.h"

namespace script
{

// The one way to the installed script interpreter; the null engine stands in while none is
// installed, so nothing runs. An interpreter installed by pointer is borrowed (the caller keeps it
// alive); one installed by std::unique_ptr dies with the facade.
class Engine : public IEngine,
               public core::Singleton<Engine>,
               public core::Facade<IEngine, NullEngine>
{
public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    core::ptr<IValue> CreateValue(const std::string& text) override;
    core::ptr<IValue> CreateValue(int number) override;
    core::ptr<IValue> CreateValue(float number) override;
    void SetGlobal(const std::string& name, const core::ptr<IValue>& value) override;
    core::ptr<IValue> GetGlobal(const std::string& name) override;
    core::ptr<IValue> Eval(const std::string& code) override;
    bool Run(const std::string& code) override;
    core::ptr<IValue> Call(const std::string& function, const core::ptr<IValue>& argument) override;

    // A global set from a plain value: CreateValue, then SetGlobal.
    void SetGlobal(const std::string& name, float number);
    void SetGlobal(const std::string& name, int number);
    void SetGlobal(const std::string& name, const std::string& text);

    // Runs the script file of that name, opened through io::Loader, as Run runs code; true when
    // it ran to its end. A missing file logs one warning.
    bool RunFile(const std::string& name);
};

} // namespace script
