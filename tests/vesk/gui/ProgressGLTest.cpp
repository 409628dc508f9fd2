/*
 * Draws a progress bar through the D3D8 renderer on a headless video device and reads the back
 * buffer to check real pixels. The suite starts the video once, before any test. Each test then
 * sets up an 800 by 600 renderer and installs it as the global render implementation, and TearDown
 * removes it again so later tests do not draw into a destroyed renderer.
 */
#include "compat/d3d8/IDevice.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/LogCapture.h"
#include "vesk/core/Context.h"
#include "vesk/gui/Progress.h"
#include "vesk/render/RenderD3D8.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdint>
#include <vector>

namespace
{

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class ProgressGL : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test::StartHeadlessVideo()); }

    void SetUp() override
    {
        ASSERT_TRUE(m_render.Init(800, 600, 32, false));
        m_render.SetViewSize(800.0f, 600.0f);
        render::Render::Get().SetImplementation(&m_render);
    }

    void TearDown() override { render::Render::Get().SetImplementation(nullptr); }

    test::LogCapture m_log;
    render::RenderD3D8 m_render;
};

TEST_F(ProgressGL, FrontPictureShowsOnlyOverTheFill)
{
    core::Context::Get().Set("done", core::Value(0.6f));
    TiXmlDocument document;
    document.Parse(R"(<progress x="100" y="100" w="100" h="20" value_key="done">
                        <back color="0000ff"/><front color="ff0000"/>
                      </progress>)");
    gui::Progress bar(document.RootElement());

    m_render.BeginFrame();
    m_render.Clear();
    bar.Draw();
    m_render.EndFrame();
    const std::vector<uint32_t> pixels = m_render.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 800u * 600u);

    // The bar covers columns 100 to 199 and rows 100 to 119. At 0.6 the fill takes 60 of its 100
    // columns, 100 to 159, so the red front shows up to 159 and the blue back from 160. Each point
    // one pixel outside an edge keeps the cleared black.
    const struct
    {
        int x;
        int y;
        uint32_t colour;
    } probes[] = {
        {100, 100, kRed},  {159, 119, kRed},   {160, 110, kBlue}, {199, 119, kBlue},
        {99, 110, kBlack}, {200, 110, kBlack}, {150, 99, kBlack}, {150, 120, kBlack},
    };
    for (const auto& p : probes)
        EXPECT_EQ(pixels[static_cast<size_t>(p.y * 800 + p.x)], p.colour)
            << "at " << p.x << ", " << p.y;
}

} // namespace
