#include "compat/d3d8/DeviceGL.h"
#include "tests/support/HeadlessVideo.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Quad.h"
#include "vesk/render/IIndexBuffer.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/Tile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// The renderer's drawing on real OpenGL, once with the device batching its draws and once not:
// the two pictures must be the same to the bit.
class RenderD3D8Batch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(test::StartHeadlessVideo()) << SDL_GetError();
        ASSERT_TRUE(m_render.Init(400, 300, 32, false));
        m_render.SetViewSize(400.0f, 300.0f);
        m_device = dynamic_cast<d3d8::DeviceGL*>(m_render.GetDevice());
        ASSERT_NE(m_device, nullptr);
        // 7 by 5; every texel of its own colour, some see-through.
        std::vector<uint32_t> pixels(35);
        for (uint32_t i = 0; i < 35; ++i)
            pixels[i] = (i % 3 == 0 ? 0x60000000u : 0xFF000000u) | (i * 0x0B1D07u & 0xFFFFFFu);
        m_picture = core::ptr<render::ITexture>(
            m_render.CreateTexture(test::StreamOf(test::PngOf(7, 5, pixels), "a.png")));
        m_second = core::ptr<render::ITexture>(m_render.CreateTexture(test::StreamOf(
            test::PngOf(2, 2, {0xFF808080u, 0xFF4080C0u, 0x80FFFFFFu, 0xFFC08040u}), "b.png")));
        ASSERT_TRUE(m_picture && m_second);
    }

    // One frame of the scene, read back.
    std::vector<uint32_t> Frame(bool batching)
    {
        m_device->SetBatching(batching);
        const uint64_t before = m_device->Counts().drawCalls;
        m_render.BeginFrame();
        m_render.Clear();
        Scene();
        m_render.EndFrame();
        m_calls = m_device->Counts().drawCalls - before;
        return m_device->ReadBackBuffer();
    }

    // count sprites in runs as screens draw them: pictures, then tinted textures (every fourth
    // of another picture), then plain shadows; each placed by a translation and scale.
    void Sprites(int count, float x, float y)
    {
        for (int kind = 0; kind < 3; ++kind)
            for (int i = 0; i < count; ++i)
            {
                m_render.PushWorldMatrix();
                m_render.MultiplyWorldMatrix(
                    math::Matrix4::Translation(x + static_cast<float>(i * 7 % 60),
                                               y + static_cast<float>(i * 5 % 23), 0) *
                    math::Matrix4::Scaling(1.0f + static_cast<float>(i % 3) * 0.5f, 1.5f, 1));
                const float fade = static_cast<float>(i) * 0.03f;
                if (kind == 0)
                    m_render.DrawTile(
                        {0, 0, 7, 5},
                        render::Tile(m_picture, math::Color(1, 1 - fade, 1, 1 - fade)));
                else if (kind == 1)
                    m_render.DrawTexture({3, 3, 9, 8}, math::Color(0.5f, 1, 1, 1),
                                         i % 4 ? m_picture.Get() : m_second.Get(),
                                         {0.25f, 0, 1, 0.75f});
                else
                    m_render.FillRect({-2, 6, 1, 9}, math::Color(0, 0.5f, 1, 0.5f));
                m_render.PopWorldMatrix();
            }
    }

    void Scene()
    {
        // Every blend mode over overlapping sprites, under both filters.
        for (int mode = 0; mode <= 6; ++mode)
        {
            m_render.SetBlendMode(static_cast<render::BlendMode>(mode));
            m_render.SetTextureFilter(mode % 2 ? render::TextureFilter::Linear
                                               : render::TextureFilter::Point);
            Sprites(12, static_cast<float>(10 + mode * 50), 10);
        }
        m_render.SetBlendMode(render::BlendMode::Alpha);

        // Clip rectangles set under a moved world, stacked and popped.
        m_render.PushWorldMatrix();
        m_render.SetWorldMatrix(math::Matrix4::Translation(20, 60, 0));
        m_render.SetClipRect({5.5f, 3, 80, 50});
        m_render.PushClipRect();
        Sprites(20, 0, 0);
        m_render.SetClipRect({30, 10, 55, 70});
        Sprites(10, 20, 20);
        m_render.PopClipRect();
        Sprites(5, 40, 30);
        m_render.PopWorldMatrix();
        m_render.SetClipRect({0, 0, 400, 300});

        // Colour and alpha overrides, stacked.
        m_render.SetAlphaOverride(0.5f);
        Sprites(8, 120, 60);
        m_render.PushColorOverride();
        m_render.SetColorOverride(math::Color(1, 0.25f, 0, 0.75f));
        Sprites(8, 160, 70);
        m_render.PopColorOverride();
        m_render.ResetAlphaOverride();

        // A stencil mask: bars written without colour, sprites shown only through them.
        m_render.ClearStencil();
        m_render.EnableStencilTest();
        m_render.BeginStencilWrite();
        m_render.SetBlendMode(render::BlendMode::NoColor);
        for (float x = 240; x < 300; x += 12)
            m_render.FillRect({x, 60, x + 6, 120}, math::Color(1, 1, 1, 1));
        m_render.EndStencilWrite();
        m_render.SetBlendMode(render::BlendMode::Alpha);
        Sprites(15, 230, 70);
        m_render.DisableStencilTest();

        // Turned sprites: a rotation holds for its own batch.
        m_render.PushWorldMatrix();
        m_render.SetWorldMatrix(math::Matrix4::Translation(80, 200, 0) *
                                math::Matrix4::Rotation(0.4f, 0, 0, 1));
        Sprites(6, 0, 0);
        m_render.PopWorldMatrix();

        // Quadrilaterals, two stages, a vertex buffer and an indexed one.
        const math::Quad turned(200, 150, 260, 170, 240, 230, 190, 200);
        m_render.DrawTextureQuad(turned, math::Color(1, 1, 1, 0.8f), m_picture.Get(), {0, 0, 1, 1});
        m_render.DrawTileQuad(math::Quad(math::Rect(270, 150, 300, 180)), render::Tile(m_second));
        m_render.FillQuad(math::Quad(math::Rect(305, 150, 320, 200)),
                          math::Color(0.2f, 0.9f, 0.4f, 1));
        m_render.SetBlendMode(render::BlendMode::Alpha);
        m_render.DrawDualTextureQuad({330, 150, 370, 190}, math::Color(1, 1, 0.5f, 1),
                                     m_picture.Get(), {0, 0, 1, 1}, math::Color(0.5f, 1, 1, 1),
                                     m_second.Get());
        for (float x = 20; x < 140; x += 40)
        {
            m_render.PushWorldMatrix();
            m_render.SetWorldMatrix(math::Matrix4::Translation(x, 240, 0));
            m_render.DrawVertexBuffer(m_vertices.get(), m_picture.Get());
            m_render.DrawIndexed(m_vertices.get(), m_indices.get(), m_second.Get());
            Sprites(3, 0, 30);
            m_render.PopWorldMatrix();
        }
    }

    test::LogCapture m_log;
    render::RenderD3D8 m_render;
    d3d8::DeviceGL* m_device = nullptr;
    core::ptr<render::ITexture> m_picture;
    core::ptr<render::ITexture> m_second;
    std::unique_ptr<render::IVertexBuffer> m_vertices;
    std::unique_ptr<render::IIndexBuffer> m_indices;
    uint64_t m_calls = 0;
};

