/*
 * Drives RenderD3D8 against the fake D3D8 system and device of the RenderD3D8Fake fixture. It
 * checks what Init passes to device creation and logs, how it picks display modes and depth
 * formats, and which creation failures stop it. It also checks how frames, lost devices and resets
 * behave, and which render and texture-stage states each setter writes. m_system holds the fake's
 * setup (modes, accepted depth formats, cooperative level, injected failures) and records each set
 * of creation parameters. Device() exposes the fake device's calls, states, clears, resets and
 * cursor. Tests call Init or Start first; without either the renderer has no device, and the calls
 * tried here do nothing and log nothing.
 */
#include "tests/support/ScopedFakePlatform.h"
#include "tests/vesk/render/RenderD3D8Fixture.h"
#include "vesk/math/Plane.h"
#include "vesk/render/ITexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using d3d8::Format;
using Lines = std::vector<std::string>;

// Adds nothing to test::RenderD3D8Fake; its m_render, m_system, m_log and helpers are used as they
// are.
class RenderD3D8Device : public test::RenderD3D8Fake
{
};

TEST_F(RenderD3D8Device, WindowedInitLogsTheAdapterAndUsesTheDesktopFormat)
{
    ASSERT_TRUE(Init());
    // Init's defaults give windowed 800 by 600. It logs the adapter's driver, description and
    // version, then the desktop mode and the chosen mode; only the two mode lines end in a
    // newline.
    EXPECT_EQ(m_log.Lines(),
              (Lines{"D3D Driver: fake", "Description: Fake adapter", "Version: 1.2.3.4",
                     "Desktop Mode: 1024 x 768 x X8R8G8B8\n", "Mode: 800 x 600 x X8R8G8B8\n"}));
    ASSERT_EQ(m_system->createdWith.size(), 1u);
    const d3d8::PresentParameters& used = m_system->createdWith[0];
    EXPECT_EQ(used.backBufferWidth, 800u);
    EXPECT_EQ(used.backBufferHeight, 600u);
    // Windowed, the back buffer takes the desktop's X8R8G8B8.
    EXPECT_EQ(used.backBufferFormat, Format::X8R8G8B8);
    // Windowed parameters: copy swapping, the default present interval and a D24S8 depth-stencil
    // buffer.
    EXPECT_EQ(used.swapEffect, d3d8::SwapEffect::Copy);
    EXPECT_TRUE(used.windowed);
    EXPECT_TRUE(used.enableAutoDepthStencil);
    EXPECT_EQ(used.autoDepthStencilFormat, Format::D24S8);
    EXPECT_EQ(used.presentationInterval, d3d8::PresentInterval::Default);
    // A successful Init also leaves a rect vertex buffer.
    EXPECT_NE(m_render.GetRectBuffer(), nullptr);
}

TEST_F(RenderD3D8Device, FullScreenTakesTheBestRankedModeOfTheSize)
{
    // Among the three 800 by 600 modes, full screen at the default 32 bits takes A8R8G8B8, though
    // it is listed second. The 1024 by 768 mode has the wrong size.
    m_system->modes = {{800, 600, 60, Format::R5G6B5},
                       {800, 600, 60, Format::A8R8G8B8},
                       {800, 600, 60, Format::X8R8G8B8},
                       {1024, 768, 60, Format::A8R8G8B8}};
    ASSERT_TRUE(Init(true));
    const d3d8::PresentParameters& used = m_system->createdWith.back();
    EXPECT_EQ(used.backBufferFormat, Format::A8R8G8B8);
    EXPECT_FALSE(used.windowed);
    // Full screen flips and presents immediately, where windowed copies and waits for the default
    // interval.
    EXPECT_EQ(used.swapEffect, d3d8::SwapEffect::Flip);
    EXPECT_EQ(used.presentationInterval, d3d8::PresentInterval::Immediate);
    EXPECT_TRUE(m_log.Contains("Mode: 800 x 600 x A8R8G8B8\n"));
}

TEST_F(RenderD3D8Device, WithoutAModeOfTheSizeOnlyWindowedStarts)
{
    // No 700 by 500 mode exists. Windowed still starts and logs the message, and full screen
    // fails.
    EXPECT_TRUE(Init(false, 32, 700, 500));
    EXPECT_TRUE(m_log.Contains("Can't find appropriate full screen video mode"));
    EXPECT_FALSE(Init(true, 32, 700, 500));
    // 16 bits wants a 16-bit mode; all 800 by 600 modes here are 32-bit.
    m_system->modes = {{800, 600, 60, Format::X8R8G8B8}, {800, 600, 60, Format::A8R8G8B8}};
    EXPECT_FALSE(Init(true, 16));
}

