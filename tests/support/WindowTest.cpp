/*
 * Prepares each window test: it skips when DISPLAY is unset, forces SDL's X11 driver, and installs
 * a new SDL platform with a fake render link into the platform facade. TearDown destroys that
 * platform again.
 */
#include "tests/support/WindowTest.h"

#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <cstdlib>

namespace test
{

void WindowTest::SetUp()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0])
        GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
    m_env.Set("SDL_VIDEODRIVER", "x11");
    // The facade's earlier implementation is destroyed first, so the new one starts fresh.
    platform::Platform::Destroy();
    auto sdl = std::make_unique<platform::PlatformSDL>();
    sdl->SetRenderLink(std::make_unique<FakeRenderLink>(m_renderCalls));
    // This raw pointer is valid only while the facade owns the platform, which lasts until
    // TearDown.
    m_platform = sdl.get();
    platform::Platform::Get().SetImplementation(std::move(sdl));
}

void WindowTest::TearDown()
{
    platform::Platform::Destroy();
}

} // namespace test
