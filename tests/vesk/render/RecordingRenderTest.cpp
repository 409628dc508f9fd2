/*
 * Tests the test renderer RecordingRender. It installs itself in the render facade unless built
 * with Install::No. It logs every call by name, with its arguments and a snapshot of the state in
 * force. It keeps world, clip and override state as the real renderer does, and fakes textures and
 * buffers. Each test drives a renderer through a fixed sequence of calls. It then reads the log
 * back through Names, Draws, Last and Count, or reads the current state through State.
 */
#include "tests/support/RecordingRender.h"

#include "tests/support/FakeIndexBuffer.h"
#include "tests/support/FakeTexture.h"
#include "tests/support/ImageOf.h"
#include "tests/support/StreamOf.h"
#include "vesk/render/IIndexBuffer.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/Tile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

using test::RecordingRender;

// A renderer built with the default constructor installs itself as the facade's implementation.
// Once it leaves scope, no facade exists.
TEST(RecordingRender, InstallsItselfInAFreshFacade)
{
    {
        RecordingRender renderer;
        EXPECT_EQ(&render::Render::Get().GetImplementation(), &renderer);
    }
    EXPECT_FALSE(render::Render::Exists());
}

TEST(RecordingRender, RecordsDrawsWithTheirArgumentsAndTheStateInForce)
{
    // Install::No leaves the facade alone; the recording works the same.
    RecordingRender renderer(RecordingRender::Install::No);
    auto texture = core::make_ptr<test::FakeTexture>(64, 64);
    renderer.SetViewSize(800.0f, 600.0f);
    renderer.BeginFrame();
    renderer.SetBlendMode(render::BlendMode::Additive);
    renderer.PushWorldMatrix();
    renderer.MultiplyWorldMatrix(math::Matrix4::Translation(5.0f, 6.0f, 0.0f));
    renderer.DrawTile({0, 0, 10, 10},
                      render::Tile(texture, math::Rect(0, 0, 0.5f, 1), math::Color(1, 0, 0, 0.5f)));
    renderer.PopWorldMatrix();
    renderer.FillRect({1, 2, 3, 4}, math::Color(0, 1, 0));
    renderer.GetBlendMode();
    renderer.EndFrame();

    EXPECT_EQ(renderer.Names(),
              (std::vector<std::string>{"SetViewSize", "BeginFrame", "SetBlendMode",
                                        "PushWorldMatrix", "MultiplyWorldMatrix", "DrawTile",
                                        "PopWorldMatrix", "FillRect", "EndFrame"}));
    // Names() leaves out the GetBlendMode query, and Names(true) counts it, so the nine calls
    // listed above become ten.
    EXPECT_EQ(renderer.Names(true).size(), 10u);
    // Draws() keeps only the drawing calls: DrawTile and FillRect, two entries.
    auto draws = renderer.Draws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].name, "DrawTile");
    EXPECT_EQ(draws[0].rect, math::Rect(0, 0, 10, 10));
    EXPECT_EQ(draws[0].uv, math::Rect(0, 0, 0.5f, 1));
    EXPECT_EQ(draws[0].color, math::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(draws[0].texture, texture.Get());
    // Each draw snapshots the world matrix of its moment. The tile sees the pushed translation,
    // and FillRect, after the pop, sees identity.
    EXPECT_EQ(draws[0].state.world, math::Matrix4::Translation(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(draws[0].state.blendMode, render::BlendMode::Additive);
    EXPECT_TRUE(draws[0].state.inFrame);
    EXPECT_EQ(draws[1].state.world, math::Matrix4::Identity);
    // The snapshot kept inFrame true, while the current state is out of frame after EndFrame.
    EXPECT_FALSE(renderer.State().inFrame);
}

TEST(RecordingRender, KeepsMatricesClipAndOverridesAsTheRendererDoes)
{
    RecordingRender renderer(RecordingRender::Install::No);
    renderer.SetViewSize(800.0f, 600.0f);
    // SetViewSize turns clipping on over the whole view, 0 to 800 by 0 to 600.
    EXPECT_TRUE(renderer.State().clipEnabled);
    EXPECT_EQ(renderer.GetClipRect(), math::Rect(0, 0, 800, 600));

    // The multiplied matrix acts first: scale by 2, then translate by 10, lands (1, 0) at (22, 0).
    renderer.SetWorldMatrix(math::Matrix4::Scaling(2.0f, 2.0f, 1.0f));
    renderer.MultiplyWorldMatrix(math::Matrix4::Translation(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(renderer.GetWorldMatrix().TransformPoint2({1.0f, 0.0f}), math::Vec2(22.0f, 0.0f));

    renderer.SetWorldMatrix(math::Matrix4::Translation(100.0f, 50.0f, 0.0f));
    renderer.SetClipRect({0, 0, 10, 20});
    // The clip rectangle goes through the world matrix: (0, 0, 10, 20) moved by (100, 50) gives
    // (100, 50, 110, 70).
    EXPECT_EQ(renderer.GetClipRect(), math::Rect(100, 50, 110, 70));
    renderer.PushClipRect();
    renderer.DisableClip();
    // The pop restores the state pushed before DisableClip, so clipping is on again.
    renderer.PopClipRect();
    EXPECT_TRUE(renderer.State().clipEnabled);
    renderer.PopClipRect(); // empty stack: nothing
    // The pop on the empty stack leaves the last rectangle in place.
    EXPECT_EQ(renderer.GetClipRect(), math::Rect(100, 50, 110, 70));

    renderer.SetAlphaOverride(0.5f);
    renderer.SetColorOverride(math::Color(1, 0, 0, 1));
    renderer.PushColorOverride();
    renderer.ResetColorOverride();
    renderer.SetAlphaOverride(0.25f);
    renderer.DrawTexture({0, 0, 1, 1}, math::Color(0, 0, 1, 1), nullptr, math::Rect::Unit);
    // With the colour override reset, only the 0.25 alpha override acts: blue (0, 0, 1, 1) is
    // recorded as (0, 0, 1, 0.25).
    EXPECT_EQ(renderer.Last("DrawTexture").EffectiveColor(), math::Color(0, 0, 1, 0.25f));
    renderer.PopColorOverride();
    renderer.DrawTexture({0, 0, 1, 1}, math::Color(0, 0, 1, 1), nullptr, math::Rect::Unit);
    // The pop brings back the pushed red override, and the draw's blue comes out as (1, 0, 0, 1).
    EXPECT_EQ(renderer.Last("DrawTexture").EffectiveColor(), math::Color(1, 0, 0, 1));
}

TEST(RecordingRender, SkippedFramesAreNotInFrame)
{
    RecordingRender renderer(RecordingRender::Install::No);
    // With m_skipFrames set, BeginFrame opens no frame.
    renderer.m_skipFrames = true;
    renderer.BeginFrame();
    EXPECT_FALSE(renderer.IsInFrame());
}

TEST(RecordingRender, TexturesTakeTheImageSizeAndFailForOtherBytes)
{
    RecordingRender renderer(RecordingRender::Install::No);
    // The texture takes its size from the encoded image, 100 by 30. The call records the stream's
    // name and the texture it made.
    const core::ptr<render::ITexture> image =
        renderer.CreateTexture(test::StreamOf(test::PngOf(100, 30), "data/gfx/a.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 100);
    EXPECT_EQ(image->GetHeight(), 30);
    EXPECT_EQ(renderer.Last("CreateTexture").text, "data/gfx/a.png");
    EXPECT_EQ(renderer.Last("CreateTexture").texture, image.Get());

    // Non-image bytes, an empty stream and m_failTextures each give no texture. Every attempt is
    // still logged, four CreateTexture calls in all.
    EXPECT_FALSE(renderer.CreateTexture(test::StreamOf("not an image", "x.png")));
    EXPECT_FALSE(renderer.CreateTexture({}));
    renderer.m_failTextures = true;
    EXPECT_FALSE(renderer.CreateTexture(test::StreamOf(test::PngOf(4, 4), "b.png")));
    EXPECT_EQ(renderer.Count("CreateTexture"), 4);
}

TEST(RecordingRender, FakeTexturesFollowThePixelRules)
{
    test::FakeTexture texture(4, 2);
    texture.SetPixel(0, 0, math::Color(1, 0, 0, 1)); // not locked: ignored
    texture.Lock(false);
    texture.SetPixel(1, 1, math::Color(1.0f, 0.5f, 0.0f, 1.0f));
    texture.SetPixelValue(9, 9, 1u); // outside: ignored
    // Channels become bytes with alpha on top: 0.5 becomes 0x7F, so (1, 0.5, 0, 1) packs to
    // 0xFFFF7F00.
    EXPECT_EQ(texture.GetPixel(1, 1), 0xFFFF7F00u);
    EXPECT_EQ(texture.GetPixel(9, 9), 0u);
    texture.Unlock();
    // GetPixel reads only while locked and gives 0 otherwise. Peek reads the stored texels at any
    // time, and the write made before Lock never landed.
    EXPECT_EQ(texture.GetPixel(1, 1), 0u);
    EXPECT_EQ(texture.Peek(1, 1), 0xFFFF7F00u);
    EXPECT_EQ(texture.Peek(0, 0), 0u);
    // 4 by 2 texels at 4 bytes each make 32 bytes.
    EXPECT_EQ(texture.GetByteSize(), 32);

    // The fourth argument is bytes per texel. At 2, a stored value keeps its low 16 bits, so
    // 0x12345678 reads back as 0x5678.
    test::FakeTexture sixteen(2, 2, "", 2);
    sixteen.Lock(false);
    sixteen.SetPixelValue(0, 0, 0x12345678u);
    EXPECT_EQ(sixteen.GetPixel(0, 0), 0x5678u);
}

TEST(RecordingRender, BuffersFollowTheLockRulesAndDrawsCopyTheEntriesInUse)
{
    RecordingRender renderer(RecordingRender::Install::No);
    std::unique_ptr<render::IVertexBuffer> vertices(renderer.CreateVertexBuffer(6));
    std::unique_ptr<render::IIndexBuffer> indices(renderer.CreateIndexBuffer(3));
    EXPECT_EQ(vertices->GetCapacity(), 6);
    EXPECT_EQ(vertices->GetCount(), 0);
    vertices->SetVertex(0, {1, 2, 3}, {0, 0}, math::Color(1, 1, 1, 1)); // not locked
    vertices->Lock();
    vertices->SetVertex(1, {4, 5, 0}, {0.5f, 1}, math::Color(1, 1, 1, 0.5f));
    vertices->SetVertex(6, {9, 9, 9}, {0, 0}, math::Color(1, 1, 1, 1)); // beyond the capacity
    vertices->Unlock();
    // The count sets how many entries a draw copies. Vertex 0 was never written under the lock, so
    // it stays at the origin.
    vertices->SetCount(2);
    indices->Lock();
    // Indices keep 16 bits: 65536 + 7 is stored as 7.
    indices->SetIndex(0, 65536 + 7);
    indices->Unlock();
    indices->SetCount(1);

    renderer.DrawIndexed(vertices.get(), indices.get(), nullptr);
    const test::RenderCall& call = renderer.Last("DrawIndexed");
    ASSERT_EQ(call.vertexData.size(), 2u);
    EXPECT_EQ(call.vertexData[0].position, math::Vec3());
    EXPECT_EQ(call.vertexData[1].position, math::Vec3(4, 5, 0));
    // Alpha 0.5 packs to 0x7F, giving ARGB 0x7FFFFFFF.
    EXPECT_EQ(call.vertexData[1].argb, 0x7FFFFFFFu);
    EXPECT_EQ(call.indexData, (std::vector<uint32_t>{7u}));
}

} // namespace
