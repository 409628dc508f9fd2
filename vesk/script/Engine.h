#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/script/IEngine.h"

#include <memory>

namespace script
{

// The one way to the installed script interpreter. Without one nothing runs: every operation
// gives an empty handle and sets nothing.
class Engine : public IEngine, public core::Singleton<Engine>
{
public:
    Engine();
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Borrows the interpreter: the caller keeps it alive while it is installed. Null uninstalls.
    void SetImplementation(IEngine* implementation);
    // Installs the interpreter and owns it; it dies with the facade.
    void SetImplementation(std::unique_ptr<IEngine> implementation);
    IEngine* GetImplementation() const { return m_implementation; }

    core::ptr<IValue> CreateValue(const std::string& text) override;
    core::ptr<IValue> CreateValue(int number) override;
    core::ptr<IValue> CreateValue(float number) override;
    void SetGlobal(const std::string& name, const core::ptr<IValue>& value) override;
    core::ptr<IValue> GetGlobal(const std::string& name) override;
    core::ptr<IValue> Eval(const std::string& code) override;
    core::ptr<IValue> Call(const std::string& function, const core::ptr<IValue>& argument) override;

    // A global set from a plain value: CreateValue, then SetGlobal.
    void SetGlobal(const std::string& name, float number);
    void SetGlobal(const std::string& name, int number);
    void SetGlobal(const std::string& name, const std::string& text);

private:
    IEngine* m_implementation = nullptr;
    std::unique_ptr<IEngine> m_owned;
};

} // namespace script
