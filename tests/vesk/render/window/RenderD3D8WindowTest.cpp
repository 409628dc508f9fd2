#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/IDevice.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ShownPixels.h"
#include "tests/support/WindowTest.h"
#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"
#include "vesk/platform/Letterbox.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

// The game's wiring: the SDL platform starts the renderer in its window through the render link.
class RenderD3D8Window : public test::WindowTest
{
protected:
    // The GL driver stays loaded as for the program's window tests.
    static void SetUpTestSuite() { test::DisplayTest::SetUpTestSuite(); }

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

TEST_F(RenderD3D8Window, AResizedWindowShowsTheViewScaledWithBarsWhereThePointerMapsIt)
{
    platform::Platform::Get().CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    m_render.SetViewSize(800.0f, 600.0f);
    constexpr uint32_t kView = 0xFF2050A0;
    SDL_SetWindowPosition(window, 0, 0); // the whole window on the display, where it is seen
    // Wider, then narrower than the view's shape: bars at the sides, then above and below.
    for (const auto& [width, height] : {std::pair{1000, 700}, std::pair{700, 700}})
    {
        SDL_SetWindowSize(window, width, height);
        SDL_PumpEvents();
        // The driver takes the window's new size at the next frame, as a running game has it.
        for (int frame = 0; frame < 2; ++frame)
        {
            m_render.BeginFrame();
            m_render.GetDevice()->Clear(d3d8::ClearFlags::Target, kView, 1.0f, 0);
            m_render.EndFrame();
        }

        int drawableWidth = 0, drawableHeight = 0;
        SDL_GL_GetDrawableSize(window, &drawableWidth, &drawableHeight);
        ASSERT_EQ(drawableWidth, width);
        ASSERT_EQ(drawableHeight, height);
        const std::vector<uint32_t> shown = test::ShownPixels(window, width, height);
        ASSERT_EQ(shown.size(), static_cast<size_t>(width * height)) << "no picture of the window";
        const platform::Letterbox letterbox(800, 600, width, height);
        // Along the middle row and column: the view exactly where the pointer finds it.
        int viewColumns = 0, viewRows = 0;
        const auto check = [&](int x, int y)
        {
            int viewX = 0, viewY = 0;
            letterbox.ToView(x, y, viewX, viewY);
            const bool inView = viewX >= 0 && viewX < 800 && viewY >= 0 && viewY < 600;
            EXPECT_EQ(shown[static_cast<size_t>(y * width + x)], inView ? kView : 0xFF000000u)
                << std::hex << shown[static_cast<size_t>(y * width + x)] << std::dec << " window "
                << width << "x" << height << " at " << x << "," << y;
            return inView;
        };
        for (int x = 0; x < width; ++x)
            viewColumns += check(x, height / 2);
        for (int y = 0; y < height; ++y)
            viewRows += check(width / 2, y);
        EXPECT_NEAR(viewColumns * 0.75, viewRows, 1.0) << "the view keeps its shape";
        EXPECT_TRUE(viewColumns < width || viewRows < height) << "bars on one side";
    }
}

// The window shows the back buffer the right way up, pixel for pixel, whether a frame is drawn
// whole, in part (a square moved), or with a stencil mask, which takes the back buffer off a
// window made without one; and the window holds it again after a frame without.
TEST_F(RenderD3D8Window, ShowsTheBackBufferAsDrawnWholeInPartOrMasked)
{
    platform::Platform::Get().CreateWindow(800, 600, 32, false);
    SDL_Window* window = m_platform->GetWindow();
    SDL_SetWindowPosition(window, 0, 0); // the whole window on the display, where it is seen
    m_render.SetViewSize(800.0f, 600.0f);
    auto* device = dynamic_cast<d3d8::DeviceGL*>(m_render.GetDevice());
    ASSERT_NE(device, nullptr);
    const auto frame = [&](float x, bool masked)
    {
        m_render.BeginFrame();
        m_render.Clear();
        m_render.FillRect(math::Rect(0, 0, 800, 90), math::Color(0.2f, 0.4f, 0.8f, 1.0f));
        m_render.FillRect(math::Rect(x, 300, x + 40, 341), math::Color(1.0f, 0.5f, 0.0f, 1.0f));
        if (masked)
        {
            m_render.ClearStencil();
            m_render.EnableStencilTest();
            m_render.BeginStencilWrite();
            m_render.FillRect(math::Rect(100, 500, 200, 520), math::Color(0.0f, 1.0f, 0.0f, 1.0f));
            m_render.EndStencilWrite();
            m_render.FillRect(math::Rect(0, 505, 800, 510), math::Color(1.0f, 1.0f, 1.0f, 1.0f));
            m_render.DisableStencilTest();
        }
        m_render.EndFrame();
    };
    const auto expectShown = [&](const char* what)
    {
        const std::vector<uint32_t> drawn = device->ReadBackBuffer();
        ASSERT_EQ(drawn.at(10 * 800 + 10), 0xFF3366CCu) << what << ": the band at the top";
        const std::vector<uint32_t> shown = test::ShownPixels(window, 800, 600);
        ASSERT_EQ(shown.size(), drawn.size()) << "no picture of the window";
        size_t wrong = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            wrong += shown[i] != drawn[i];
        EXPECT_EQ(wrong, 0u) << what;
    };
    frame(100, false);
    frame(100, false); // the window mapped and its size taken
    expectShown("drawn whole");
    EXPECT_TRUE(device->BackBufferInWindow());

    const uint64_t partly = device->Counts().partlyDrawnFrames;
    frame(104, false);
    EXPECT_EQ(device->Counts().partlyDrawnFrames, partly + 1);
    expectShown("drawn in part");

    frame(108, true);
    EXPECT_FALSE(device->BackBufferInWindow());
    expectShown("masked");
    frame(112, false);
    EXPECT_TRUE(device->BackBufferInWindow());
    expectShown("back in the window");
    frame(116, false);
    expectShown("drawn in part again");
}

} // namespace