TEST_F(RenderD3D8Device, SixteenBitModesChooseADepthFormatTheAdapterTakes)
{
    // One adapter setup: the depth formats it accepts, the single Info line expected, whether a
    // depth-stencil buffer is kept, and which format.
    struct Case
    {
        std::vector<Format> accepted;
        const char* line;
        bool depth;
        Format format;
    };
    // The order shown: D24S8 if accepted, else D15S1 ahead of D24X4S4, so {D24X4S4, D15S1} gives
    // D15S1. With nothing accepted, the depth buffer is disabled.
    const Case cases[] = {
        {{Format::D24S8, Format::D15S1},
         "Info: Set ZB format to D3DFMT_D24S8",
         true,
         Format::D24S8},
        {{Format::D24X4S4, Format::D15S1},
         "Info: Set ZB format to D3DFMT_D15S1",
         true,
         Format::D15S1},
        {{Format::D24X4S4}, "Info: Set ZB format to D3DFMT_D24X4S4", true, Format::D24X4S4},
        {{}, "Info: Disable ZB", false, Format::D24S8},
    };
    for (const Case& c : cases)
    {
        m_log.Clear();
        m_system->depthFormats = c.accepted;
        // At 16 bits, X1R5G5B5 is chosen over R5G6B5 of the same size.
        m_system->modes = {{800, 600, 60, Format::R5G6B5},
                           {800, 600, 60, Format::X1R5G5B5},
                           {800, 600, 60, Format::X8R8G8B8}};
        ASSERT_TRUE(Init(true, 16)) << c.line;
        const d3d8::PresentParameters& used = m_system->createdWith.back();
        EXPECT_EQ(used.backBufferFormat, Format::X1R5G5B5);
        EXPECT_EQ(used.enableAutoDepthStencil, c.depth) << c.line;
        if (c.depth)
        {
            EXPECT_EQ(used.autoDepthStencilFormat, c.format) << c.line;
        }
        // Exactly one line starting with "Info: " per Init: the depth decision.
        long depthLines = 0;
        for (const std::string& line : m_log.Lines())
            depthLines += line.rfind("Info: ", 0) == 0;
        EXPECT_EQ(depthLines, 1) << c.line;
        EXPECT_TRUE(m_log.Contains(c.line));
    }
}

TEST_F(RenderD3D8Device, ThirtyTwoBitModesKeepD24S8WithoutACheck)
{
    // Nothing is accepted, yet 32 bits still gets D24S8 and no Info line, so no depth check runs.
    m_system->depthFormats = {};
    ASSERT_TRUE(Init(true));
    EXPECT_EQ(m_system->createdWith.back().autoDepthStencilFormat, Format::D24S8);
    for (const std::string& line : m_log.Lines())
        EXPECT_NE(line.rfind("Info: ", 0), 0u) << line;
}

TEST_F(RenderD3D8Device, InitFailuresAreLoggedAndOnlySomeStopIt)
{
    // A failure injected once, the mode tried, the log line expected and whether Init should still
    // succeed.
    struct Case
    {
        d3d8::FakeFailure failure;
        bool fullscreen;
        const char* line;
        bool result;
    };
    // Failing to create the adapter or device, or to read the desktop mode when windowed, makes
    // Init return false. A desktop-mode failure in full screen, a caps failure or a rect-buffer
    // failure is logged while Init returns true.
    const Case cases[] = {
        {d3d8::FakeFailure::CreateAdapter, false, "Can't create D3D interface", false},
        {d3d8::FakeFailure::GetDisplayMode, false, "Can't determine desktop video mode", false},
        {d3d8::FakeFailure::GetDisplayMode, true, "Can't determine desktop video mode", true},
        {d3d8::FakeFailure::CreateDevice, false, "Can't create D3D device", false},
        {d3d8::FakeFailure::GetDeviceCaps, false, "Error: Can't get device caps", true},
        {d3d8::FakeFailure::CreateVertexBuffer, false, "Error: failed to create rect vertex buffer",
         true},
    };
    for (const Case& c : cases)
    {
        m_log.Clear();
        // The count 1 makes only the next such call fail. Succeed clears it before the next case.
        m_system->Fail(c.failure, 1);
        EXPECT_EQ(Init(c.fullscreen), c.result) << c.line;
        EXPECT_TRUE(m_log.Contains(c.line)) << c.line;
        m_system->Succeed(c.failure);
    }
}

