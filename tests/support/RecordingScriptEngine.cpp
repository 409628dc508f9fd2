/*
 * Implements a script engine for tests that executes nothing: each interface call appends a line
 * of text to a log, values are FakeScriptValue objects that only remember what they were made
 * from, and globals live in a map. Eval and Call look up a test-bound action by the exact code or
 * function name and run it before returning. With Install::InFacade the engine is the
 * script::Engine facade's implementation from construction to destruction.
 */
#include "tests/support/RecordingScriptEngine.h"

#include "vesk/core/Convert.h"
#include "vesk/script/Engine.h"

namespace test
{

int FakeScriptValue::ToInt() const
{
    switch (m_kind)
    {
    case Kind::Int:
        return m_int;
    case Kind::Float:
        // Truncates toward zero, so 0.9 gives 0 and -1.5 gives -1; Text and Nil give 0 below.
        return static_cast<int>(m_float);
    default:
        return 0;
    }
}

float FakeScriptValue::ToFloat() const
{
    switch (m_kind)
    {
    case Kind::Int:
        return static_cast<float>(m_int);
    case Kind::Float:
        return m_float;
    default:
        return 0.0f;
    }
}

bool FakeScriptValue::ToBool() const
{
    // Only an Int of zero is false; Nil, Text and any Float, even 0.0, count as true.
    return !(m_kind == Kind::Int && m_int == 0);
}

std::string FakeScriptValue::Describe() const
{
    switch (m_kind)
    {
    case Kind::Int:
        return "int " + core::IntToString(m_int);
    case Kind::Float:
        return "float " + core::FloatToString(m_float);
    case Kind::Text:
        return "text " + m_text;
    default:
        return "nil";
    }
}

RecordingScriptEngine::RecordingScriptEngine(Install install)
    : m_installed(install == Install::InFacade)
{
    if (m_installed)
    {
        // Destroying first makes Get build a fresh facade, so nothing set up by earlier tests
        // stays in it.
        script::Engine::Destroy();
        script::Engine::Get().SetImplementation(this);
    }
}

RecordingScriptEngine::~RecordingScriptEngine()
{
    // Tears the facade down with the engine, so it is not left holding this object after it is
    // gone.
    if (m_installed)
        script::Engine::Destroy();
}

core::ptr<script::IValue> RecordingScriptEngine::CreateValue(const std::string& text)
{
    m_log.push_back("CreateValue text " + text);
    return core::make_ptr<FakeScriptValue>(text);
}

core::ptr<script::IValue> RecordingScriptEngine::CreateValue(int number)
{
    m_log.push_back("CreateValue int " + core::IntToString(number));
    return core::make_ptr<FakeScriptValue>(number);
}

core::ptr<script::IValue> RecordingScriptEngine::CreateValue(float number)
{
    m_log.push_back("CreateValue float " + core::FloatToString(number));
    return core::make_ptr<FakeScriptValue>(number);
}

void RecordingScriptEngine::SetGlobal(const std::string& name,
                                      const core::ptr<script::IValue>& value)
{
    // Names are kept with a leading '$': "value" becomes "$value", "$value" stays, and an empty
    // name becomes "$"; GetGlobal does the same, so both spellings reach one entry.
    const std::string global = name.empty() || name[0] != '$' ? "$" + name : name;
    m_log.push_back("SetGlobal " + global + " " + Describe(value));
    m_globals[global] = value;
}

core::ptr<script::IValue> RecordingScriptEngine::GetGlobal(const std::string& name)
{
    const std::string global = name.empty() || name[0] != '$' ? "$" + name : name;
    m_log.push_back("GetGlobal " + global);
    const auto found = m_globals.find(global);
    // An unknown name gives a new Nil value, never a null pointer, and nothing is stored for it.
    return found != m_globals.end() ? found->second : core::make_ptr<FakeScriptValue>();
}

core::ptr<script::IValue> RecordingScriptEngine::Eval(const std::string& code)
{
    // Logged before the action runs, so entries made by the action follow this one.
    m_log.push_back("Eval " + code);
    RunAction(code);
    return core::make_ptr<FakeScriptValue>();
}

bool RecordingScriptEngine::Run(const std::string& code)
{
    Eval(code);
    return true;
}

core::ptr<script::IValue> RecordingScriptEngine::Call(const std::string& function,
                                                      const core::ptr<script::IValue>& argument)
{
    m_log.push_back("Call " + function + " " + Describe(argument));
    // The action is chosen by function name alone; the argument is only logged, not handed to it.
    RunAction(function);
    return core::make_ptr<FakeScriptValue>();
}

std::vector<std::string> RecordingScriptEngine::Runs() const
{
    std::vector<std::string> runs;
    // Keeps log order and drops the CreateValue, SetGlobal and GetGlobal entries.
    for (const std::string& entry : m_log)
        if (entry.compare(0, 5, "Eval ") == 0 || entry.compare(0, 5, "Call ") == 0)
            runs.push_back(entry);
    return runs;
}

void RecordingScriptEngine::On(const std::string& codeOrFunction, std::function<void()> action)
{
    // Binding the same code or function again replaces the earlier action.
    m_actions[codeOrFunction] = std::move(action);
}

std::string RecordingScriptEngine::Describe(const core::ptr<script::IValue>& value)
{
    if (!value)
        return "(empty)";
    const auto* fake = dynamic_cast<const FakeScriptValue*>(value.Get());
    return fake ? fake->Describe() : "(foreign)";
}

void RecordingScriptEngine::RunAction(const std::string& key)
{
    const auto found = m_actions.find(key);
    // Code or names with no bound action are only logged.
    if (found == m_actions.end())
        return;
    // A copy: the action may bind or replace actions, or be the last user of its own captures.
    const std::function<void()> action = found->second;
    action();
}

} // namespace test
