#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/IDevice.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/math/Matrix4.h"
#include "vesk/render/FontBMF.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextLabel.h"
#include "vesk/render/TextureCache.h"
#include "vesk/render/Tile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kYellow = 0xFFFFFF00u;

// One frame of the engine's usual drawing on real OpenGL (Mesa's software renderer, SDL's
// offscreen driver), checked at probe pixels; the pictures kept at their own size (true) or
// padded to power-of-two squares, which must not show.
class RenderD3D8Scene : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(test::StartHeadlessVideo()) << SDL_GetError();
        ASSERT_TRUE(m_render.Init(800, 600, 32, false));
        m_render.SetViewSize(800.0f, 600.0f);
        dynamic_cast<d3d8::DeviceGL&>(*m_render.GetDevice()).SetAnySizeTextures(GetParam());
        render::Render::Get().SetImplementation(&m_render);
    }

    void TearDown() override
    {
        render::TextureCache::Destroy();
        io::Loader::Destroy();
        render::Render::Get().SetImplementation(nullptr);
    }

    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y * 800 + x)]; }

    void Probe(int x, int y, uint32_t expected) const
    {
        EXPECT_EQ(Pixel(x, y), expected) << "at " << x << ", " << y << std::hex << ": 0x"
                                         << Pixel(x, y) << " instead of 0x" << expected;
    }

    void SaveScreenshot(const std::string& name) const
    {
        const char* folder = std::getenv("VESK_SCREENSHOT_DIR");
        if (!folder || !*folder)
            return;
        const std::string bytes = test::PngOf(800, 600, m_pixels);
        if (FILE* file = std::fopen((std::string(folder) + "/" + name).c_str(), "wb"))
        {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
    }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::LogCapture m_log;
    render::RenderD3D8 m_render;
    std::vector<uint32_t> m_pixels;
};

// 6 by 4: three red columns, then three green ones; when padded, to 8 by 8 with scales 0.75 and
// 0.5.
std::string Halves()
{
    std::vector<uint32_t> pixels(6 * 4);
    for (int i = 0; i < 24; ++i)
        pixels[static_cast<size_t>(i)] = i % 6 < 3 ? kRed : kGreen;
    return test::PngOf(6, 4, pixels);
}

// 16 by 16, transparent but for glyph 'A', a white 4 by 6 block at (0, 0), and glyph 'B', a
// yellow 3 by 6 block at (4, 0) with a transparent hole at its middle column's third row.
std::string FontPicture()
{
    std::vector<uint32_t> pixels(16 * 16, 0x00000000u);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            pixels[static_cast<size_t>(y * 16 + x)] = x < 4 ? kWhite : kYellow;
    pixels[2 * 16 + 5] = 0x00000000u;
    return test::PngOf(16, 16, pixels);
}

TEST_P(RenderD3D8Scene, TilesClippingMaskAndTextLandOnTheirPixels)
{
    m_dir.Write("data/fonts/tiny.png", FontPicture());
    render::FontBMF font(test::StreamOf(R"(<font filename="tiny.png" size="16">
        <char id="65" x="0" y="0" width="4" height="6" xadvance="5"/>
        <char id="66" x="4" y="0" width="3" height="6" xadvance="4"/>
        <char id="32" x="0" y="0" width="0" height="0" xadvance="3"/>
      </font>)",
                                        "data/fonts/tiny.xml"));
    ASSERT_NE(font.GetTexture(), nullptr);
    const core::ptr<render::TextLabel> label = font.CreateText("AB A", 0, math::Color(1, 1, 1, 1));
    const core::ptr<render::ITexture> halves(
        m_render.CreateTexture(test::StreamOf(Halves(), "halves.png")));
    ASSERT_TRUE(halves);
    ASSERT_FLOAT_EQ(halves->GetScaleU(), GetParam() ? 1.0f : 0.75f);

    m_render.BeginFrame();
    ASSERT_TRUE(m_render.IsInFrame());
    m_render.Clear();

    // Tiles: the whole picture, 20 pixels per texel; then its right half only.
    m_render.DrawTile({20, 20, 140, 100}, render::Tile(halves));
    m_render.DrawTile({160, 20, 220, 100}, render::Tile(halves, math::Rect(0.5f, 0, 1, 1)));
    // A tinted tile without a texture.
    m_render.DrawTile({240, 20, 260, 40}, render::Tile({}, math::Color(0, 0, 1, 1)));

    // A white rectangle clipped to (200, 200, 300, 250).
    m_render.SetClipRect({200, 200, 300, 250});
    m_render.FillRect({150, 150, 350, 300}, math::Color(1, 1, 1, 1));
    m_render.SetClipRect({0, 0, 800, 600});

    // A progress bar at 60 %: the mask lets through the first 60 of 100 pixels.
    m_render.ClearStencil();
    m_render.EnableStencilTest();
    m_render.BeginStencilWrite();
    m_render.SetBlendMode(render::BlendMode::NoColor);
    m_render.FillRect({400, 100, 460, 120}, math::Color(1, 1, 1, 1));
    m_render.EndStencilWrite();
    m_render.SetBlendMode(render::BlendMode::Alpha);
    m_render.DrawTile({400, 100, 500, 120}, render::Tile({}, math::Color(0, 0, 1, 1)));
    m_render.DisableStencilTest();

    // A line of text placed by the world matrix.
    m_render.PushWorldMatrix();
    m_render.SetWorldMatrix(math::Matrix4::Translation(600, 300, 0));
    m_render.DrawVertexBuffer(label->m_vertices.get(), label->m_texture.Get());
    m_render.PopWorldMatrix();

    m_render.EndFrame();
    m_pixels = m_render.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(m_pixels.size(), 800u * 600u);
    SaveScreenshot("render_scene.png");

    // Tiles: texel edges every 20 pixels, no padding showing at the far edge.
    Probe(20, 20, kRed);
    Probe(79, 60, kRed);
    Probe(80, 60, kGreen);
    Probe(139, 99, kGreen);
    Probe(140, 60, kBlack);
    Probe(19, 60, kBlack);
    Probe(160, 20, kGreen);
    Probe(219, 99, kGreen);
    Probe(240, 20, kBlue);
    Probe(259, 39, kBlue);
    Probe(260, 39, kBlack);

    // Clipped rectangle.
    Probe(200, 200, kWhite);
    Probe(299, 249, kWhite);
    Probe(199, 220, kBlack);
    Probe(300, 220, kBlack);
    Probe(250, 199, kBlack);
    Probe(250, 250, kBlack);

    // Progress bar: the mask wrote no colour, the bar shows only where the mask is.
    Probe(400, 100, kBlue);
    Probe(459, 119, kBlue);
    Probe(460, 110, kBlack);
    Probe(499, 110, kBlack);
    Probe(430, 99, kBlack);

    // "AB A" from (600, 300): A at 600..603, B at 605..607 (hole at 606, 302), A at 612..615.
    Probe(600, 300, kWhite);
    Probe(603, 305, kWhite);
    Probe(604, 302, kBlack);
    Probe(605, 300, kYellow);
    Probe(607, 305, kYellow);
    Probe(606, 302, kBlack);
    Probe(610, 302, kBlack);
    Probe(612, 300, kWhite);
    Probe(615, 305, kWhite);
    Probe(616, 302, kBlack);
    Probe(600, 306, kBlack);
}

INSTANTIATE_TEST_SUITE_P(AnySizeOrPadded, RenderD3D8Scene, ::testing::Bool());

} // namespace