TEST_F(RenderD3D8Device, AFrameSetsItsStatesAndPresents)
{
    Start();
    // These settings do not survive BeginFrame. It sets Alpha blending, Point filtering, an alpha
    // test passing at 1 or above and clamped addressing.
    m_render.SetBlendMode(render::BlendMode::Additive);
    m_render.SetTextureFilter(render::TextureFilter::Linear);
    m_render.BeginFrame();
    EXPECT_TRUE(m_render.IsInFrame());
    EXPECT_EQ(RenderState(d3d8::RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(RenderState(d3d8::RenderState::AlphaRef), 1u);
    EXPECT_EQ(RenderState(d3d8::RenderState::AlphaFunc), uint32_t(d3d8::Cmp::GreaterEqual));
    EXPECT_EQ(StageState(0, d3d8::TextureStageState::AddressU),
              uint32_t(d3d8::TextureAddress::Clamp));
    EXPECT_EQ(StageState(0, d3d8::TextureStageState::AddressV),
              uint32_t(d3d8::TextureAddress::Clamp));
    EXPECT_EQ(m_render.GetBlendMode(), render::BlendMode::Alpha);
    EXPECT_EQ(RenderState(d3d8::RenderState::SrcBlend), uint32_t(d3d8::Blend::SrcAlpha));
    EXPECT_EQ(m_render.GetTextureFilter(), render::TextureFilter::Point);
    EXPECT_EQ(StageState(0, d3d8::TextureStageState::MagFilter),
              uint32_t(d3d8::TextureFilter::Point));
    m_render.EndFrame();
    EXPECT_FALSE(m_render.IsInFrame());
    // Only BeginScene, EndScene and Present appear among the device calls, one of each.
    EXPECT_EQ(Device().Calls(), (Lines{"BeginScene", "EndScene", "Present"}));
    m_render.EndFrame(); // outside a frame: nothing
    // The second EndFrame leaves the present count at one.
    EXPECT_EQ(Device().Presents(), 1);
}

TEST_F(RenderD3D8Device, ALostDeviceSkipsFramesUntilItCanBeReset)
{
    // The scoped fake platform records each requested sleep in m_sleeps.
    test::ScopedFakePlatform platform;
    Start();
    // While the device reports lost, BeginFrame opens no frame and EndFrame presents nothing; the
    // device sees no calls.
    m_system->cooperativeLevel = d3d8::Result::DeviceLost;
    m_render.BeginFrame();
    EXPECT_FALSE(m_render.IsInFrame());
    m_render.EndFrame();
    EXPECT_TRUE(Device().Calls().empty());

    // Resettable, but the first reset fails: a 100 ms pause and no frame.
    m_render.SetWorldMatrix(math::Matrix4::Translation(5.0f, 5.0f, 0.0f));
    m_render.DisableClip();
    // Not reset and resettable, with the next Reset failing: BeginFrame sleeps 100 ms and opens no
    // frame.
    m_system->cooperativeLevel = d3d8::Result::DeviceNotReset;
    m_system->Fail(d3d8::FakeFailure::Reset, 1);
    m_render.BeginFrame();
    EXPECT_FALSE(m_render.IsInFrame());
    EXPECT_EQ(platform->m_sleeps, std::vector<int>{100});
    // The success line appears only after a Reset that works.
    EXPECT_FALSE(m_log.Contains("device->Reset done from within BeginScene"));

    // The next one succeeds: the view is applied again and the frame opens.
    m_render.BeginFrame();
    EXPECT_TRUE(m_render.IsInFrame());
    EXPECT_TRUE(m_log.Contains("device->Reset done from within BeginScene"));
    // After the reset the view is set up again. The translation and the disabled clip set earlier
    // give way to identity and the full 800 by 600 clip. All four clip planes are enabled (mask
    // 15), depth testing is off and the projection is rebuilt.
    EXPECT_EQ(m_render.GetWorldMatrix(), math::Matrix4::Identity);
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(0, 0, 800, 600));
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 15u);
    EXPECT_EQ(RenderState(d3d8::RenderState::ZEnable), 0u);
    d3d8::Matrix projection;
    Device().GetTransform(d3d8::TransformType::Projection, projection);
    EXPECT_EQ(projection, d3d8::MatrixOrthoOffCenterLH(0, 800, 600, 0, 0, 1));
    // Two Resets, the failed one and the working one, then BeginScene, with only the one sleep.
    EXPECT_EQ(Device().Calls(), (Lines{"Reset", "Reset", "BeginScene"}));
    EXPECT_EQ(platform->m_sleeps.size(), 1u);
}

