#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/TextureBase.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"
#include "vesk/math/Color.h"
#include "vesk/math/Rect.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderModes.h"
#include "vesk/render/TextureD3D8.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The renderer on real OpenGL (Mesa's software renderer, SDL's offscreen driver), without a
// platform window: the device draws into a hidden window of its own.
class RenderD3D8GL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(test::StartHeadlessVideo()) << SDL_GetError();
        ASSERT_TRUE(m_render.Init(800, 600, 32, false));
        m_render.SetViewSize(800.0f, 600.0f);
    }

    test::LogCapture m_log;
    render::RenderD3D8 m_render;
};

TEST_F(RenderD3D8GL, StartsAndPresentsFramesOfTheBackBuffer)
{
    EXPECT_TRUE(m_log.Contains("Mode: 800 x 600 x " +
                               std::string(render::RenderD3D8::FormatName(
                                   m_render.GetActiveParameters().backBufferFormat)) +
                               "\n"));
    for (int frame = 0; frame < 3; ++frame)
    {
        m_render.BeginFrame();
        ASSERT_TRUE(m_render.IsInFrame());
        m_render.Clear();
        m_render.EndFrame();
    }
    const std::vector<uint32_t> pixels = m_render.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    EXPECT_EQ(pixels[0], 0xFF000000u);
    EXPECT_EQ(pixels[600 * 800 - 1], 0xFF000000u);
}

// Square power-of-two textures asked for, as the oldest cards did.
// A 100 by 30 picture made on a device that takes any size (true) or asks for power-of-two
// squares, as the oldest cards did: bluish, its top right pixel half see-through red.
core::ptr<render::ITexture> Picture(render::RenderD3D8& renderer, bool anySize)
{
    dynamic_cast<d3d8::DeviceGL&>(*renderer.GetDevice()).SetAnySizeTextures(anySize);
    std::vector<uint32_t> pixels(100 * 30, 0xFF336699u);
    pixels[99] = 0x80FF0000u;
    return renderer.CreateTexture(test::StreamOf(test::PngOf(100, 30, pixels), "data/gfx/a.png"));
}

TEST_F(RenderD3D8GL, TexturesKeepTheirSizeAndPixelsWithoutASystemCopyUntilLocked)
{
    const core::ptr<render::ITexture> texture = Picture(m_render, true);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 100);
    EXPECT_EQ(texture->GetHeight(), 30);
    EXPECT_EQ(texture->GetScaleU(), 1.0f);
    auto* device = dynamic_cast<render::TextureD3D8&>(*texture).GetD3DTexture();
    EXPECT_TRUE(dynamic_cast<d3d8::TextureBase&>(*device).Pixels().empty());
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(texture->GetPixel(99, 0), 0x80FF0000u);
    EXPECT_EQ(texture->GetPixel(99, 29), 0xFF336699u);
    texture->Unlock();
}

TEST_F(RenderD3D8GL, TexturesArePaddedAndKeepTheirPixels)
{
    const core::ptr<render::ITexture> texture = Picture(m_render, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_FLOAT_EQ(texture->GetScaleU(), 0.78125f);
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF336699u);
    EXPECT_EQ(texture->GetPixel(99, 0), 0x80FF0000u);
    EXPECT_EQ(texture->GetPixel(100, 0), 0x80FF0000u);
    texture->Unlock();

    // A full device reset keeps managed textures.
    m_render.ForceReset();
    texture->Lock(true);
    EXPECT_EQ(texture->GetPixel(0, 0), 0xFF336699u);
    texture->Unlock();
}

// A white picture whose sides are not powers of two, drawn four times its size with linear
// filtering over black: its right and bottom edges stay as white as its top and left ones.
TEST_F(RenderD3D8GL, LinearFilteringKeepsTheEdgesOfAPaddedPicture)
{
    dynamic_cast<d3d8::DeviceGL&>(*m_render.GetDevice()).SetAnySizeTextures(false);
    const std::vector<uint32_t> white(6 * 6, 0xFFFFFFFFu);
    const core::ptr<render::ITexture> texture =
        m_render.CreateTexture(test::StreamOf(test::PngOf(6, 6, white), "data/gfx/white.png"));
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->GetWidth(), 8);
    m_render.BeginFrame();
    m_render.Clear();
    m_render.SetTextureFilter(render::TextureFilter::Linear);
    m_render.DrawTexture(math::Rect(100.0f, 100.0f, 124.0f, 124.0f), math::Color(1, 1, 1, 1),
                         texture.Get(), math::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    m_render.EndFrame();
    const std::vector<uint32_t> pixels = m_render.GetDevice()->ReadBackBuffer();
    ASSERT_EQ(pixels.size(), 800u * 600u);
    const auto at = [&](int x, int y) { return pixels[size_t(y) * 800u + size_t(x)] & 0xFFFFFFu; };
    EXPECT_EQ(at(112, 100), 0xFFFFFFu) << "top";
    EXPECT_EQ(at(100, 112), 0xFFFFFFu) << "left";
    EXPECT_EQ(at(123, 112), 0xFFFFFFu) << "right";
    EXPECT_EQ(at(112, 123), 0xFFFFFFu) << "bottom";
    EXPECT_EQ(at(123, 123), 0xFFFFFFu) << "corner";
    EXPECT_EQ(at(125, 112), 0u) << "outside";
}

TEST_F(RenderD3D8GL, BuffersAndTheCursorWorkOnTheRealDevice)
{
    std::unique_ptr<render::IVertexBuffer> buffer(m_render.CreateVertexBuffer(6));
    buffer->Lock();
    for (int i = 0; i < 6; ++i)
        buffer->SetVertex(i, {float(i), 0, 0}, {0, 0}, math::Color(1, 1, 1, 1));
    buffer->Unlock();
    buffer->SetCount(6);
    EXPECT_EQ(buffer->GetCount(), 6);

    core::ptr<render::ITexture> cursor(m_render.CreateEmptyTexture(32, 32));
    cursor->Lock(false);
    cursor->Fill(math::Color(1, 1, 1, 1));
    cursor->Unlock();
    m_render.SetCursor(cursor);
    EXPECT_FALSE(m_log.Contains("Can't create texture"));
}

} // namespace
