/*
 * Tests draw batching, where the device holds consecutive draws that share the same states and
 * sends them as one OpenGL call once something forces them out. The fixture turns batching on. Its
 * helpers restart a clean scene (Restart), capture the buffer after a scene drawn in either mode
 * (Drawn), and count the calls some work costs once the scene ends (CallsOf). The tests check
 * which changes split a batch and that waiting draws keep the texture, buffer contents and clear
 * order they had when issued. They also check that a large mixed scene gives identical pixels with
 * batching on or off for fewer than half the calls, and that the environment can switch batching
 * off at creation.
 */
#include "tests/compat/d3d8/GlFixture.h"
#include "tests/support/ScopedEnv.h"

#include <cmath>
#include <functional>

namespace
{

using namespace d3d8;
using test::GlDeviceTest;
using test::MoveAndScale;

// Turns by angle (radians, clockwise on the screen), then moves by (x, y).
Matrix Turn(float angle, float x, float y)
{
    // MoveAndScale supplies the translation row, and the upper-left 2x2 block is then overwritten
    // with the rotation, so any scale it held is replaced. With row vectors the point (1, 0) maps
    // to (cos, sin), which on a y-down screen turns clockwise for a positive angle.
    Matrix m = MoveAndScale(x, y);
    m.m[0][0] = m.m[1][1] = std::cos(angle);
    m.m[0][1] = std::sin(angle);
    m.m[1][0] = -std::sin(angle);
    return m;
}

// Every test begins inside an open scene, which is why Restart and CallsOf end the scene before
// doing anything else.
class DeviceGLBatch : public GlDeviceTest
{
protected:
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        device->SetBatching(true); // whatever the environment says
        // Batches drawn as they end, not kept for the present (DeviceGLFrameTest).
        device->SetSkippingUnchangedFrames(false);
    }

    // A fresh scene with every state at its default and the 2-D setup, the buffer black.
    void Restart()
    {
        // The open scene must end before Reset. Reset puts every state back to its default, so
        // Setup2D has to run again afterwards.
        ASSERT_EQ(device->EndScene(), Result::Ok);
        PresentParameters params;
        device->GetPresentParameters(params);
        // The current present parameters are reused, so the buffer keeps its size.
        ASSERT_EQ(device->Reset(params), Result::Ok);
        Setup2D();
        ASSERT_EQ(device->BeginScene(), Result::Ok);
        // Only colour and stencil are cleared here; the depth buffer is left as Reset made it.
        ASSERT_EQ(device->Clear(ClearFlags::Target | ClearFlags::Stencil, 0xFF000000, 1, 0),
                  Result::Ok);
    }

    // The back buffer after drawing the scene from a fresh start.
    std::vector<uint32_t> Drawn(bool batching, const std::function<void()>& scene)
    {
        // The mode is set first so the whole scene, Restart's clear included, runs under it.
        device->SetBatching(batching);
        Restart();
        scene();
        // A read-back forces out any waiting draws (see the "a read-back" case below), so both
        // modes compare finished pixels.
        return device->ReadBackBuffer();
    }

    // OpenGL draw calls made by what, once the scene has ended.
    uint64_t CallsOf(const std::function<void()>& what)
    {
        // EndScene lies inside the measured span because a held batch is drawn only when something
        // ends it, and scene end does. The scene is then begun again so the caller stays inside
        // one. For example, two quads kept in one batch give 1, and split they give 2.
        const uint64_t before = device->Counts().drawCalls;
        what();
        EXPECT_EQ(device->EndScene(), Result::Ok);
        const uint64_t calls = device->Counts().drawCalls - before;
        EXPECT_EQ(device->BeginScene(), Result::Ok);
        return calls;
    }

    // A square of side size at (x, y), with the whole texture mapped once (u and v from 0 to 1).
    void Quad(float x, float y, float size, uint32_t colour)
    {
        FillRect(x, y, x + size, y + size, colour, 0, 0, 1, 1);
    }
};

