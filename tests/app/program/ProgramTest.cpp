#include "app/shell/Program.h"

#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "tests/app/program/GameProcess.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace
{

// A small data tree: the logo screen, its loading and loaded parts, a preload list. The loaded
// part's script logs, adds a player and sets a configuration key.
void WriteData(const test::TempDir& dir)
{
    dir.Write("data/gui/logo.xml", "<gui><container id=\"logo\"/></gui>");
    dir.Write("data/gui/logo_not_loaded.xml", "<gui><container id=\"loading\"/></gui>");
    dir.Write("data/gui/logo_loaded.xml",
              "<gui><container id=\"loaded\"/><handlers><handler name=\"on_load\">"
              "log(\"first screen \" + context_get(\"version\")); user_add(\"Ann\"); "
              "config_set(\"seen\", \"yes\")</handler></handlers></gui>");
    dir.Write("data/txpreload", "data/gui/logo.xml\r\nmissing.png");
}

bool LogHas(const test::TempDir& dir, const std::string& line)
{
    return std::filesystem::exists(dir.File("log.txt")) &&
           dir.Read("log.txt").find(line + "\r\n") != std::string::npos;
}

// Runs one frame and stops, keeping what the first frame saw.
class FirstFrame final : public OrlApp
{
public:
    void Tick() override
    {
        OrlApp::Tick();
        if (SDL_Window* window = platform::Platform::Get().GetWindow())
            m_title = SDL_GetWindowTitle(window);
        for (const core::ptr<gui::Window>& child : gui::RootWindow::Get().GetChildren().Windows())
            m_windows.push_back(child->GetName());
        Stop();
    }

    std::string m_title;
    std::vector<std::string> m_windows;
};

FirstFrame* g_application = nullptr;

TEST(Program, StartsOnTheMachineAndShowsTheFirstScreen)
{
    test::TempDir dir;
    test::TempDir working(test::TempDir::Enter::AsWorkingDirectory);
    WriteData(dir);

    const std::string folder = dir.Path() + "/";
    app::InstallSystem({folder, folder, folder, folder});
    g_application = std::make_unique<FirstFrame>().release();
    EXPECT_EQ(app::Run(*g_application), 0);

    EXPECT_EQ(g_application->m_title, "Orlanda Vedor");
    EXPECT_EQ(g_application->m_windows, (std::vector<std::string>{"loaded", "logo"}));
    EXPECT_TRUE(LogHas(dir, "first screen v 1.03"));
    EXPECT_EQ(core::Context::Get().Get("reload_progress").AsFloat(), 1.0f);
    EXPECT_FALSE(gui::RootWindow::Exists());
}

constexpr std::chrono::seconds kStartTime(120);
// The first screen's file is loaded once the preload is done.
const std::string kFirstScreen = "LOAD: data/gui/logo_loaded.xml";

// Starts from another folder with a fresh HOME; a loose screen of the working folder, whose
// handler would set a key, is not what it shows. Ended by a signal it saves and leaves status 0.
TEST(Program, StartsFromAnyFolderAndKeepsItsFilesInTheXdgFolders)
{
    test::GameProcess game;
    game.Working().Write("data/gui/logo_loaded.xml",
                         "<gui><handlers><handler name=\"on_load\">config_set(\"loose\", \"yes\")"
                         "</handler></handlers></gui>");
    game.Start();
    ASSERT_TRUE(game.WaitForLog(kFirstScreen, kStartTime)) << game.StandardError();
    // A few frames of the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.Signal(SIGTERM);
    const std::optional<int> status = game.Wait(std::chrono::seconds(30));

    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(game.WorkingFiles(), std::vector<std::string>{"data/gui/logo_loaded.xml"});
    const test::TempDir& home = game.Home();
    EXPECT_TRUE(std::filesystem::exists(game.ConfigFolder() + "config.cfg"));
    EXPECT_EQ(home.Read(".config/Orlanda Vedor/config.cfg").find("loose"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(game.StateFolder() + "log.txt"));
    for (const std::string& folder : {game.ConfigFolder(), game.DataFolder(), game.StateFolder()})
        EXPECT_EQ(std::filesystem::status(folder).permissions(), std::filesystem::perms::owner_all)
            << folder;
}

} // namespace
