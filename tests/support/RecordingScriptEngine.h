#pragma once

#include "vesk/script/IEngine.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace test
{

// A value of the recording engine: what it was made from, told in words ("int 0", "float 0.5",
// "text abc", "nil").
class FakeScriptValue : public script::IValue
{
public:
    enum class Kind
    {
        Nil,
        Int,
        Float,
        Text,
    };

    FakeScriptValue() = default;
    explicit FakeScriptValue(int number) : m_kind(Kind::Int), m_int(number) {}
    explicit FakeScriptValue(float number) : m_kind(Kind::Float), m_float(number) {}
    explicit FakeScriptValue(const std::string& text) : m_kind(Kind::Text), m_text(text) {}

    std::string ToString() const override { return m_kind == Kind::Text ? m_text : ""; }
    int ToInt() const override;
    float ToFloat() const override;
    bool ToBool() const override;

    Kind GetKind() const { return m_kind; }
    std::string Describe() const;

private:
    Kind m_kind = Kind::Nil;
    int m_int = 0;
    float m_float = 0.0f;
    std::string m_text;
};

// A script engine that runs nothing and records every call in words, so that windows can be
// checked for what they asked of the interpreter:
//   "CreateValue int 0"  "SetGlobal $value float 0.5"  "GetGlobal $value"  "Eval <code>"
//   "Call <function> text abc"
// Globals are kept, so GetGlobal gives what SetGlobal stored (nil otherwise). Actions bound with
// On run when Eval is given exactly that code or Call that function name, before the call
// returns: a handler that loads a screen or releases its window is an action.
//
//     test::RecordingScriptEngine script; // installed in a fresh script::Engine until destroyed
//     script.On("load", [&] { root.LoadGui("data/gui/next.xml", true); });
//     window.FireHandler("on_click");
//     EXPECT_EQ(script.Log(), (std::vector<std::string>{"Eval load"}));
class RecordingScriptEngine : public script::IEngine
{
public:
    enum class Install
    {
        InFacade, // destroys the facade, installs itself in a fresh one; destroys it again at the
                  // end
        No,
    };

    explicit RecordingScriptEngine(Install install = Install::InFacade);
    ~RecordingScriptEngine() override;
    RecordingScriptEngine(const RecordingScriptEngine&) = delete;
    RecordingScriptEngine& operator=(const RecordingScriptEngine&) = delete;

    core::ptr<script::IValue> CreateValue(const std::string& text) override;
    core::ptr<script::IValue> CreateValue(int number) override;
    core::ptr<script::IValue> CreateValue(float number) override;
    void SetGlobal(const std::string& name, const core::ptr<script::IValue>& value) override;
    core::ptr<script::IValue> GetGlobal(const std::string& name) override;
    core::ptr<script::IValue> Eval(const std::string& code) override;
    // Recorded as Eval; true.
    bool Run(const std::string& code) override;
    core::ptr<script::IValue> Call(const std::string& function,
                                   const core::ptr<script::IValue>& argument) override;

    // Every call so far in words, in order.
    const std::vector<std::string>& Log() const { return m_log; }
    // Only the Eval and Call entries: what actually ran.
    std::vector<std::string> Runs() const;
    void Clear() { m_log.clear(); }
    void On(const std::string& codeOrFunction, std::function<void()> action);

private:
    static std::string Describe(const core::ptr<script::IValue>& value);
    void RunAction(const std::string& key);

    bool m_installed;
    std::vector<std::string> m_log;
    std::map<std::string, core::ptr<script::IValue>> m_globals;
    std::map<std::string, std::function<void()>> m_actions;
};

} // namespace test