TEST_F(DeviceGLBatch, DrawsOfTheSameStatesBecomeOneCallDrawnWhenTheSceneEnds)
{
    auto texture =
        MakeTexture(2, 2, Format::A8R8G8B8, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    device->SetTexture(0, texture.get());
    const uint64_t before = device->Counts().drawCalls;
    // Twenty quads at x = 0, 10, ..., 190; only the world translation differs between them.
    for (float x = 0; x < 200; x += 10)
    {
        device->SetTransform(TransformType::World, MoveAndScale(x, 0));
        // Set to what it is, or to something else and back: neither ends the batch.
        device->SetRenderState(RenderState::Lighting, 0u);
        device->SetRenderState(RenderState::CullMode, Cull::CounterClockwise);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        Quad(0, 0, 4, 0xFFFFFFFF);
    }
    EXPECT_EQ(device->Counts().drawCalls, before) << "nothing drawn while the scene goes on";
    ASSERT_EQ(device->EndScene(), Result::Ok);
    // Exactly one call for all twenty quads.
    EXPECT_EQ(device->Counts().drawCalls, before + 1);
    Read();
    // The last quad spans columns 190 to 193. Its top-left pixel shows the first texel (red), its
    // bottom-right pixel shows the fourth (white), and column 194 lies past it.
    EXPECT_EQ(Pixel(190, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(193, 3), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(194, 0), 0xFF000000u);
}

TEST_F(DeviceGLBatch, WhatEndsABatchAndWhatDoesNot)
{
    auto texture = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFFFFFF});
    auto other = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFFFFFF});
    // A write lock counts as a rewrite even when no byte changes.
    auto rewrite = [](ITexture& t)
    {
        LockedRect locked;
        t.LockRect(0, locked, nullptr, Lock::None);
        t.UnlockRect(0);
    };
    // Each case draws two quads with act between them. The expected calls are 1 when both stay in
    // one batch and 2 when act splits it.
    const struct
    {
        const char* between;
        std::function<void()> act;
        uint64_t calls;
    } cases[] = {
        {"nothing", [] {}, 1},
        {"a translation and scale",
         [&] { device->SetTransform(TransformType::World, MoveAndScale(3, 4, 2, 0.5f)); }, 1},
        {"a state set to its value", [&] { device->SetTexture(0, texture.get()); }, 1},
        {"a rewrite of a texture not drawn", [&] { rewrite(*other); }, 1},
        {"a read-only lock of the texture drawn",
         [&]
         {
             LockedRect locked;
             texture->LockRect(0, locked, nullptr, Lock::ReadOnly);
             texture->UnlockRect(0);
         },
         1},
        {"another texture", [&] { device->SetTexture(0, other.get()); }, 2},
        {"another blend", [&] { device->SetRenderState(RenderState::AlphaBlendEnable, 1u); }, 2},
        {"another clip plane",
         [&] {
             device->SetClipPlane(0, {1, 0, 0, 0});
         },
         2},
        {"another view", [&] { device->SetTransform(TransformType::View, MoveAndScale(1, 0)); }, 2},
        {"a rotation", [&] { device->SetTransform(TransformType::World, Turn(0.5f, 0, 0)); }, 2},
        {"a rewrite of the texture drawn", [&] { rewrite(*texture); }, 2},
        {"a read-back", [&] { device->ReadBackBuffer(); }, 2},
        {"a clear", [&] { device->Clear(ClearFlags::ZBuffer, 0, 1, 0); }, 2},
        {"a present", [&] { device->Present(); }, 2},
        {"switching batching off", [&] { device->SetBatching(false); }, 2},
    };
    for (const auto& c : cases)
    {
        // Every state the cases change is put back before each case, so a case differs from the
        // previous one only by its own act. This includes re-enabling batching after the last case
        // turns it off.
        device->SetBatching(true);
        device->SetTexture(0, texture.get());
        device->SetTransform(TransformType::World, Matrix::Identity());
        device->SetTransform(TransformType::View, Matrix::Identity());
        device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
        device->SetClipPlane(0, {});
        EXPECT_EQ(CallsOf(
                      [&]
                      {
                          Quad(0, 0, 4, 0xFFFFFFFF);
                          c.act();
                          Quad(8, 0, 4, 0xFFFFFFFF);
                      }),
                  c.calls)
            << c.between;
    }
    // Kinds of draws a batch does not take go on their own, between batches.
    const test::Vertex strip[4] = {{0, 0, 0, 0xFFFFFFFF, 0, 0},
                                   {9, 0, 0, 0xFFFFFFFF, 0, 0},
                                   {0, 9, 0, 0xFFFFFFFF, 0, 0},
                                   {9, 9, 0, 0xFFFFFFFF, 0, 0}};
    // A strip drawn with DrawPrimitiveUP does not join the batch. The first quad goes out alone,
    // the strip takes its own call and the second quad another, 3 in all.
    EXPECT_EQ(CallsOf(
                  [&]
                  {
                      Quad(0, 0, 4, 0xFFFFFFFF);
                      device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, strip,
                                              sizeof(test::Vertex));
                      Quad(8, 0, 4, 0xFFFFFFFF);
                  }),
              3u);
}

