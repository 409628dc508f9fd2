#include "compat/d3d8/IDevice.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/StreamOf.h"
#include "vesk/gui/DMesh.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <vector>

namespace
{

// A wave mesh on real OpenGL (Mesa's software renderer, SDL's offscreen driver): its triangles
// run clockwise on screen, so none of them may be culled.
TEST(DMeshGL, DrawsItsTexturedGridWithEveryTriangle)
{
    ASSERT_TRUE(test::StartHeadlessVideo());
    render::Render::Destroy();
    render::RenderD3D8 renderer;
    ASSERT_TRUE(renderer.Init(800, 600, 32, false));
    renderer.SetViewSize(800.0f, 600.0f);
    render::Render::Get().SetImplementation(&renderer);

    // Red on the left half, blue on the right.
    std::vector<uint32_t> pixels(16 * 16, 0xFFFF0000u);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = 0xFF0000FFu;
    const core::ptr<render::ITexture> texture =
        renderer.CreateTexture(test::StreamOf(test::PngOf(16, 16, pixels), "wave.png"));
    ASSERT_TRUE(texture);
    {
        gui::DMesh mesh("wave", math::Rect(100, 100, 300, 200), texture);
        mesh.Update();
        renderer.BeginFrame();
        ASSERT_TRUE(renderer.IsInFrame());
        renderer.Clear();
        mesh.Draw();
        renderer.EndFrame();
    }
    const std::vector<uint32_t> screen = renderer.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(screen.size(), 800u * 600u);
    const auto at = [&](int x, int y) { return screen[static_cast<size_t>(y * 800 + x)]; };
    // Linear filtering mixes in a little of the neighbouring texel, across the wrap too.
    const auto red = [](uint32_t pixel)
    { return (pixel >> 16 & 0xFFu) > 0xC0u && (pixel & 0xFFu) < 0x40u; };
    const auto blue = [](uint32_t pixel)
    { return (pixel >> 16 & 0xFFu) < 0x40u && (pixel & 0xFFu) > 0xC0u; };
    // Probes in both triangles of cells all over the grid, away from the waving edges.
    for (const int y : {106, 113, 147, 152, 186, 194})
    {
        for (const int x : {106, 113, 147, 152, 186})
            EXPECT_TRUE(red(at(x, y)))
                << std::hex << at(x, y) << std::dec << " at " << x << ", " << y;
        for (const int x : {214, 247, 252, 286, 294})
            EXPECT_TRUE(blue(at(x, y)))
                << std::hex << at(x, y) << std::dec << " at " << x << ", " << y;
    }
    EXPECT_EQ(at(50, 50) & 0xFFFFFFu, 0u);
    EXPECT_EQ(at(350, 150) & 0xFFFFFFu, 0u);
    render::Render::Destroy();
}

} // namespace
