#include "app/shell/Program.h"

#include "app/shell/OrlApp.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Context.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/Platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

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
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    WriteData(dir);

    app::InstallSystem();
    g_application = std::make_unique<FirstFrame>().release();
    EXPECT_EQ(app::Run(*g_application), 0);

    EXPECT_EQ(g_application->m_title, "Orlanda Vedor");
    EXPECT_EQ(g_application->m_windows, (std::vector<std::string>{"loaded", "logo"}));
    EXPECT_TRUE(LogHas(dir, "first screen v 1.03"));
    EXPECT_EQ(core::Context::Get().Get("reload_progress").AsFloat(), 1.0f);
    EXPECT_FALSE(gui::RootWindow::Exists());
}

// The program in a child process, working in the folder; its process id.
pid_t StartGame(const std::string& folder)
{
    const char* program = std::getenv("GAME_PROGRAM");
    if (!program)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST(Program, EndsOnTerminationWithStatusZeroHavingSavedItsState)
{
    test::TempDir dir;
    WriteData(dir);
    const pid_t pid = StartGame(dir.Path());
    ASSERT_GT(pid, 0);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!LogHas(dir, "first screen v 1.03") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // A few frames of the loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(dir.Read("config.cfg").find("seen"), std::string::npos);
    EXPECT_NE(dir.Read("users.dat").find("Ann"), std::string::npos);
}

} // namespace