TEST_F(DeviceGLBatch, WaitingDrawsSeeTheResourcesAsTheyWereWhenDrawn)
{
    auto texture = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
    auto doomed = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF0000FF});
    device->SetTexture(0, texture.get());
    Quad(0, 0, 4, 0xFFFFFFFF);
    LockedRect locked;
    // The first quad is still waiting in the batch when its texture is locked for writing.
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    *static_cast<uint32_t*>(locked.bits) = 0xFF00FF00;
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
    Quad(10, 0, 4, 0xFFFFFFFF);

    device->SetTexture(0, doomed.get());
    Quad(20, 0, 4, 0xFFFFFFFF);
    // The texture is released while a draw that uses it still waits.
    doomed.reset();

    // A vertex buffer drawn, then moved on by ten pixels and drawn again.
    device->SetTexture(0, nullptr);
    const test::Vertex quad[4] = {{29.5f, -0.5f, 0, 0xFFFFFF00, 0, 0},
                                  {33.5f, -0.5f, 0, 0xFFFFFF00, 0, 0},
                                  {33.5f, 3.5f, 0, 0xFFFFFF00, 0, 0},
                                  {29.5f, 3.5f, 0, 0xFFFFFF00, 0, 0}};
    auto buffer =
        device->CreateVertexBuffer(sizeof quad, Usage::None, test::kVertexFormat, Pool::Managed);
    ASSERT_TRUE(buffer);
    for (float shift : {0.0f, 10.0f})
    {
        uint8_t* data = nullptr;
        // Discard relocks the buffer the first draw may still be waiting on; the second pass
        // writes the same quad 10 pixels further right.
        ASSERT_EQ(buffer->Lock(0, 0, &data, Lock::Discard), Result::Ok);
        std::memcpy(data, quad, sizeof quad);
        for (int i = 0; i < 4; ++i)
            reinterpret_cast<test::Vertex*>(data)[i].x += shift;
        ASSERT_EQ(buffer->Unlock(), Result::Ok);
        device->SetStreamSource(0, buffer.get(), sizeof(test::Vertex));
        ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleFan, 0, 2), Result::Ok);
    }

    Quad(50, 0, 4, 0xFFFFFFFF);
    // The clear comes after the quads from 0 to 50, so it covers all of them; the quad at 60 lands
    // on top of it.
    ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF000080, 1, 0), Result::Ok);
    Quad(60, 0, 4, 0xFFFFFFFF);

    Read();
    // Pixel (1, 1) belongs to the first quad, so it must show the clear colour, not the texture.
    EXPECT_EQ(Pixel(1, 1), 0xFF000080u) << "drawn before the clear";
    ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF000000, 1, 0), Result::Ok);
    // Drawn again without the clear.
    device->SetTexture(0, texture.get());
    // The redraw reads the texture as rewritten, so it comes out green.
    Quad(0, 0, 4, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
    // The black clear also wiped the quad drawn at 60.
    EXPECT_EQ(Pixel(61, 1), 0xFF000000u);
}

