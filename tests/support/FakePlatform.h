#pragma once

#include "vesk/platform/IPlatform.h"

#include <string>
#include <vector>

namespace test
{

class FakeClock;

// A platform without a window: records what it is asked (window, title, icon, sleeps, pages
// opened), and sleeps by advancing a fake clock. Its run loop is the engine's: Init, Tick while
// running, Shutdown. Pages are only recorded: no browser ever opens.
class FakePlatform : public platform::IPlatform
{
public:
    explicit FakePlatform(FakeClock* clock = nullptr);

    void Sleep(int milliseconds) override;
    void CreateWindow(int width, int height, int bpp, bool fullscreen) override;
    void SetFullscreen(bool fullscreen) override;
    void CloseWindow() override { ++m_closeCount; }
    void Run(platform::Application* application) override;
    // "<root>/<subfolder>/", with the root "fake" by default; with m_makesUserData the folder is
    // made when missing, as the real platform does.
    std::string GetUserDataPath(int kind, const std::string& subfolder) override;
    void SetIcon(const std::string& file) override { m_icon = file; }
    void SetTitle(const std::string& title) override { m_title = title; }
    bool OpenWebPage(const std::string& address) override;
    // No window: the renderer makes a hidden one of its own.
    SDL_Window* GetWindow() const override { return nullptr; }

    // Tests that call the application's Init and Tick themselves set it first.
    using platform::IPlatform::SetApplication;

    // A run loop that is still going after this many ticks quits the application, so a faulty
    // test ends instead of hanging.
    int m_maxTicks = 100000;
    // Calls the running application's activation when the window is created, as the SDL
    // platform does.
    bool m_activateOnCreate = false;

    std::vector<int> m_sleeps;
    bool m_windowCreated = false;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 0;
    bool m_fullscreen = false;
    int m_closeCount = 0;
    int m_runCount = 0;
    std::string m_userDataRoot = "fake";
    bool m_makesUserData = false;
    // The sub-folder of every GetUserDataPath, in order.
    std::vector<std::string> m_userDataAsked;
    std::string m_icon;
    std::string m_title;
    std::vector<std::string> m_pages;

private:
    FakeClock* m_clock;
};

} // namespace test
