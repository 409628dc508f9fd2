/*
 * Records each platform call in public fields that tests read back. Sleep also moves the optional
 * FakeClock on, and Run drives an application synchronously from Init to Shutdown.
 */
#include "tests/support/FakePlatform.h"

#include "tests/support/FakeClock.h"
#include "vesk/platform/Application.h"

#include <filesystem>
#include <system_error>

namespace test
{

FakePlatform::FakePlatform(FakeClock* clock) : m_clock(clock) {}

void FakePlatform::Sleep(int milliseconds)
{
    m_sleeps.push_back(milliseconds);
    // Zero or negative sleeps are recorded but leave the clock alone.
    if (m_clock && milliseconds > 0)
        m_clock->Advance(static_cast<uint32_t>(milliseconds));
}

void FakePlatform::CreateWindow(int width, int height, int bpp, bool fullscreen)
{
    m_windowCreated = true;
    m_width = width;
    m_height = height;
    m_bpp = bpp;
    m_fullscreen = fullscreen;
    if (m_activateOnCreate)
        SetActive(true);
}

void FakePlatform::SetFullscreen(bool fullscreen)
{
    m_fullscreen = fullscreen;
}

void FakePlatform::Run(platform::Application* application)
{
    ++m_runCount;
    SetApplication(application);
    application->Init();
    for (int ticks = 0; application->IsRunning(); ++ticks)
    {
        // At tick m_maxTicks Quit is called, and that tick still runs.
        if (ticks == m_maxTicks)
            application->Quit();
        application->Tick();
    }
    application->Shutdown();
    // Cleared so no stale application pointer outlives the run.
    SetApplication(nullptr);
}

bool FakePlatform::OpenWebPage(const std::string& address)
{
    m_pages.push_back(address);
    return true;
}

std::string FakePlatform::GetUserDataPath(int /*kind*/, const std::string& subfolder)
{
    m_userDataAsked.push_back(subfolder);
    // Root "fake" and subfolder "saves" give "fake/saves/".
    const std::string path = m_userDataRoot + "/" + subfolder + "/";
    if (m_makesUserData)
    {
        std::error_code error;
        // The error_code overload does not throw; a failure is ignored and the path is returned
        // anyway.
        std::filesystem::create_directories(path, error);
    }
    return path;
}

} // namespace test
