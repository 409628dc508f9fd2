/*
 * Forwards each interpreter call to the implementation returned by GetImplementation, which is the
 * null engine until one is installed. The plain-value SetGlobal overloads first build a value
 * through CreateValue and then take the forwarding SetGlobal. RunFile opens the file through
 * io::Loader, reads its whole text and hands it to Run.
 */
#include "vesk/script/Engine.h"

#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"

namespace script
{

Engine::Engine() = default;

Engine::~Engine() = default;

core::ptr<IValue> Engine::CreateValue(const std::string& text)
{
    return GetImplementation().CreateValue(text);
}

core::ptr<IValue> Engine::CreateValue(int number)
{
    return GetImplementation().CreateValue(number);
}

core::ptr<IValue> Engine::CreateValue(float number)
{
    return GetImplementation().CreateValue(number);
}

void Engine::SetGlobal(const std::string& name, const core::ptr<IValue>& value)
{
    GetImplementation().SetGlobal(name, value);
}

core::ptr<IValue> Engine::GetGlobal(const std::string& name)
{
    return GetImplementation().GetGlobal(name);
}

core::ptr<IValue> Engine::Eval(const std::string& code)
{
    return GetImplementation().Eval(code);
}

bool Engine::Run(const std::string& code)
{
    return GetImplementation().Run(code);
}

core::ptr<IValue> Engine::Call(const std::string& function, const core::ptr<IValue>& argument)
{
    return GetImplementation().Call(function, argument);
}

void Engine::SetGlobal(const std::string& name, float number)
{
    // While the null engine is installed, CreateValue gives an empty handle and the forwarded
    // SetGlobal drops it, so nothing is stored.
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

bool Engine::RunFile(const std::string& name)
{
    const core::ptr<io::IStream> stream = io::Loader::Get().Open(name);
    // A null stream means the loader opened no file of that name, so the interpreter is never
    // entered.
    if (!stream)
    {
        core::Log::Get().Write("Warning: the script file " + name + " is missing; not run");
        return false;
    }
    // The whole file becomes one string, so it runs exactly as Run would run that text.
    return Run(io::ReadText(*stream));
}

} // namespace script
