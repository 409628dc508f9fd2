/*
 * Checks the Direct3D 8 renderer's 2D drawing against the fake device from RenderD3D8Fake: each
 * test calls drawing methods on m_render, then reads what the device recorded for the last draw
 * (call parameters, vertices, bound textures and render states) and compares it with worked
 * numbers. Setup starts the renderer, opens a frame and loads one padded texture, then forgets the
 * device's records so each test sees only its own draws. The tests cover rectangles, tiles,
 * quadrilaterals, vertex and index buffers, colour and alpha overrides, the opacity stack, stencil
 * masks and clip planes.
 */
#include "compat/d3d8/IDevice.h"
#include "tests/support/ImageOf.h"
#include "tests/support/StreamOf.h"
#include "tests/vesk/render/RenderD3D8Fixture.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Quad.h"
#include "vesk/render/IIndexBuffer.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureD3D8.h"
#include "vesk/render/Tile.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace
{

using d3d8::Fvf;
using d3d8::RenderState;

// Fixture shared by every test below: a started renderer inside an open frame, one loaded texture,
// and an empty device record.
class RenderD3D8Draw : public test::RenderD3D8Fake
{
protected:
    // The order matters: the renderer must be started before a frame can begin and before a
    // texture can be created, and the records are dropped last so that neither the frame setup nor
    // the texture upload shows up in Draws().
    void SetUp() override
    {
        Start();
        // The frame sets the default states that the tests rely on, for example alpha blending
        // enabled for rectangles.
        m_render.BeginFrame();
        // A 100 by 30 picture padded to 128 by 128: scales 0.78125 and 0.234375.
        m_texture = core::ptr<render::ITexture>(
            m_render.CreateTexture(test::StreamOf(test::PngOf(100, 30), "data/gfx/a.png")));
        // An ASSERT in SetUp stops the test before its body runs, so the bodies can use m_texture
        // without checking it.
        ASSERT_TRUE(m_texture);
        Device().ForgetRecords();
    }

    // Returns the newest recorded draw. The check is an EXPECT because ASSERT macros cannot be
    // used in a function that returns a value, and every caller draws something first.
    const d3d8::FakeDraw& LastDraw()
    {
        EXPECT_FALSE(Device().Draws().empty());
        return Device().Draws().back();
    }

    // The static_cast assumes that the renderer hands out TextureD3D8 objects. The pointer it
    // yields is what the device has bound, so it is compared with state.textures.
    d3d8::ITexture* DeviceTextureOf(render::ITexture* texture)
    {
        return static_cast<render::TextureD3D8*>(texture)->GetD3DTexture();
    }

    // Every corner of a fan or quad: x, y, z, colour, u, v.
    static void ExpectCorners(const d3d8::FakeDraw& draw,
                              const std::vector<d3d8::FakeVertex>& expected)
    {
        // Stops this helper, not the whole test, when the device read fewer vertices than are
        // expected, so Vertex(i) is never asked for a corner that was not read.
        ASSERT_GE(draw.VertexCountRead(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
        {
            // Tags each failure with the index of the corner.
            SCOPED_TRACE(i);
            const d3d8::FakeVertex v = draw.Vertex(i);
            // Positions and packed colours are compared exactly, while u and v use EXPECT_FLOAT_EQ
            // because they are products of the texture's scale factors.
            EXPECT_EQ(v.x, expected[i].x);
            EXPECT_EQ(v.y, expected[i].y);
            EXPECT_EQ(v.z, expected[i].z);
            EXPECT_EQ(v.diffuse, expected[i].diffuse);
            EXPECT_FLOAT_EQ(v.u, expected[i].u);
            EXPECT_FLOAT_EQ(v.v, expected[i].v);
        }
    }

    // 100 by 30 padded to 128 by 128, so the u scale is 100 / 128 = 0.78125 and the v scale is 30
    // / 128 = 0.234375.
    core::ptr<render::ITexture> m_texture;
};

TEST_F(RenderD3D8Draw, RectanglesAreShiftedHalfAUnitWithScaledUv)
{
    // The rectangle is (left, top, right, bottom) and so is the uv rectangle. A uv left of 0.5
    // becomes 0.5 × 0.78125 = 0.390625 on the left corners.
    m_render.DrawTexture({10, 20, 110, 50}, math::Color(1, 1, 1, 1), m_texture.Get(),
                         {0.5f, 0, 1, 1});
    const d3d8::FakeDraw& draw = LastDraw();
    EXPECT_EQ(draw.call.type, d3d8::PrimitiveType::TriangleFan);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    // 24 bytes = 12 for the xyz floats + 4 for the diffuse colour + 8 for one uv pair, which
    // matches the format checked below.
    EXPECT_EQ(draw.call.stride, 24u);
    EXPECT_TRUE(draw.call.userMemory);
    EXPECT_EQ(draw.call.format, Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1);
    const float su = 0.78125f;
    const float sv = 0.234375f;
    // Each corner is moved by -0.5 (10 becomes 9.5, 110 becomes 109.5) with z 0, and the fifth
    // value of each corner is zero. The corners run clockwise from the top left, which is how the
    // fan is formed.
    ExpectCorners(draw, {{9.5f, 19.5f, 0, 0xFFFFFFFFu, 0, 0.5f * su, 0},
                         {109.5f, 19.5f, 0, 0xFFFFFFFFu, 0, su, 0},
                         {109.5f, 49.5f, 0, 0xFFFFFFFFu, 0, su, sv},
                         {9.5f, 49.5f, 0, 0xFFFFFFFFu, 0, 0.5f * su, sv}});
    EXPECT_EQ(draw.state.textures[0], DeviceTextureOf(m_texture.Get()));
    EXPECT_EQ(draw.RenderState(RenderState::Lighting), 0u);
    EXPECT_EQ(draw.RenderState(RenderState::CullMode), uint32_t(d3d8::Cull::None));
    EXPECT_EQ(draw.RenderState(RenderState::AlphaTestEnable), 0u);
    // Blending stays as the frame set it.
    EXPECT_EQ(draw.RenderState(RenderState::AlphaBlendEnable), 1u);
}

// Untextured draws multiply the uv by 1 instead of by a texture's scale, so the uv values arrive
// as given.
TEST_F(RenderD3D8Draw, WithoutATextureRectanglesArePlainWithUnitScale)
{
    m_render.DrawTexture({0, 0, 10, 10}, math::Color(1, 1, 1, 1), m_texture.Get(), {0, 0, 1, 1});
    // Colour (0, 0, 1, 1) with no texture: the stage-0 binding must be cleared instead of keeping
    // m_texture from the draw before.
    m_render.DrawTexture({0, 0, 10, 10}, math::Color(0, 0, 1, 1), nullptr, {0, 0, 0.5f, 0.5f});
    EXPECT_EQ(LastDraw().state.textures[0], nullptr);
    EXPECT_FLOAT_EQ(LastDraw().Vertex(2).u, 0.5f);
    EXPECT_FLOAT_EQ(LastDraw().Vertex(2).v, 0.5f);

    m_render.DrawTile({0, 0, 10, 10},
                      render::Tile({}, math::Rect(0, 0, 0.25f, 1), math::Color(0, 1, 0, 1)));
    EXPECT_EQ(LastDraw().state.textures[0], nullptr);
    // Colours are packed as ARGB: opaque green is alpha 0xFF in the top byte and green 0xFF in the
    // second-lowest byte.
    EXPECT_EQ(LastDraw().Vertex(0).diffuse, 0xFF00FF00u);
    EXPECT_FLOAT_EQ(LastDraw().Vertex(2).u, 0.25f);

    m_render.FillRect({0, 0, 10, 10}, math::Color(1, 0, 0, 1));
    EXPECT_EQ(LastDraw().state.textures[0], nullptr);
    // FillRect always covers the full 0..1 uv range.
    EXPECT_FLOAT_EQ(LastDraw().Vertex(2).u, 1.0f);
    EXPECT_FLOAT_EQ(LastDraw().Vertex(2).v, 1.0f);
}

TEST_F(RenderD3D8Draw, TilesDrawTheirUvColourAndTexture)
{
    // The uv rectangle (0, 0.5, 0.5, 1) puts v = 0.5 × 0.234375 on the top corners and u = 0.5 ×
    // 0.78125 on the right ones. Alpha 0.5 packs as 127.5, truncated to 0x7F.
    const render::Tile tile(m_texture, math::Rect(0, 0.5f, 0.5f, 1), math::Color(1, 0, 0, 0.5f));
    m_render.DrawTile({0, 0, 4, 4}, tile);
    const d3d8::FakeDraw& draw = LastDraw();
    EXPECT_EQ(draw.state.textures[0], DeviceTextureOf(m_texture.Get()));
    EXPECT_EQ(draw.Vertex(0).diffuse, 0x7FFF0000u);
    EXPECT_FLOAT_EQ(draw.Vertex(0).v, 0.5f * 0.234375f);
    EXPECT_FLOAT_EQ(draw.Vertex(2).u, 0.5f * 0.78125f);
}

// Each channel is multiplied by 255 and the fraction is dropped. For example 0.75 gives 191.25,
// which becomes 0xBF; 0.999 gives 254.745, which becomes 0xFE; and 0.004 gives 1.02, which becomes
// 0x01. The input order is (r, g, b, a) and the output order is ARGB.
TEST_F(RenderD3D8Draw, ColoursArePackedByTruncation)
{
    const struct
    {
        math::Color color;
        uint32_t argb;
    } cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFFu},
        {{1, 0.5f, 0.25f, 0.75f}, 0xBFFF7F3Fu},
        {{0.999f, 0.004f, 0, 0.5f}, 0x7FFE0100u},
        {{0, 0, 0, 0}, 0x00000000u},
    };
    for (const auto& c : cases)
    {
        m_render.FillRect({0, 0, 1, 1}, c.color);
        // The first and last corners are checked, so all four corners of the fan carry the same
        // colour.
        EXPECT_EQ(LastDraw().Vertex(0).diffuse, c.argb);
        EXPECT_EQ(LastDraw().Vertex(3).diffuse, c.argb);
    }
}

TEST_F(RenderD3D8Draw, OverridesTintTexturesAndTilesButNotPlainRectangles)
{
    const render::Tile tile(m_texture, math::Color(0, 0, 1, 1));
    // Draws the tile and returns its first corner's packed colour, so each check sees the
    // overrides in force at that moment.
    const auto tileColour = [&]
    {
        m_render.DrawTile({0, 0, 1, 1}, tile);
        return LastDraw().Vertex(0).diffuse;
    };
    // The colour override replaces the alpha too.
    m_render.SetAlphaOverride(0.5f);
    m_render.SetColorOverride(math::Color(1, 0, 0, 1));
    // With both overrides set, the result is the colour override's own alpha of 0xFF, not 0.5.
    EXPECT_EQ(tileColour(), 0xFFFF0000u);
    m_render.DrawTexture({0, 0, 1, 1}, math::Color(0, 1, 0, 1), nullptr, math::Rect::Unit);
    // DrawTexture with a null texture is still tinted, while FillRect below keeps its own colour.
    EXPECT_EQ(LastDraw().Vertex(0).diffuse, 0xFFFF0000u);
    m_render.FillRect({0, 0, 1, 1}, math::Color(0, 1, 0, 1));
    EXPECT_EQ(LastDraw().Vertex(0).diffuse, 0xFF00FF00u);
    EXPECT_EQ(tileColour(), 0xFFFF0000u); // still on after the plain rectangle

    m_render.ResetAlphaOverride();
    m_render.ResetColorOverride();
    EXPECT_EQ(tileColour(), 0xFF0000FFu);
    m_render.SetColorOverride(math::Color(1, 0, 0, 1));
    m_render.ResetColorOverride();
    m_render.SetAlphaOverride(0.25f);
    // Setting and then resetting the colour override leaves only the alpha override active: 0.25 ×
    // 255 = 63.75, truncated to 0x3F, on the tile's blue.
    EXPECT_EQ(tileColour(), 0x3F0000FFu); // own colour, alpha 0.25

    // The push saves the current state, which has no colour override, so the pop below returns to
    // the alpha-only result.
    m_render.PushColorOverride();
    m_render.SetColorOverride(math::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(tileColour(), 0x7F00FF00u);
    m_render.PopColorOverride();
    EXPECT_EQ(tileColour(), 0x3F0000FFu);
    m_render.PopColorOverride(); // empty: nothing happens
    EXPECT_EQ(tileColour(), 0x3F0000FFu);
}

TEST_F(RenderD3D8Draw, RectanglesLockNoBuffer)
{
    // Written straight into the device's batch: a buffer that cannot be locked changes nothing.
    m_system->Fail(d3d8::FakeFailure::LockVertexBuffer, 2);
    m_log.Clear();
    m_render.FillRect({0, 0, 10, 10}, math::Color(1, 0, 0, 1));
    m_render.DrawTile({20, 20, 30, 30}, render::Tile());
    EXPECT_TRUE(m_log.Lines().empty());
    ASSERT_EQ(Device().Draws().size(), 2u);
    // FillRect (0, 0, 10, 10) puts corner 2 at 10 - 0.5 = 9.5, and the tile at 20 puts corner 0 at
    // 19.5.
    EXPECT_EQ(Device().Draws()[0].Vertex(2).x, 9.5f);
    EXPECT_EQ(LastDraw().Vertex(0).x, 19.5f);
}

TEST_F(RenderD3D8Draw, WithoutARectangleBufferRectanglesDrawNothing)
{
    // Leaving fullscreen makes the renderer create its rectangle buffer again, and the armed
    // failure makes that creation fail, which the log line below confirms.
    m_system->Fail(d3d8::FakeFailure::CreateVertexBuffer, 1);
    m_render.SetFullscreen(false);
    EXPECT_TRUE(m_log.Contains("Error: failed to create rect vertex buffer"));
    // A frame is opened again after the mode switch, and the records are dropped so that only the
    // draws below are counted.
    m_render.BeginFrame();
    Device().ForgetRecords();
    m_render.FillRect({0, 0, 10, 10}, math::Color(1, 0, 0, 1));
    m_render.DrawTexture({0, 0, 10, 10}, math::Color(1, 0, 0, 1), m_texture.Get(),
                         math::Rect::Unit);
    m_render.DrawTile({0, 0, 10, 10}, render::Tile());
    EXPECT_TRUE(Device().Draws().empty());
    // Quadrilaterals do not need it.
    m_render.FillQuad(math::Quad(math::Rect(0, 0, 10, 10)), math::Color(1, 0, 0, 1));
    EXPECT_EQ(Device().Draws().size(), 1u);
}

// Quads keep their exact coordinates with z 0.5, take no half-unit shift, and ignore the colour
// override set here, so the fill stays green.
TEST_F(RenderD3D8Draw, QuadsAreDrawnFromMemoryWithoutShiftOrOverrides)
{
    m_render.SetColorOverride(math::Color(1, 0, 0, 1));
    const math::Quad quad(math::Rect(10, 20, 30, 40));
    m_render.FillQuad(quad, math::Color(0, 1, 0, 1));
    const d3d8::FakeDraw& fill = LastDraw();
    EXPECT_TRUE(fill.call.userMemory);
    EXPECT_EQ(fill.call.type, d3d8::PrimitiveType::TriangleFan);
    EXPECT_EQ(fill.call.primitiveCount, 2u);
    // 16 bytes = 12 for the position + 4 for the colour, with no texture coordinates.
    EXPECT_EQ(fill.call.stride, 16u);
    EXPECT_EQ(fill.call.format, Fvf::Xyz | Fvf::Diffuse);
    ExpectCorners(fill, {{10, 20, 0.5f, 0xFF00FF00u},
                         {30, 20, 0.5f, 0xFF00FF00u},
                         {30, 40, 0.5f, 0xFF00FF00u},
                         {10, 40, 0.5f, 0xFF00FF00u}});
    EXPECT_EQ(fill.state.textures[0], nullptr);
    // Filling a quad turns blending off and sets counter-clockwise culling, unlike rectangles,
    // which draw with culling off.
    EXPECT_EQ(fill.RenderState(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(fill.RenderState(RenderState::CullMode), uint32_t(d3d8::Cull::CounterClockwise));
    EXPECT_EQ(fill.RenderState(RenderState::Lighting), 0u);
    EXPECT_EQ(fill.RenderState(RenderState::AlphaTestEnable), 0u);

    // Blending stays off, also for rectangles, until the next blend mode.
    m_render.FillRect({0, 0, 1, 1}, math::Color(1, 1, 1, 1));
    EXPECT_EQ(LastDraw().RenderState(RenderState::AlphaBlendEnable), 0u);
    // The renderer still reports Alpha although the device has blending off. Only an explicit
    // SetBlendMode turns blending back on.
    EXPECT_EQ(m_render.GetBlendMode(), render::BlendMode::Alpha);
    m_render.SetBlendMode(render::BlendMode::Alpha);
    m_render.FillRect({0, 0, 1, 1}, math::Color(1, 1, 1, 1));
    EXPECT_EQ(LastDraw().RenderState(RenderState::AlphaBlendEnable), 1u);

    m_render.SetBlendMode(render::BlendMode::Additive);
    // Reads the device's DestBlend right after selecting Additive, so the test does not hard-code
    // what the additive mode writes.
    const uint32_t additiveDest = RenderState(RenderState::DestBlend);
    m_render.DrawTileQuad(
        quad, render::Tile(m_texture, math::Rect(0, 0, 1, 0.5f), math::Color(0, 0, 1, 1)));
    const d3d8::FakeDraw& tile = LastDraw();
    EXPECT_EQ(tile.call.stride, 24u);
    EXPECT_EQ(tile.RenderState(RenderState::DestBlend), additiveDest);
    EXPECT_EQ(tile.state.textures[0], DeviceTextureOf(m_texture.Get()));
    // The uv rectangle (0, 0, 1, 0.5) scales to u = 0.78125 and v = 0.5 × 0.234375 = 0.1171875.
    // Like the fill, the tile quad has no shift and z is 0.5.
    ExpectCorners(tile, {{10, 20, 0.5f, 0xFF0000FFu, 0, 0, 0},
                         {30, 20, 0.5f, 0xFF0000FFu, 0, 0.78125f, 0},
                         {30, 40, 0.5f, 0xFF0000FFu, 0, 0.78125f, 0.1171875f},
                         {10, 40, 0.5f, 0xFF0000FFu, 0, 0, 0.1171875f}});

    // Drawing a textured quad sets standard alpha blending on the device, while GetBlendMode keeps
    // reporting Additive.
    m_render.DrawTextureQuad(quad, math::Color(1, 1, 1, 0.5f), m_texture.Get(), math::Rect::Unit);
    const d3d8::FakeDraw& textured = LastDraw();
    EXPECT_EQ(textured.Vertex(0).diffuse, 0x7FFFFFFFu);
    EXPECT_EQ(textured.RenderState(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(textured.RenderState(RenderState::BlendOp), uint32_t(d3d8::BlendOp::Add));
    EXPECT_EQ(textured.RenderState(RenderState::SrcBlend), uint32_t(d3d8::Blend::SrcAlpha));
    EXPECT_EQ(textured.RenderState(RenderState::DestBlend), uint32_t(d3d8::Blend::InvSrcAlpha));
    EXPECT_EQ(m_render.GetBlendMode(), render::BlendMode::Additive);
}

TEST_F(RenderD3D8Draw, DualTextureRectanglesBindTheSecondStageOnlyForTheirDraw)
{
    // An empty 16 by 16 texture used as the second stage.
    const core::ptr<render::ITexture> second(m_render.CreateEmptyTexture(16, 16));
    m_render.DrawDualTextureQuad({0, 10, 20, 30}, math::Color(1, 0, 0, 1), m_texture.Get(),
                                 {0, 0, 1, 1}, math::Color(0, 0, 1, 0.5f), second.Get());
    const d3d8::FakeDraw& draw = LastDraw();
    EXPECT_TRUE(draw.call.userMemory);
    // 36 bytes = 12 for the position + 4 diffuse + 4 specular + 2 × 8 for the two uv pairs.
    EXPECT_EQ(draw.call.stride, 36u);
    EXPECT_EQ(draw.call.format, Fvf::Xyz | Fvf::Diffuse | Fvf::Specular | Fvf::Tex2);
    EXPECT_EQ(draw.state.textures[0], DeviceTextureOf(m_texture.Get()));
    EXPECT_EQ(draw.state.textures[1], DeviceTextureOf(second.Get()));
    EXPECT_EQ(draw.RenderState(RenderState::CullMode), uint32_t(d3d8::Cull::None));
    const d3d8::FakeVertex corner = draw.Vertex(2);
    EXPECT_EQ(corner.x, 20.0f);
    EXPECT_EQ(corner.y, 30.0f);
    EXPECT_EQ(corner.z, 0.5f);
    EXPECT_EQ(corner.diffuse, 0xFFFF0000u);
    // The second colour, (0, 0, 1, 0.5), is carried in the specular field: alpha 127.5 is
    // truncated to 0x7F.
    EXPECT_EQ(corner.specular, 0x7F0000FFu);
    EXPECT_FLOAT_EQ(corner.u, 0.78125f);
    EXPECT_FLOAT_EQ(corner.v2, 0.234375f);
    // Once the draw is done, stage 1 is unbound again on the device.
    EXPECT_EQ(Device().GetTexture(1), nullptr);
}

TEST_F(RenderD3D8Draw, VertexBuffersDrawWholeTrianglesOfTheCountInUse)
{
    std::unique_ptr<render::IVertexBuffer> buffer(m_render.CreateVertexBuffer(9));
    buffer->Lock();
    for (int i = 0; i < 9; ++i)
        buffer->SetVertex(i, {float(i), 1, 0.5f}, {0, 0}, math::Color(1, 1, 1, 1));
    buffer->Unlock();
    // Only 7 of the 9 written vertices are in use. 7 / 3 rounds down to 2 whole triangles, and the
    // seventh vertex is left out.
    buffer->SetCount(7);
    m_render.SetColorOverride(math::Color(1, 0, 0, 1));
    m_render.DrawVertexBuffer(buffer.get(), m_texture.Get());
    const d3d8::FakeDraw& draw = LastDraw();
    EXPECT_EQ(draw.call.type, d3d8::PrimitiveType::TriangleList);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    EXPECT_EQ(draw.call.startVertex, 0u);
    EXPECT_EQ(draw.call.stride, 24u);
    EXPECT_EQ(draw.Vertex(5).x, 5.0f);
    // The colour override set above does not reach buffer draws.
    EXPECT_EQ(draw.Vertex(5).diffuse, 0xFFFFFFFFu); // colours are in the vertices
    EXPECT_EQ(draw.state.textures[0], DeviceTextureOf(m_texture.Get()));
    EXPECT_EQ(draw.RenderState(RenderState::CullMode), uint32_t(d3d8::Cull::None));

    const size_t draws = Device().Draws().size();
    // 2 vertices do not make a single triangle, so no draw is issued. A null buffer is ignored the
    // same way.
    buffer->SetCount(2);
    m_render.DrawVertexBuffer(buffer.get(), nullptr);
    EXPECT_EQ(Device().Draws().size(), draws);
    m_render.DrawVertexBuffer(nullptr, nullptr);
    EXPECT_EQ(Device().Draws().size(), draws);
}

// A dialog fading in: its panel (a tile under a colour override), its plain rectangles and its
// texts (triangle lists) all take the share of their alpha; nested pushes multiply, and the
// buffers keep their own colours for the frames after.
TEST_F(RenderD3D8Draw, OpacityScalesTheAlphaOfEveryDrawUntilItsPop)
{
    std::unique_ptr<render::IVertexBuffer> text(m_render.CreateVertexBuffer(3));
    text->Lock();
    for (int i = 0; i < 3; ++i)
        text->SetVertex(i, {float(i), 1, 0.5f}, {0, 0}, math::Color(1, 0, 0, 1));
    text->Unlock();
    text->SetCount(3);
    const render::Tile tile(m_texture, math::Color(0, 0, 1, 0.5f));
    // Packed colour of each kind of draw: corner 0 for the tile, tinted tile, rectangle and quad,
    // and corner 2 for the buffer's triangle.
    struct Drawn
    {
        uint32_t tile, overridden, plain, quad, vertices;
    };
    const auto draw = [&]
    {
        Drawn drawn{};
        m_render.DrawTile({0, 0, 1, 1}, tile);
        drawn.tile = LastDraw().Vertex(0).diffuse;
        m_render.SetColorOverride(math::Color(1, 1, 1, 1));
        m_render.DrawTile({0, 0, 1, 1}, tile);
        drawn.overridden = LastDraw().Vertex(0).diffuse;
        m_render.ResetColorOverride();
        m_render.FillRect({0, 0, 1, 1}, math::Color(0, 1, 0, 1));
        drawn.plain = LastDraw().Vertex(0).diffuse;
        m_render.FillQuad(math::Quad(math::Rect(0, 0, 1, 1)), math::Color(0, 1, 0, 1));
        drawn.quad = LastDraw().Vertex(0).diffuse;
        m_render.DrawVertexBuffer(text.get(), nullptr);
        // 3 vertices in use make exactly one triangle.
        EXPECT_EQ(LastDraw().call.primitiveCount, 1u);
        drawn.vertices = LastDraw().Vertex(2).diffuse;
        return drawn;
    };
    const Drawn whole = draw();
    EXPECT_EQ(whole.tile, 0x7F0000FFu);
    EXPECT_EQ(whole.vertices, 0xFFFF0000u);

    m_render.PushOpacity(0.5f);
    Drawn half = draw();
    // Opacity scales the alpha byte with rounding, not truncation: the tile's 0x7F (127) times 0.5
    // is 63.5, which gives 0x40, and 255 times 0.5 is 127.5, which gives 0x80.
    EXPECT_EQ(half.tile, 0x400000FFu);
    EXPECT_EQ(half.overridden, 0x80FFFFFFu);
    EXPECT_EQ(half.plain, 0x8000FF00u);
    EXPECT_EQ(half.quad, 0x8000FF00u);
    EXPECT_EQ(half.vertices, 0x80FF0000u);
    m_render.PushOpacity(0.5f);
    // The second push multiplies the first: 0.25 × 255 = 63.75, which gives 0x40.
    EXPECT_EQ(draw().vertices, 0x40FF0000u) << "nested: a quarter";
    m_render.PushOpacity(std::numeric_limits<float>::quiet_NaN());
    // A NaN opacity brings the alpha to zero and leaves the RGB as it was.
    EXPECT_EQ(draw().vertices, 0x00FF0000u) << "NaN shows nothing";
    m_render.PopOpacity();
    // Two pops undo the NaN push and the second 0.5 push, which leaves the first 0.5 in force.
    m_render.PopOpacity();
    half = draw();
    EXPECT_EQ(half.vertices, 0x80FF0000u);
    m_render.PopOpacity();
    m_render.PopOpacity(); // empty: nothing happens
    const Drawn again = draw();
    // The scaling is applied per draw, so the buffer's stored colours are unchanged once every
    // push has been popped.
    EXPECT_EQ(again.vertices, whole.vertices) << "the buffer kept its colours";
    EXPECT_EQ(again.tile, whole.tile);
    EXPECT_EQ(again.plain, whole.plain);
}

TEST_F(RenderD3D8Draw, IndexedBuffersDrawTheirIndexedTriangles)
{
    std::unique_ptr<render::IVertexBuffer> vertices(m_render.CreateVertexBuffer(4));
    vertices->Lock();
    const math::Vec3 corners[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int i = 0; i < 4; ++i)
        vertices->SetVertex(i, corners[i], {0, 0}, math::Color(1, 1, 1, 1));
    vertices->Unlock();
    vertices->SetCount(4);
    std::unique_ptr<render::IIndexBuffer> indices(m_render.CreateIndexBuffer(6));
    indices->Lock();
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i)
        indices->SetIndex(i, order[i]);
    indices->Unlock();
    indices->SetCount(6);
    m_render.DrawIndexed(vertices.get(), indices.get(), nullptr);
    const d3d8::FakeDraw& draw = LastDraw();
    EXPECT_TRUE(draw.call.indexed);
    EXPECT_EQ(draw.call.primitiveCount, 2u);
    // Four distinct vertices are used, and six indices make two triangles.
    EXPECT_EQ(draw.call.numVertices, 4u);
    EXPECT_EQ(draw.call.startIndex, 0u);
    EXPECT_EQ(draw.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Indexed draws use counter-clockwise culling, unlike rectangles and plain buffer draws.
    EXPECT_EQ(draw.RenderState(RenderState::CullMode), uint32_t(d3d8::Cull::CounterClockwise));

    // An index buffer without a device buffer draws nothing.
    const size_t draws = Device().Draws().size();
    // Both the 16-bit and the 32-bit creation fail, so the index buffer ends up with no device
    // buffer behind it. It is given a count without being filled.
    m_system->Fail(d3d8::FakeFailure::CreateIndexBuffer16, 1);
    m_system->Fail(d3d8::FakeFailure::CreateIndexBuffer32, 1);
    std::unique_ptr<render::IIndexBuffer> broken(m_render.CreateIndexBuffer(6));
    broken->SetCount(6);
    m_render.DrawIndexed(vertices.get(), broken.get(), nullptr);
    EXPECT_EQ(Device().Draws().size(), draws);
}

TEST_F(RenderD3D8Draw, AStencilMaskWritesThenTests)
{
    // The sequence is: clear the stencil to 0, enable testing, write the mask with colour writes
    // off, then draw the masked tile and finally an unmasked rectangle.
    m_render.ClearStencil();
    m_render.EnableStencilTest();
    m_render.BeginStencilWrite();
    m_render.SetBlendMode(render::BlendMode::NoColor);
    m_render.FillRect({0, 0, 50, 10}, math::Color(1, 1, 1, 1));
    m_render.EndStencilWrite();
    m_render.SetBlendMode(render::BlendMode::Alpha);
    m_render.DrawTile({0, 0, 100, 10}, render::Tile(m_texture));
    m_render.DisableStencilTest();
    m_render.FillRect({0, 20, 10, 30}, math::Color(1, 1, 1, 1));

    ASSERT_EQ(Device().Clears().size(), 1u);
    EXPECT_EQ(Device().Clears()[0].flags, d3d8::ClearFlags::Stencil);
    EXPECT_EQ(Device().Clears()[0].stencil, 0u);
    const std::vector<d3d8::FakeDraw>& draws = Device().Draws();
    ASSERT_EQ(draws.size(), 3u);
    const d3d8::FakeDraw& mask = draws[0];
    EXPECT_EQ(mask.RenderState(RenderState::StencilEnable), 1u);
    EXPECT_EQ(mask.RenderState(RenderState::StencilFunc), uint32_t(d3d8::Cmp::Always));
    // While writing, every pixel of the mask passes and is set to the reference value 1, and a
    // failing pixel is left as it is.
    EXPECT_EQ(mask.RenderState(RenderState::StencilPass), uint32_t(d3d8::StencilOp::Replace));
    EXPECT_EQ(mask.RenderState(RenderState::StencilFail), uint32_t(d3d8::StencilOp::Keep));
    EXPECT_EQ(mask.RenderState(RenderState::StencilZFail), uint32_t(d3d8::StencilOp::Keep));
    EXPECT_EQ(mask.RenderState(RenderState::StencilRef), 1u);
    EXPECT_EQ(mask.RenderState(RenderState::StencilWriteMask), 0xFFFFFFFFu);
    const d3d8::FakeDraw& shown = draws[1];
    EXPECT_EQ(shown.RenderState(RenderState::StencilEnable), 1u);
    // While testing, only pixels whose stencil value equals 1 are drawn, and the stencil buffer
    // itself is not changed.
    EXPECT_EQ(shown.RenderState(RenderState::StencilFunc), uint32_t(d3d8::Cmp::Equal));
    EXPECT_EQ(shown.RenderState(RenderState::StencilPass), uint32_t(d3d8::StencilOp::Keep));
    EXPECT_EQ(shown.RenderState(RenderState::StencilRef), 1u);
    EXPECT_EQ(shown.RenderState(RenderState::StencilMask), 0xFFFFFFFFu);
    EXPECT_EQ(draws[2].RenderState(RenderState::StencilEnable), 0u);
}

TEST_F(RenderD3D8Draw, DrawsAreClippedByPlanesOfTheTranslatedRectangle)
{
    // The clip rectangle is moved by the world translation, so (10, 20, 30, 40) becomes (110, 70,
    // 130, 90) in device space.
    m_render.SetWorldMatrix(math::Matrix4::Translation(100, 50, 0));
    m_render.SetClipRect({10, 20, 30, 40});
    m_render.FillRect({0, 0, 5, 5}, math::Color(1, 1, 1, 1));
    const d3d8::FakeDraw& draw = LastDraw();
    // 15 sets the low four bits, one per clip plane.
    EXPECT_EQ(draw.RenderState(RenderState::ClipPlaneEnable), 15u);
    // Inside (110..130, 70..90) every plane is non-negative; each edge's outside is negative.
    const auto value = [&](int plane, float x, float y)
    {
        // Evaluates plane a·x + b·y + d at z = 0. A negative value means the point is clipped.
        const d3d8::Plane& p = draw.state.clipPlanes[plane];
        return p.a * x + p.b * y + p.d;
    };
    for (int plane = 0; plane < 4; ++plane)
    {
        EXPECT_GE(value(plane, 120, 80), 0.0f) << plane;
        // The corners lie exactly on two planes each, so a small negative tolerance allows for
        // floating-point rounding.
        EXPECT_GE(value(plane, 110, 70), -1e-4f) << plane;
        EXPECT_GE(value(plane, 130, 90), -1e-4f) << plane;
    }
    // The planes are ordered top (y = 70), right (x = 130), bottom (y = 90) and left (x = 110).
    EXPECT_LT(value(0, 120, 69), 0.0f);
    EXPECT_LT(value(1, 131, 80), 0.0f);
    EXPECT_LT(value(2, 120, 91), 0.0f);
    EXPECT_LT(value(3, 109, 80), 0.0f);

    // The push saves the clip so that DisableClip can be undone by the pop, which brings back all
    // four planes and the translated rectangle.
    m_render.PushClipRect();
    m_render.DisableClip();
    m_render.FillRect({0, 0, 5, 5}, math::Color(1, 1, 1, 1));
    EXPECT_EQ(LastDraw().RenderState(RenderState::ClipPlaneEnable), 0u);
    m_render.PopClipRect();
    m_render.FillRect({0, 0, 5, 5}, math::Color(1, 1, 1, 1));
    EXPECT_EQ(LastDraw().RenderState(RenderState::ClipPlaneEnable), 15u);
    EXPECT_EQ(m_render.GetClipRect(), math::Rect(110, 70, 130, 90));
}

} // namespace