TEST_F(RenderD3D8Device, ResetDeviceLogsAndAppliesTheViewAgain)
{
    Start();
    m_system->cooperativeLevel = d3d8::Result::DeviceLost;
    m_system->Fail(d3d8::FakeFailure::Reset, 1);
    m_render.DisableClip();
    // With the device lost and Reset failing, ResetDevice logs three lines and still applies the
    // view again, turning clipping back on.
    m_render.ResetDevice();
    EXPECT_EQ(m_log.Lines(),
              (Lines{"D3D device lost", "Resetting D3D device", "Can't reset D3D device"}));
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 15u);

    m_log.Clear();
    // ForceReset logs its own single line and resets again, so the device shows two Resets.
    m_render.ForceReset();
    EXPECT_EQ(m_log.Lines(), Lines{"Restting D3D device"});
    EXPECT_EQ(Device().Calls(), (Lines{"Reset", "Reset"}));
}

TEST_F(RenderD3D8Device, SetFullscreenResetsWithTheOtherParametersAndANewRectBuffer)
{
    Start();
    // SetFullscreen resets the device with the windowed flag flipped, keeps those parameters as
    // active and makes a new rect buffer.
    EXPECT_TRUE(m_render.SetFullscreen(true));
    ASSERT_EQ(Device().Resets().size(), 1u);
    EXPECT_FALSE(Device().Resets()[0].windowed);
    EXPECT_FALSE(m_render.GetActiveParameters().windowed);
    EXPECT_NE(m_render.GetRectBuffer(), nullptr);

    // When the new rect buffer cannot be made, SetFullscreen still returns true. It logs the error
    // and leaves no buffer.
    m_system->Fail(d3d8::FakeFailure::CreateVertexBuffer, 1);
    EXPECT_TRUE(m_render.SetFullscreen(false));
    EXPECT_TRUE(Device().Resets()[1].windowed);
    EXPECT_TRUE(m_log.Contains("Error: failed to create rect vertex buffer"));
    EXPECT_EQ(m_render.GetRectBuffer(), nullptr);
}

TEST_F(RenderD3D8Device, ClearFillsTheTargetWithOpaqueBlack)
{
    Start();
    m_render.Clear();
    ASSERT_EQ(Device().Clears().size(), 1u);
    // Clear touches only the render target, with opaque black. The z of 1 and stencil of 0 pass
    // along unused.
    EXPECT_EQ(Device().Clears()[0].flags, d3d8::ClearFlags::Target);
    EXPECT_EQ(Device().Clears()[0].color, 0xFF000000u);
    EXPECT_EQ(Device().Clears()[0].z, 1.0f);
    EXPECT_EQ(Device().Clears()[0].stencil, 0u);
}

TEST_F(RenderD3D8Device, WithoutADeviceNothingHappens)
{
    // Without Init no device exists. Each call below returns without effect or log, and the world
    // matrix stays identity.
    m_render.BeginFrame();
    EXPECT_FALSE(m_render.IsInFrame());
    m_render.EndFrame();
    m_render.Clear();
    m_render.ResetDevice();
    m_render.ForceReset();
    m_render.SetViewSize(800.0f, 600.0f);
    m_render.SetBlendMode(render::BlendMode::Alpha);
    m_render.SetTextureFilter(render::TextureFilter::Linear);
    m_render.SetClipRect({0, 0, 1, 1});
    m_render.PushWorldMatrix();
    m_render.PopWorldMatrix();
    m_render.EnableStencilTest();
    m_render.ClearStencil();
    EXPECT_EQ(m_render.GetWorldMatrix(), math::Matrix4::Identity);
    EXPECT_EQ(m_system->Device(), nullptr);
    EXPECT_TRUE(m_log.Lines().empty());
}

