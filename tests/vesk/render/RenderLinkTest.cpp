/*
 * Tests that RenderLink passes Init, SetFullscreen and Shutdown to whatever renderer the Render
 * facade holds. With no renderer, Init answers false. With a recording renderer, the arguments go
 * through unchanged. With the D3D8 renderer on the fixture's fake device system, Shutdown releases
 * the device, after which no frame starts until Init runs again.
 */
#include "vesk/render/RenderLink.h"

#include "tests/support/RecordingRender.h"
#include "tests/support/ScopedFakePlatform.h"
#include "tests/vesk/render/RenderD3D8Fixture.h"
#include "vesk/render/Render.h"

#include <gtest/gtest.h>

namespace
{

TEST(RenderLink, StartsAndSwitchesTheInstalledRenderer)
{
    render::RenderLink link;
    EXPECT_FALSE(link.HasRenderer());
    // Init fails while the facade holds no renderer.
    EXPECT_FALSE(link.Init(800, 600, 32, false));
    link.Shutdown(); // nothing installed: nothing to release

    // Constructing the recorder installs it on the facade, which HasRenderer then reports.
    test::RecordingRender renderer;
    EXPECT_TRUE(link.HasRenderer());
    EXPECT_TRUE(link.Init(800, 600, 32, true));
    EXPECT_TRUE(renderer.Last("Init").fullscreen);
    // An 800 wide back buffer against the facade's 640 virtual width gives 640 / 800 = 0.8.
    EXPECT_FLOAT_EQ(render::Render::Get().GetScaleX(), 0.8f);
    EXPECT_TRUE(link.SetFullscreen(false));
    EXPECT_FALSE(renderer.Last("SetFullscreen").fullscreen);
    link.Shutdown(); // not a device renderer: left alone
    // Shutdown recorded nothing, so the last call is still SetFullscreen.
    EXPECT_EQ(renderer.Names().back(), "SetFullscreen");
}

class RenderLinkD3D8 : public test::RenderD3D8Fake
{
protected:
    void SetUp() override
    {
        // Destroy first, so the facade starts empty before it borrows the fixture's renderer.
        render::Render::Destroy();
        render::Render::Get().SetImplementation(&m_render);
    }
    void TearDown() override { render::Render::Destroy(); }
};

TEST_F(RenderLinkD3D8, ShutdownReleasesTheDeviceBeforeTheWindowGoes)
{
    render::RenderLink link;
    ASSERT_TRUE(link.Init(800, 600, 32, false));
    m_render.SetViewSize(800.0f, 600.0f);
    EXPECT_NE(m_system->Device(), nullptr);
    link.Shutdown();
    EXPECT_EQ(m_system->Device(), nullptr);
    EXPECT_EQ(m_render.GetDevice(), nullptr);
    // With the device released, BeginFrame does not enter a frame.
    m_render.BeginFrame();
    EXPECT_FALSE(m_render.IsInFrame());
    // It may start again in a new window.
    EXPECT_TRUE(link.Init(800, 600, 32, false));
    EXPECT_NE(m_system->Device(), nullptr);
}

TEST_F(RenderLinkD3D8, UnderAPlatformWithoutSdlWindowTheDeviceMakesItsOwn)
{
    test::ScopedFakePlatform platform;
    ASSERT_TRUE(Init());
    // The last device creation received no window.
    EXPECT_EQ(m_system->createdWith.back().deviceWindow, nullptr);
}

} // namespace
