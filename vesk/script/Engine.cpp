#include "vesk/script/Engine.h"

namespace script
{

Engine::Engine() = default;

Engine::~Engine() = default;

void Engine::SetImplementation(IEngine* implementation)
{
    m_implementation = implementation;
    if (m_owned.get() != implementation)
        m_owned.reset();
}

void Engine::SetImplementation(std::unique_ptr<IEngine> implementation)
{
    m_implementation = implementation.get();
    m_owned = std::move(implementation);
}

core::ptr<IValue> Engine::CreateValue(const std::string& text)
{
    return m_implementation ? m_implementation->CreateValue(text) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::CreateValue(int number)
{
    return m_implementation ? m_implementation->CreateValue(number) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::CreateValue(float number)
{
    return m_implementation ? m_implementation->CreateValue(number) : core::ptr<IValue>();
}

void Engine::SetGlobal(const std::string& name, const core::ptr<IValue>& value)
{
    if (m_implementation)
        m_implementation->SetGlobal(name, value);
}

core::ptr<IValue> Engine::GetGlobal(const std::string& name)
{
    return m_implementation ? m_implementation->GetGlobal(name) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::Eval(const std::string& code)
{
    return m_implementation ? m_implementation->Eval(code) : core::ptr<IValue>();
}

core::ptr<IValue> Engine::Call(const std::string& function, const core::ptr<IValue>& argument)
{
    return m_implementation ? m_implementation->Call(function, argument) : core::ptr<IValue>();
}

void Engine::SetGlobal(const std::string& name, float number)
{
    SetGlobal(name, CreateValue(number));
}

void Engine::SetGlobal(const std::string& name, int number)
{
    SetGlobal(name, CreateValue(number));
}

void Engine::SetGlobal(const std::string& name, const std::string& text)
{
    SetGlobal(name, CreateValue(text));
}

} // namespace script
