#include "compat/d3d8/IDevice.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// A sprite and an image under an affine effect, drawn on real OpenGL (Mesa's software renderer
// through SDL's offscreen driver) and checked at probe pixels.
class SpriteScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(test::StartHeadlessVideo()) << SDL_GetError();
        ASSERT_TRUE(m_render.Init(800, 600, 32, false));
        m_render.SetViewSize(800.0f, 600.0f);
        render::Render::Get().SetImplementation(&m_render);
        effects::EffectFactory::Destroy();
        effects::RegisterEffects();
    }

    void TearDown() override
    {
        effects::EffectFactory::Destroy();
        render::TextureCache::Destroy();
        settings::Localization::Destroy();
        io::XmlCache::Destroy();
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

    test::FakeClock m_clock;
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::LogCapture m_log;
    render::RenderD3D8 m_render;
    std::vector<uint32_t> m_pixels;
};

// 6 by 4: three red columns, then three green ones.
std::string Halves()
{
    std::vector<uint32_t> pixels(6 * 4);
    for (int i = 0; i < 24; ++i)
        pixels[static_cast<size_t>(i)] = i % 6 < 3 ? kRed : kGreen;
    return test::PngOf(6, 4, pixels);
}

TEST_F(SpriteScene, AffineEffectTurnsItsSpriteAndTintsItsImage)
{
    m_dir.Write("data/gfx/halves.png", Halves());
    m_dir.Write("data/sprites/halves.xml", R"(<sprite w="120" h="80">
        <animation name="ambient" default="true" loop="true">
          <frame texture="data/gfx/halves.png" w="1" h="1"/>
        </animation></sprite>)");
    // A quarter turn about (400, 300), in blue; the sprite's top-left corner and the image's
    // centre sit at their own points inside it.
    m_dir.Write("data/effects/turn.xml", R"(<effect>
        <affine x="400" y="300" loop="1">
          <key tm="0"><scale x="1" y="1"/><angle value="90"/><color value="0000ff"/></key>
          <key tm="1000"><scale x="1" y="1"/><angle value="90"/><color value="0000ff"/></key>
          <sprite x="400" y="300" filename="data/sprites/halves.xml"/>
          <image x="600" y="300" w="20" h="20" color="ff0000"/>
        </affine></effect>)");
    effects::Effect effect(std::string("data/effects/turn.xml"));
    ASSERT_EQ(effect.GetChildren().size(), 1u);
    ASSERT_EQ(effect.GetChildren()[0]->GetChildren().size(), 2u);
    effect.Start(false);
    effect.Update();

    m_render.BeginFrame();
    ASSERT_TRUE(m_render.IsInFrame());
    m_render.Clear();
    effect.Draw();
    m_render.EndFrame();
    m_pixels = m_render.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(m_pixels.size(), 800u * 600u);
    SaveScreenshot("sprite_scene.png");

    // The sprite (400..520, 300..380) turns into (320..400, 300..420): its red left half on top.
    Probe(321, 301, kRed);
    Probe(360, 330, kRed);
    Probe(398, 358, kRed);
    Probe(321, 362, kGreen);
    Probe(360, 390, kGreen);
    Probe(398, 418, kGreen);
    Probe(318, 330, kBlack);
    Probe(402, 330, kBlack);
    Probe(360, 422, kBlack);
    Probe(360, 298, kBlack);
    // Where it stood unturned there is nothing.
    Probe(460, 340, kBlack);
    // The image, centred on (600, 300), turns to (400, 500), in the affine effect's blue.
    Probe(391, 491, kBlue);
    Probe(400, 500, kBlue);
    Probe(408, 508, kBlue);
    Probe(400, 488, kBlack);
    Probe(600, 300, kBlack);
}

} // namespace