TEST_F(RenderD3D8Device, TheViewSizeSetsAProjectionWithYDownAndClipsToTheView)
{
    // SetViewSize after Init builds the projection and a clip of the whole view.
    ASSERT_TRUE(Init());
    m_render.SetViewSize(800.0f, 600.0f);
    d3d8::Matrix projection;
    Device().GetTransform(d3d8::TransformType::Projection, projection);
    // Row vectors: (800, 600) lands at (1, -1), the bottom-right corner.
    const float x = 800 * projection.m[0][0] + 600 * projection.m[1][0] + projection.m[3][0];
    const float y = 800 * projection.m[0][1] + 600 * projection.m[1][1] + projection.m[3][1];
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, -1.0f);
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(0, 0, 800, 600));
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 15u);
}

TEST_F(RenderD3D8Device, WorldAndViewMatricesStackAndComposeInTheEnginesOrder)
{
    Start();
    m_render.SetWorldMatrix(math::Matrix4::Scaling(2.0f, 2.0f, 1.0f));
    m_render.MultiplyWorldMatrix(math::Matrix4::Translation(10.0f, 0.0f, 0.0f));
    // The multiplied translation acts first: (1, 0) moves to (11, 0), then scales to (22, 0).
    EXPECT_EQ(m_render.GetWorldMatrix().TransformPoint2({1.0f, 0.0f}), math::Vec2(22.0f, 0.0f));
    // The device holds the transpose: row vector (1, 0, 0, 1) lands at x = 22 too.
    d3d8::Matrix world;
    Device().GetTransform(d3d8::TransformType::World, world);
    // Row vector times matrix: x = 1 * m[0][0] + 1 * m[3][0].
    EXPECT_FLOAT_EQ(world.m[0][0] + world.m[3][0], 22.0f);

    const math::Matrix4 saved = m_render.GetWorldMatrix();
    m_render.PushWorldMatrix();
    m_render.SetWorldMatrix(math::Matrix4::Identity);
    m_render.PopWorldMatrix();
    // The pop restores the matrix saved by the push, undoing the identity set in between.
    EXPECT_EQ(m_render.GetWorldMatrix(), saved);
    m_render.PopWorldMatrix(); // empty: nothing
    EXPECT_EQ(m_render.GetWorldMatrix(), saved);

    m_render.SetViewMatrix(math::Matrix4::Translation(0.0f, 3.0f, 0.0f));
    m_render.PushViewMatrix();
    m_render.MultiplyViewMatrix(math::Matrix4::Scaling(1.0f, 2.0f, 1.0f));
    // The view matrix composes the same way: (0, 1) scales to (0, 2), then moves to (0, 5). The
    // second pop, on an empty stack, keeps the first matrix.
    EXPECT_EQ(m_render.GetViewMatrix().TransformPoint2({0.0f, 1.0f}), math::Vec2(0.0f, 5.0f));
    m_render.PopViewMatrix();
    m_render.PopViewMatrix();
    EXPECT_EQ(m_render.GetViewMatrix(), math::Matrix4::Translation(0.0f, 3.0f, 0.0f));
}

