#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Observer.h"
#include "vesk/core/ptr.h"
#include "vesk/script/IValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace script
{
class EngineRuby;
}

namespace test
{

// The interpreter of this program: started by the first test that needs it and shared by all,
// as it cannot be restarted; globals and methods that one test defines stay for the next. Each
// test has it installed in a fresh script facade, with fresh services (context store,
// configuration, commands, translations, window types, root window), a captured log, and a
// temporary working folder for "config.cfg" and screen files.
class RubyTest : public ::testing::Test
{
protected:
    RubyTest();

    static script::EngineRuby& Ruby();

    core::ptr<script::IValue> Eval(const std::string& code);
    // The inspected result of the expression ("nil", "\"text\"", "3", "true").
    std::string Inspect(const std::string& expression);
    // Raises nothing: the class name of what the code raised, or "" when it ran to its end.
    std::string Raised(const std::string& code);

    // Registers a command under the name that runs the action.
    static void RegisterCommand(const std::string& name, std::function<void()> action);

    TempDir m_folder{TempDir::Enter::AsWorkingDirectory};
    LogCapture m_log;
};

// Counts the notifications of what it observes.
class NotificationCounter final : public core::Observer
{
public:
    void OnChanged() override { ++m_count; }
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace test