TEST_F(DeviceGLBatch, PixelsAreTheSameBatchedOrNot)
{
    auto sprite = MakeTexture(4, 4, Format::A8R8G8B8,
                              {0xFFFF0000, 0x80FF8000, 0x40FFFF00, 0x00000000, //
                               0xFF00FF00, 0xC000FFFF, 0x800000FF, 0x20FF00FF, //
                               0xFFFFFFFF, 0x80808080, 0xFF000000, 0x60406080, //
                               0x10FF0000, 0xF000FF00, 0x700000FF, 0xFF123456});
    // 16-bit texels, so the scene covers a second texel format.
    auto tile = MakeTexture(2, 2, Format::A4R4G4B4, {0xF00F, 0x8F80, 0xFF00, 0x4FFF});
    // Two triangles over the four corners, split as a fan would split them.
    const uint16_t fanIndices[6] = {0, 1, 2, 0, 2, 3};
    auto indices =
        device->CreateIndexBuffer(sizeof fanIndices, Usage::None, Format::Index16, Pool::Managed);
    auto vertices = device->CreateVertexBuffer(4 * sizeof(test::Vertex), Usage::None,
                                               test::kVertexFormat, Pool::Managed);
    ASSERT_TRUE(indices && vertices);
    uint8_t* data = nullptr;
    indices->Lock(0, 0, &data, Lock::None);
    std::memcpy(data, fanIndices, sizeof fanIndices);
    indices->Unlock();
    // The corners form an uneven quad, and its vertex colours all carry alpha 0xC0.
    const test::Vertex corners[4] = {{0, 0, 0, 0xC0FFFFFF, 0, 0},
                                     {7, 1, 0, 0xC0FF8080, 1, 0},
                                     {8, 9, 0, 0xC080FF80, 1, 1},
                                     {-1, 6, 0, 0xC08080FF, 0, 1}};
    vertices->Lock(0, 0, &data, Lock::None);
    std::memcpy(data, corners, sizeof corners);
    vertices->Unlock();

    // Both modes run this same lambda, so any pixel difference comes from batching alone.
    auto scene = [&]
    {
        // Blends by source alpha, with that alpha taken as texture times diffuse.
        device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
        device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
        // Overlapping sprites, moved and scaled, under both filters and both textures.
        for (int i = 0; i < 60; ++i)
        {
            // The texture switches every seventh sprite and the filters switch on i % 11, so
            // batches end at uneven points.
            device->SetTexture(0, i % 7 == 0 ? tile.get() : sprite.get());
            const TextureFilter filter = i % 11 < 5 ? TextureFilter::Point : TextureFilter::Linear;
            device->SetTextureStageState(0, TextureStageState::MagFilter, filter);
            device->SetTextureStageState(0, TextureStageState::MinFilter, filter);
            // Scales cycle through 0.5, 0.87, 1.24, 1.61 and 1.98. For i = 3 the sprite moves to
            // (39.9, 86.49) with scales 1.61 by 0.895.
            const float scale = 0.5f + static_cast<float>(i % 5) * 0.37f;
            device->SetTransform(
                TransformType::World,
                MoveAndScale(static_cast<float>(i * 13 % 200) + 0.3f * static_cast<float>(i),
                             static_cast<float>(i * 29 % 150) - 0.17f * static_cast<float>(i),
                             scale, 1.7f - scale / 2));
            // i times 0x040A13 stays below 0x1000000 up to i = 59 (15618657), so the alpha byte
            // stays 0xFF. The texture coordinates run past 0 and 1.
            FillRect(0, 0, 17, 13, 0xFF000000u | static_cast<uint32_t>(i) * 0x040A13u, -0.1f, 0.2f,
                     1.3f, 0.9f);
        }
        // A batch of opaque white sprites, some across the buffer's edges, overlapping.
        device->SetTexture(0, sprite.get());
        device->SetTextureStageState(0, TextureStageState::MagFilter, TextureFilter::Linear);
        for (int i = 0; i < 16; ++i)
        {
            device->SetTransform(TransformType::World,
                                 MoveAndScale(static_cast<float>(i * 5 % 9) * 40 - 20,
                                              static_cast<float>(i * 3 % 5) * 60 - 10, 2, 2));
            FillRect(0, 0, 17, 13, 0xFFFFFFFFu);
        }
        device->SetTextureStageState(0, TextureStageState::MagFilter, TextureFilter::Point);
        // A six-cornered fan and a triangle list, mixed into the batch of sprites.
        test::Vertex fan[6];
        for (int i = 0; i < 6; ++i)
        {
            // 1.0472 is close to a sixth of a turn, so the six corners lie on a circle of radius
            // 20 about (40, 200).
            const float angle = static_cast<float>(i) * 1.0472f;
            fan[i] = {40 + 20 * std::cos(angle),
                      200 + 20 * std::sin(angle),
                      0,
                      0xA0FF40C0u,
                      0.5f + 0.5f * std::cos(angle),
                      0.5f};
        }
        device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 4, fan, sizeof(test::Vertex));
        // The list reads the same six vertices as two separate triangles.
        device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, fan, sizeof(test::Vertex));
        // An indexed buffer drawn at several places.
        device->SetStreamSource(0, vertices.get(), sizeof(test::Vertex));
        device->SetIndices(indices.get(), 0);
        // Draws at x = 100, 106.5, 113, 119.5 and 126.
        for (float x = 100; x < 130; x += 6.5f)
        {
            device->SetTransform(TransformType::World, MoveAndScale(x, 220, 3, 2));
            device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2);
        }
        // Turned sprites cut by clip planes through a rectangle, culled by winding.
        device->SetClipPlane(0, {0, 1, 0, -60.5f});
        device->SetClipPlane(1, {-1, 0, 0, 270.25f});
        device->SetClipPlane(2, {0, -1, 0, 190});
        device->SetClipPlane(3, {1, 0, 0, -205});
        device->SetRenderState(RenderState::ClipPlaneEnable, 15u);
        device->SetRenderState(RenderState::CullMode, Cull::CounterClockwise);
        for (int i = 0; i < 12; ++i)
        {
            // Angles of 0, 0.3 and 0.6 radians, four sprites each.
            device->SetTransform(TransformType::World, Turn(0.3f * static_cast<float>(i / 4),
                                                            static_cast<float>(200 + i * 6),
                                                            static_cast<float>(50 + i * 11)));
            FillRect(0, 0, 30, 20, 0xE0FFFFFFu, 0, 0, 1, 1);
            // These corners run counter-clockwise on the screen, and rotation keeps that winding,
            // so CounterClockwise culling removes every one.
            const test::Vertex back[3] = {{0, 0, 0, 0xFFFF0000, 0, 0},
                                          {0, 25, 0, 0xFFFF0000, 0, 1},
                                          {25, 0, 0, 0xFFFF0000, 1, 0}};
            device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, back, sizeof(test::Vertex));
        }
        device->SetRenderState(RenderState::ClipPlaneEnable, 0u);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        // A stencil mask written by sprites, then sprites drawn through it.
        device->SetRenderState(RenderState::StencilEnable, 1u);
        device->SetRenderState(RenderState::StencilFunc, Cmp::Always);
        device->SetRenderState(RenderState::StencilRef, 1u);
        device->SetRenderState(RenderState::StencilPass, StencilOp::Replace);
        // With colour writes off, the bars only set the stencil to 1.
        device->SetRenderState(RenderState::ColorWriteEnable, 0u);
        // Four bars at x = 240, 249, 258 and 267, each 6 wide and 40 tall.
        for (float x = 240; x < 276; x += 9)
        {
            device->SetTransform(TransformType::World, MoveAndScale(x, 200));
            FillRect(0, 0, 6, 40, 0xFFFFFFFF);
        }
        device->SetRenderState(RenderState::ColorWriteEnable, ColorWriteAll);
        device->SetRenderState(RenderState::StencilFunc, Cmp::Equal);
        device->SetRenderState(RenderState::StencilPass, StencilOp::Keep);
        device->SetTransform(TransformType::World, Matrix::Identity());
        // Green lands only where the bars wrote 1; its texture repeats three times across.
        FillRect(230, 190, 300, 250, 0xFF40FF40, 0, 0, 3, 3);
        device->SetRenderState(RenderState::StencilEnable, 0u);
    };
    const uint64_t start = device->Counts().drawCalls;
    const std::vector<uint32_t> unbatched = Drawn(false, scene);
    const uint64_t middle = device->Counts().drawCalls;
    const std::vector<uint32_t> batched = Drawn(true, scene);
    const uint64_t calls = device->Counts().drawCalls - middle;
    // Batching must at least halve the number of calls.
    EXPECT_LT(calls * 2, middle - start) << "batched: " << calls;

    ASSERT_EQ(batched.size(), unbatched.size());
    size_t differing = 0;
    // Every differing pixel is counted, but only the first five are reported.
    for (size_t i = 0; i < batched.size(); ++i)
        if (batched[i] != unbatched[i] && differing++ < 5)
            ADD_FAILURE() << "pixel " << i % kWidth << ", " << i / kWidth << std::hex << ": 0x"
                          << batched[i] << " batched, 0x" << unbatched[i] << " not";
    EXPECT_EQ(differing, 0u);
    // A pixel next to the first indexed quad's corner at (100, 220); this keeps an empty scene
    // from passing just because both buffers match.
    EXPECT_NE(batched[static_cast<size_t>(221 * kWidth + 101)], 0xFF000000u) << "the scene drew";
}

TEST_F(DeviceGLBatch, TheEnvironmentCanSwitchBatchingOff)
{
    PresentParameters params;
    device->GetPresentParameters(params);
    test::ScopedEnv env;
    for (const char* value : {"", "1", "0"})
    {
        env.Set("VESK_BATCHING", value);
        // Each value needs a fresh device, since batching is taken from the environment when a
        // device is created.
        device.reset();
        device = DeviceGL::Create(params);
        ASSERT_TRUE(device);
        // Of the three values, only "0" turns batching off.
        EXPECT_EQ(device->Batching(), *value != '0') << value;
    }
}

} // namespace