TEST_F(RenderD3D8Device, BlendModesProgramTheStagesAndTheFrameBufferBlend)
{
    // A blend mode number, the expected AlphaBlendEnable, and the source and destination blend
    // factors.
    struct Case
    {
        int mode;
        uint32_t enable;
        d3d8::Blend source;
        d3d8::Blend destination;
    };
    using B = d3d8::Blend;
    // Mode 0 and 7 leave source and destination as mode 6 set them.
    const Case cases[] = {
        {0, 0, B::One, B::One},      {1, 1, B::SrcAlpha, B::InvSrcAlpha},
        {2, 1, B::SrcAlpha, B::One}, {3, 1, B::Zero, B::One},
        {4, 1, B::One, B::Zero},     {5, 1, B::DestColor, B::Zero},
        {6, 1, B::One, B::One},      {7, 1, B::One, B::One},
    };
    Start();
    for (const Case& c : cases)
    {
        // Before each case the state is dirtied directly on the device: Max blend op and stage 1
        // disabled. The checks then show what SetBlendMode itself writes.
        m_render.SetBlendMode(render::BlendMode::Additive);
        Device().SetRenderState(d3d8::RenderState::BlendOp, d3d8::BlendOp::Max);
        Device().SetTextureStageState(1, d3d8::TextureStageState::ColorOp,
                                      d3d8::TextureOp::Disable);
        // The number a screen or a script passes.
        m_render.SetBlendMode(static_cast<render::BlendMode>(c.mode));
        // The number set comes back unchanged from GetBlendMode, even 7.
        EXPECT_EQ(static_cast<int>(m_render.GetBlendMode()), c.mode);
        EXPECT_EQ(RenderState(d3d8::RenderState::AlphaBlendEnable), c.enable) << c.mode;
        EXPECT_EQ(RenderState(d3d8::RenderState::SrcBlend), uint32_t(c.source)) << c.mode;
        EXPECT_EQ(RenderState(d3d8::RenderState::DestBlend), uint32_t(c.destination)) << c.mode;
        // Only modes 1 to 6 reset the blend op to Add; 0 and 7 leave the Max set above.
        const bool setsOp = c.mode >= 1 && c.mode <= 6;
        EXPECT_EQ(RenderState(d3d8::RenderState::BlendOp),
                  uint32_t(setsOp ? d3d8::BlendOp::Add : d3d8::BlendOp::Max))
            << c.mode;
        // In every mode both stages modulate the texture, by diffuse on stage 0 and specular on
        // stage 1, for colour and alpha.
        for (uint32_t stage = 0; stage < 2; ++stage)
        {
            const auto argument =
                stage == 0 ? d3d8::TextureArg::Diffuse : d3d8::TextureArg::Specular;
            EXPECT_EQ(StageState(stage, d3d8::TextureStageState::ColorOp),
                      uint32_t(d3d8::TextureOp::Modulate));
            EXPECT_EQ(StageState(stage, d3d8::TextureStageState::ColorArg1),
                      uint32_t(d3d8::TextureArg::Texture));
            EXPECT_EQ(StageState(stage, d3d8::TextureStageState::ColorArg2), uint32_t(argument));
            EXPECT_EQ(StageState(stage, d3d8::TextureStageState::AlphaOp),
                      uint32_t(d3d8::TextureOp::Modulate));
            EXPECT_EQ(StageState(stage, d3d8::TextureStageState::AlphaArg2), uint32_t(argument));
        }
    }
}

TEST_F(RenderD3D8Device, TextureFiltersSetMagnificationAndMinification)
{
    struct Case
    {
        int filter;
        d3d8::TextureFilter expected;
    };
    // 9 keeps what the filter before it (3) set.
    const Case cases[] = {{0, d3d8::TextureFilter::None},
                          {1, d3d8::TextureFilter::Point},
                          {2, d3d8::TextureFilter::Linear},
                          {3, d3d8::TextureFilter::Anisotropic},
                          {9, d3d8::TextureFilter::Anisotropic}};
    Start();
    for (const Case& c : cases)
    {
        m_render.SetTextureFilter(static_cast<render::TextureFilter>(c.filter));
        // GetTextureFilter returns the number passed, 9 included.
        EXPECT_EQ(static_cast<int>(m_render.GetTextureFilter()), c.filter);
        EXPECT_EQ(StageState(0, d3d8::TextureStageState::MagFilter), uint32_t(c.expected))
            << c.filter;
        EXPECT_EQ(StageState(0, d3d8::TextureStageState::MinFilter), uint32_t(c.expected))
            << c.filter;
    }
    EXPECT_TRUE(m_log.Lines().empty());

    // One failing stage-state call fails the magnification filter only: it is logged, and the
    // minification filter is still set.
    m_system->Fail(d3d8::FakeFailure::SetTextureStageState, 1);
    m_render.SetTextureFilter(render::TextureFilter::Linear);
    EXPECT_EQ(m_log.Lines(), Lines{"Error: setting MAGFILTER failed"});
    EXPECT_EQ(StageState(0, d3d8::TextureStageState::MinFilter),
              uint32_t(d3d8::TextureFilter::Linear));
    m_log.Clear();
    // Without a count every call fails, and both failures are logged.
    m_system->Fail(d3d8::FakeFailure::SetTextureStageState);
    m_render.SetTextureFilter(render::TextureFilter::Point);
    EXPECT_EQ(m_log.Lines(),
              (Lines{"Error: setting MAGFILTER failed", "Error: setting MINFILTER failed"}));
}

