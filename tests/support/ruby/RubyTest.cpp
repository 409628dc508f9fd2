/*
 * Sets up each script test by installing the one process-wide Ruby engine into the script facade
 * and registering the window types. Its helpers evaluate code, inspect results, report raised
 * exceptions and register lambdas as commands.
 */
#include "tests/support/ruby/RubyTest.h"

#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/script/Engine.h"
#include "vesk/script/ruby/EngineRuby.h"
#include "vesk/settings/Config.h"
#include "vesk/settings/Localization.h"

namespace test
{

namespace
{

// Adapts a std::function to the functor interface, so a test's lambda can be registered as a
// command.
class ActionCommand final : public core::Functor
{
public:
    explicit ActionCommand(std::function<void()> action) : m_action(std::move(action)) {}
    void Call() override { m_action(); }

private:
    std::function<void()> m_action;
};

} // namespace

RubyTest::RubyTest()
{
    script::Engine::Get().SetImplementation(&Ruby());
    gui::RegisterWindowTypes();
}

script::EngineRuby& RubyTest::Ruby()
{
    // A function-local static, built on first use and kept for the rest of the program, so every
    // test shares it.
    static script::EngineRuby engine;
    return engine;
}

void RubyTest::RegisterCommand(const std::string& name, std::function<void()> action)
{
    core::FunctorRegistry::Get().RegisterInstance(name,
                                                  core::make_ptr<ActionCommand>(std::move(action)));
}

core::ptr<script::IValue> RubyTest::Eval(const std::string& code)
{
    return Ruby().Eval(code);
}

std::string RubyTest::Inspect(const std::string& expression)
{
    // The parentheses make .inspect apply to the whole expression: "1 + 2" gives "3", where
    // without them Ruby would add the string "2" to 1 and fail.
    return Eval("(" + expression + ").inspect")->ToString();
}

std::string RubyTest::Raised(const std::string& code)
{
    // The trailing nil makes a clean run yield nil, which reads as ""; a rescued exception yields
    // its class name.
    return Eval("begin\n" + code + "\nnil\nrescue Exception => e\ne.class.name\nend")->ToString();
}

} // namespace test