TEST_F(RenderD3D8Batch, AMixedSceneIsTheSameBatchedOrNot)
{
    // A fan of five triangles as a list, and the same corners indexed.
    m_vertices = m_render.CreateVertexBuffer(15);
    m_vertices->Lock();
    const math::Vec2 corners[7] = {{15, 15}, {15, 0}, {30, 5}, {35, 20},
                                   {20, 35}, {0, 30}, {-5, 10}};
    for (int i = 0; i < 15; ++i)
    {
        const int corner = i % 3 == 0 ? 0 : i / 3 + i % 3; // triangle i / 3 of the fan
        const math::Vec2& p = corners[corner];
        m_vertices->SetVertex(i, {p.x, p.y, 0}, {p.x / 35, p.y / 35}, math::Color(1, 1, 1, 0.9f));
    }
    m_vertices->Unlock();
    m_vertices->SetCount(15);
    m_indices = m_render.CreateIndexBuffer(12);
    m_indices->Lock();
    const int order[12] = {0, 2, 1, 3, 5, 4, 6, 8, 7, 9, 11, 10};
    for (int i = 0; i < 12; ++i)
        m_indices->SetIndex(i, order[i]);
    m_indices->Unlock();
    m_indices->SetCount(12);

    // The scene's stencil mask takes the back buffer off an unseen window that has no stencil
    // buffer: a frame first, for both to be drawn on one framebuffer, as OpenGL promises the same
    // pixels only there.
    Frame(false);
    const std::vector<uint32_t> unbatched = Frame(false);
    const uint64_t unbatchedCalls = m_calls;
    const std::vector<uint32_t> batched = Frame(true);
    EXPECT_LT(m_calls * 3, unbatchedCalls)
        << m_calls << " calls batched, " << unbatchedCalls << " not";

    ASSERT_EQ(batched.size(), unbatched.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); ++i)
        if (batched[i] != unbatched[i] && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % 400 << ", " << i / 400 << std::hex << ": 0x"
                          << batched[i] << " batched, 0x" << unbatched[i] << " not";
    EXPECT_EQ(differing, 0u);
    size_t drawn = 0;
    for (uint32_t pixel : batched)
        drawn += pixel != 0xFF000000u;
    EXPECT_GT(drawn, batched.size() / 10) << "the scene covers a good part of the picture";
}

} // namespace