TEST_F(RenderD3D8Device, ClipRectanglesGoThroughTheWorldMatrixAndStack)
{
    Start();
    m_render.SetWorldMatrix(math::Matrix4::Translation(100.0f, 50.0f, 0.0f));
    m_render.SetClipRect({10, 20, 30, 40});
    // (10, 20, 30, 40) moved by (100, 50) gives (110, 70, 130, 90).
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(110, 70, 130, 90));
    // Each plane keeps its side of the rectangle: the centre is inside all four.
    for (uint32_t i = 0; i < 4; ++i)
    {
        d3d8::Plane plane;
        Device().GetClipPlane(i, plane);
        const math::Plane engine(plane.a, plane.b, plane.c, plane.d);
        EXPECT_GT(engine.Evaluate({120, 80, 0}), 0.0f) << i;
    }
    d3d8::Plane top;
    Device().GetClipPlane(0, top);
    // Plane 0 is the top edge: y = 69, just above 70, is outside.
    EXPECT_LT(math::Plane(top.a, top.b, top.c, top.d).Evaluate({120, 69, 0}), 0.0f);

    m_render.PushClipRect();
    m_render.DisableClip();
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 0u);
    // Disabling clears the plane mask but keeps the stored rectangle.
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(110, 70, 130, 90));
    m_render.SetClipRect({0, 0, 1, 1});
    m_render.PopClipRect(); // not transformed again
    // The pop restores the pushed rectangle without moving it again and enables the planes.
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(110, 70, 130, 90));
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 15u);
    m_render.DisableClip();
    m_render.PopClipRect(); // empty: clipping stays off
    // The pop on the empty stack leaves clipping off.
    EXPECT_EQ(RenderState(d3d8::RenderState::ClipPlaneEnable), 0u);
}

TEST_F(RenderD3D8Device, StencilOperationsSetTheirStates)
{
    Start();
    m_render.ClearStencil();
    ASSERT_EQ(Device().Clears().size(), 1u);
    // ClearStencil clears only the stencil, to 0.
    EXPECT_EQ(Device().Clears()[0].flags, d3d8::ClearFlags::Stencil);
    EXPECT_EQ(Device().Clears()[0].stencil, 0u);
    m_render.EnableStencilTest();
    // The test passes where the stencil equals 1.
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilEnable), 1u);
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilFunc), uint32_t(d3d8::Cmp::Equal));
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilRef), 1u);
    m_render.BeginStencilWrite();
    // The write pass always passes and replaces the stencil with the reference, over the full
    // mask. EndStencilWrite goes back to an equal test that keeps it.
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilFunc), uint32_t(d3d8::Cmp::Always));
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilPass), uint32_t(d3d8::StencilOp::Replace));
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilFail), uint32_t(d3d8::StencilOp::Keep));
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilWriteMask), 0xFFFFFFFFu);
    m_render.EndStencilWrite();
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilFunc), uint32_t(d3d8::Cmp::Equal));
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilPass), uint32_t(d3d8::StencilOp::Keep));
    m_render.DisableStencilTest();
    EXPECT_EQ(RenderState(d3d8::RenderState::StencilEnable), 0u);
}

TEST_F(RenderD3D8Device, TheCursorTakesLevelZeroOfTheTexture)
{
    Start();
    core::ptr<render::ITexture> texture(m_render.CreateEmptyTexture(32, 32));
    // An empty pointer hides the cursor.
    m_render.SetCursor({});
    EXPECT_FALSE(Device().CursorShown());
    m_render.SetCursor(texture);
    EXPECT_NE(Device().CursorImage(), nullptr);
    EXPECT_EQ(Device().CursorHotSpotX(), 0u);
    EXPECT_EQ(Device().CursorHotSpotY(), 0u);
    // A real texture becomes the cursor image with its hot spot at (0, 0), and the cursor is
    // shown.
    EXPECT_TRUE(Device().CursorShown());

    // A texture without pixels leaves the cursor as it was.
    d3d8::ISurface* before = Device().CursorImage();
    // The next texture creation fails, so this texture has no pixels.
    m_system->Fail(d3d8::FakeFailure::CreateTexture, 1);
    core::ptr<render::ITexture> empty(m_render.CreateEmptyTexture(32, 32));
    m_render.SetCursor(empty);
    EXPECT_EQ(Device().CursorImage(), before);
}

} // namespace
