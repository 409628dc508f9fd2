/*
 * Binds each application to the platform current at construction and gives it a loop of its own.
 */
#include "vesk/platform/Application.h"

#include "vesk/platform/Platform.h"

namespace platform
{

Application::Application() : m_platform(&Platform::Get().GetImplementation()) {}

void Application::Run()
{
    Init();
    // The loop ends only once Tick, or something it calls, clears the flag through Stop or Quit.
    while (m_running)
        Tick();
    Shutdown();
}

} // namespace platform
