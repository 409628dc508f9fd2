/*
 * Tests the Render facade singleton. It covers the defaults with no renderer, and how Init,
 * SetMode, Resize and ResetDevice store the real size while the scale is the virtual size divided
 * by it. It checks which calls each operation forwards to the installed renderer, and in what
 * order. It also checks that a renderer handed over as a unique_ptr is owned and destroyed by the
 * facade, while one given by pointer is only borrowed.
 */
#include "vesk/render/Render.h"

#include "tests/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

TEST(Render, NewFacadeHasDefaultsAndNoRenderer)
{
    render::Render& facade = render::Render::Get();
    EXPECT_FALSE(facade.HasImplementation());
    // Defaults are a level of detail of 10 and a 640 by 480 virtual screen.
    EXPECT_EQ(facade.GetLod(), 10);
    EXPECT_EQ(facade.GetVirtualWidth(), 640.0f);
    EXPECT_EQ(facade.GetVirtualHeight(), 480.0f);
    EXPECT_EQ(facade.GetScaleX(), 1.0f); // no back buffer yet: no division by zero
    // Without a renderer nothing happens and nothing crashes.
    facade.SetCursor({});
    // Init and SetFullscreen answer false without a renderer; the other calls are simply dropped.
    EXPECT_FALSE(facade.Init(800, 600, 32, false));
    EXPECT_FALSE(facade.SetFullscreen(true));
    facade.ResetDevice();
    facade.Resize(1024, 768);
    facade.EnableStencilTest();
}

TEST(Render, InitStoresTheRealSizeAndReturnsTheRenderersAnswer)
{
    test::RecordingRender renderer;
    render::Render& facade = render::Render::Get();
    EXPECT_TRUE(facade.Init(800, 600, 32, true));
    const test::RenderCall& init = renderer.Last("Init");
    EXPECT_EQ(init.width, 800);
    EXPECT_EQ(init.height, 600);
    EXPECT_EQ(init.bpp, 32);
    EXPECT_TRUE(init.fullscreen);
    // The game sets its view on the renderer itself, so the facade keeps 640 by 480.
    EXPECT_FLOAT_EQ(facade.GetScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(facade.GetScaleY(), 0.8f);

    // m_initResult makes the recorder's Init fail, yet the facade still records 1024 as the real
    // width.
    renderer.m_initResult = false;
    EXPECT_FALSE(facade.Init(1024, 768, 16, false));
    EXPECT_EQ(facade.GetRealWidth(), 1024.0f);
}

TEST(Render, OperationsReachTheRendererInOrder)
{
    struct Case
    {
        const char* what;
        void (*act)(render::Render&);
        Names expected;
    };
    // Resize and ResetDevice are each followed by SetViewSize with the facade's virtual size;
    // every other operation forwards exactly one call.
    const Case cases[] = {
        {"resize", [](render::Render& r) { r.Resize(1024, 768); }, {"Resize", "SetViewSize"}},
        {"reset", [](render::Render& r) { r.ResetDevice(); }, {"ResetDevice", "SetViewSize"}},
        {"mode", [](render::Render& r) { r.SetMode(320, 200, 16, true); }, {"SetMode"}},
        {"fullscreen", [](render::Render& r) { r.SetFullscreen(true); }, {"SetFullscreen"}},
        {"stencil",
         [](render::Render& r)
         {
             r.EnableStencilTest();
             r.DisableStencilTest();
         },
         {"EnableStencilTest", "DisableStencilTest"}},
        {"cursor", [](render::Render& r) { r.SetCursor({}); }, {"SetCursor"}},
    };
    for (const Case& c : cases)
    {
        // A new recorder per case, so each comparison sees only that case's calls.
        test::RecordingRender renderer;
        c.act(render::Render::Get());
        EXPECT_EQ(renderer.Names(), c.expected) << c.what;
    }
}

TEST(Render, ResizeAndResetApplyTheFacadesVirtualSize)
{
    test::RecordingRender renderer;
    render::Render& facade = render::Render::Get();
    // Resize passes the size on, then applies the facade's 640 by 480 view: 640 / 1280 = 0.5.
    facade.Resize(1280, 960);
    EXPECT_EQ(renderer.Last("Resize").width, 1280);
    EXPECT_EQ(renderer.Last("SetViewSize").size, math::Vec2(640.0f, 480.0f));
    EXPECT_FLOAT_EQ(facade.GetScaleX(), 0.5f);

    // SetViewSize changes the facade's virtual size, which ResetDevice then reapplies; the real
    // height stays 960 from Resize.
    facade.SetViewSize(800.0f, 600.0f);
    EXPECT_EQ(renderer.Last("SetViewSize").size, math::Vec2(800.0f, 600.0f));
    facade.ResetDevice();
    EXPECT_EQ(renderer.Last("SetViewSize").size, math::Vec2(800.0f, 600.0f));
    EXPECT_FLOAT_EQ(facade.GetScaleY(), 600.0f / 960.0f);
}

TEST(Render, SetModeStoresTheSizeItWasGiven)
{
    test::RecordingRender renderer;
    render::Render& facade = render::Render::Get();
    // SetMode also stores 320 by 240 as the real size, so 640 / 320 = 2.
    EXPECT_TRUE(facade.SetMode(320, 240, 16, false));
    EXPECT_FLOAT_EQ(facade.GetScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(facade.GetScaleY(), 2.0f);
}

TEST(Render, AnOwnedRendererDiesWithTheFacade)
{
    struct Counted : test::RecordingRender
    {
        // Install::No keeps the recorder off the facade, so the test chooses how it is installed.
        explicit Counted(int* deaths) : RecordingRender(Install::No), m_deaths(deaths) {}
        ~Counted() override { ++*m_deaths; }
        int* m_deaths;
    };
    int deaths = 0;
    // Passed as a unique_ptr, so the facade owns it.
    render::Render::Get().SetImplementation(std::make_unique<Counted>(&deaths));
    EXPECT_TRUE(render::Render::Get().HasImplementation());
    // Replacing it by a borrowed one ends the owned one.
    test::RecordingRender borrowed(test::RecordingRender::Install::No);
    render::Render::Get().SetImplementation(&borrowed);
    // Replacing the owned renderer destroyed it: one death.
    EXPECT_EQ(deaths, 1);
    render::Render::Get().SetImplementation(std::make_unique<Counted>(&deaths));
    // Destroy ends the second owned renderer, bringing the count to 2.
    render::Render::Destroy();
    EXPECT_EQ(deaths, 2);
}

} // namespace
