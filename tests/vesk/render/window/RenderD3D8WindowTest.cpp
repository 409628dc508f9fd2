#include "compat/d3d8/IDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WindowTest.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{

// The game's wiring: the SDL platform starts the renderer in its window through the render link.
class RenderD3D8Window : public test::WindowTest
{
protected:
    static void SetUpTestSuite()
    {
        const char* display = std::getenv("DISPLAY");
        if (!display || !display[0])
            return;
        // SDL unloads the GL driver with the last GL window, and the driver's leaks would then
        // come from a module no suppression can name. This window keeps it loaded.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        unsetenv("SDL_VIDEODRIVER");
    }

    void SetUp() override
    {
        test::WindowTest::SetUp();
        if (IsSkipped())
            return;
        m_platform->SetRenderLink(std::make_unique<render::RenderLink>());
        render::Render::Destroy();
        render::Render::Get().SetImplementation(&m_render);
    }

    void TearDown() override
    {
        test::WindowTest::TearDown(); // the platform releases the device before its window
        render::Render::Destroy();
    }

    test::LogCapture m_log;
    render::RenderD3D8 m_render;
};

TEST_F(RenderD3D8Window, StartsInThePlatformWindowAndSwitchesToFullScreen)
{
    platform::Platform::Get().CreateWindow(800, 600, 32, false);
    ASSERT_NE(m_render.GetDevice(), nullptr);
    ASSERT_NE(m_platform->GetWindow(), nullptr);
    EXPECT_EQ(m_render.GetActiveParameters().deviceWindow, m_platform->GetWindow());
    EXPECT_TRUE(m_render.GetActiveParameters().windowed);
    m_render.SetViewSize(800.0f, 600.0f);

    m_render.BeginFrame();
    ASSERT_TRUE(m_render.IsInFrame());
    m_render.Clear();
    m_render.EndFrame();
    EXPECT_EQ(m_render.GetDevice()->ReadBackBuffer()[0], 0xFF000000u);

    platform::Platform::Get().SetFullscreen(true);
    EXPECT_FALSE(m_render.GetActiveParameters().windowed);
    EXPECT_TRUE(m_log.Contains("Resetting D3D device"));
    m_render.BeginFrame();
    EXPECT_TRUE(m_render.IsInFrame());
    m_render.EndFrame();
    platform::Platform::Get().SetFullscreen(false);
    EXPECT_TRUE(m_render.GetActiveParameters().windowed);
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(0, 0, 800, 600));
}

} // namespace
