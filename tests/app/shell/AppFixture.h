#pragma once

#include "app/shell/OrlApp.h"
#include "app/shell/Services.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/RecordingScriptEngine.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/support/ScriptedMouse.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test
{

// A mouse that counts its polls.
class CountingMouse : public ScriptedMouse
{
public:
    void Update() override { ++m_updates; }
    int m_updates = 0;
};

// Start-up's installs as words, in order ("audio", "input", "script"); the fakes are in place
// before the application starts.
class RecordingServices final : public app::Services
{
public:
    explicit RecordingServices(std::vector<std::string>& calls) : m_calls(calls) {}
    void InstallAudio() override { m_calls.push_back("audio"); }
    void InstallInput() override { m_calls.push_back("input"); }
    void InstallScript() override { m_calls.push_back("script"); }

private:
    std::vector<std::string>& m_calls;
};

// The application over fakes of everything its start-up installs: a platform that records its
// window, title, icon, sleeps and pages, a recording renderer, a fake sound device, a counting
// mouse, a recording script engine, a fake clock, fresh engine services and a temporary working
// folder for the data files the tests write. Screens are made of containers and clickable
// windows; each screen's "on_load" runs its own code (the file's stem), so the recording engine
// shows which handlers fired.
class AppFixture : public testing::Test
{
protected:
    AppFixture();
    ~AppFixture() override;

    // A screen "data/gui/<stem>.xml" with one container named after the stem (or the windows
    // given) and "on_load" code the stem.
    void WriteScreen(const std::string& stem, const std::string& windows = "");
    // The three logo screens.
    void WriteLogoScreens();
    void WriteConfig(const std::string& lines);
    // A new application with the recording services.
    std::unique_ptr<app::OrlApp> MakeApp();
    // A new application, started (Init) with the platform calling its hooks.
    app::OrlApp& Start();

    // The names of the root's children, sorted.
    static std::vector<std::string> RootChildren();
    static core::Value ContextValue(const std::string& key);
    // True when the command exists in the registry.
    static bool Runnable(const std::string& name);
    // How many log lines are exactly the text.
    int LogCount(const std::string& line) const;

    TempDir m_dir{TempDir::Enter::AsWorkingDirectory};
    LogCapture m_log;
    FakeClock m_clock;
    ScopedFakePlatform m_platform{&m_clock};
    RecordingRender m_render;
    ScopedFakeAudioDevice m_audio;
    CountingMouse m_mouse;
    RecordingScriptEngine m_script;
    std::vector<std::string> m_installs;
    std::unique_ptr<app::OrlApp> m_app;
};

} // namespace test
