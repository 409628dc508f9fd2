/*
 * Tests single draws on the OpenGL-backed device by drawing small shapes at known pixels and
 * reading the back buffer back. Each test sets the states under test inside the fixture's open
 * scene and 2-D setup, then compares pixels with Pixel, exactly or with Near where blending
 * rounds. The areas covered are pixel coverage, scene rules, clears, blend factors and operations,
 * texture stages, alpha test, world-space clip planes, stencil, culling, lighting, depth range,
 * vertex and index buffers, and what Reset keeps.
 */
#include "tests/compat/d3d8/GlFixture.h"

namespace
{

using namespace d3d8;
using test::GlDeviceTest;
using test::Near;

using DeviceGLDraw = GlDeviceTest;

TEST_F(DeviceGLDraw, ShiftedRectangleCoversExactlyItsPixels)
{
    FillRect(10, 10, 20, 20, 0xFFFFFFFF);
    Read();
    // Edges at 10 and 20 must cover columns and rows 10 to 19 only; 9 and 20 stay black, so the
    // rectangle spills by no pixel on either side.
    for (uint32_t i = 9; i <= 20; ++i)
    {
        const uint32_t expected = i >= 10 && i <= 19 ? 0xFFFFFFFF : 0xFF000000;
        EXPECT_EQ(Pixel(i, 15), expected) << "column " << i;
        EXPECT_EQ(Pixel(15, i), expected) << "row " << i;
    }
}

TEST_F(DeviceGLDraw, BackBufferStartsBlackAndKeepsItsContentsOverPresent)
{
    Read();
    // Nothing has been drawn yet, so the buffer must start black.
    EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
    FillRect(0, 0, 4, 4, 0xFF00FF00);
    ASSERT_EQ(device->EndScene(), Result::Ok);
    // Present sits between the two rectangles, so the first one surviving shows that Present does
    // not discard or swap away the contents.
    ASSERT_EQ(device->Present(), Result::Ok);
    ASSERT_EQ(device->BeginScene(), Result::Ok);
    FillRect(4, 0, 8, 4, 0xFF0000FF);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(Pixel(5, 1), 0xFF0000FFu);
}

TEST_F(DeviceGLDraw, DrawsOutsideASceneAreIgnored)
{
    ASSERT_EQ(device->EndScene(), Result::Ok);
    const test::Vertex tri[3] = {
        {0, 0, 0, 0xFFFFFFFF, 0, 0}, {50, 0, 0, 0xFFFFFFFF, 0, 0}, {0, 50, 0, 0xFFFFFFFF, 0, 0}};
    // With the scene ended, the draw is refused and nothing reaches the buffer.
    EXPECT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof(test::Vertex)),
              Result::InvalidCall);
    Read();
    EXPECT_EQ(Pixel(5, 5), 0xFF000000u);
}

TEST_F(DeviceGLDraw, ClearFillsTheWholeBufferWhateverTheClipPlanes)
{
    device->SetRenderState(RenderState::ClipPlaneEnable, 1u);
    device->SetClipPlane(0, {0, 1, 0, -100}); // keeps y >= 100
    // Colour writes are off and a plane excludes the top rows, yet the clear still has to reach
    // both corners.
    device->SetRenderState(RenderState::ColorWriteEnable, 0u);
    ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF123456, 1, 0), Result::Ok);
    Read();
    EXPECT_EQ(Pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0xFF123456u);
}

// Source colour 0x80C04020 (alpha 128/255) over destination 0xFF406080.
TEST_F(DeviceGLDraw, BlendModesOnAKnownDestination)
{
    // Each case draws the destination colour with blending off, then draws the source over it in
    // its own 4-pixel column group. For alpha blending the red channel is 192 × 128/255 + 64 ×
    // 127/255 ≈ 96 + 32 = 128 (0x80). For multiply it is 0xC0 × 0x40/255 ≈ 0x30, and for One/One
    // it is 0xC0 + 0x40, which clamps to 0xFF.
    const struct
    {
        bool enable;
        Blend src, dest;
        uint32_t expected;
    } cases[] = {
        {false, Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFFC04020}, // blending off: the source
        {true, Blend::SrcAlpha, Blend::InvSrcAlpha, 0xFF805050},  // alpha blending
        {true, Blend::SrcAlpha, Blend::One, 0xFFA08090},          // additive weighted by alpha
        {true, Blend::Zero, Blend::One, 0xFF406080},              // colour buffer unchanged
        {true, Blend::One, Blend::Zero, 0xFFC04020},              // replace
        {true, Blend::DestColor, Blend::Zero, 0xFF301810},        // multiply
        {true, Blend::One, Blend::One, 0xFFFFA0A0},               // additive, saturating
    };
    // The default stage 0 takes alpha from the texture (white without one); take the vertex's.
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg2);
    float left = 0;
    for (const auto& c : cases)
    {
        device->SetRenderState(RenderState::SrcBlend, c.src);
        device->SetRenderState(RenderState::DestBlend, c.dest);
        // Blending is off for the destination rectangle so it lands exactly.
        device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
        FillRect(left, 0, left + 4, 4, 0xFF406080);
        device->SetRenderState(RenderState::AlphaBlendEnable, c.enable);
        FillRect(left, 0, left + 4, 4, 0x80C04020);
        left += 4;
    }
    Read();
    uint32_t x = 0;
    for (const auto& c : cases)
    {
        // Column x + 1 lies inside each case's 4-pixel group.
        EXPECT_TRUE(Near(Pixel(x + 1, 1), c.expected)) << "case at column " << x;
        x += 4;
    }
}

TEST_F(DeviceGLDraw, BlendOpSubtractsAndTakesTheMinimum)
{
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    // With One/One factors the operation alone decides the result. RevSubtract gives destination
    // minus source: 0x40 − 0x10, 0x60 − 0x20 and 0x80 − 0x30 make 0x304050. Min takes 0x10, 0x60
    // and 0x30 channel by channel.
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::One);
    ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF406080, 1, 0), Result::Ok);
    device->SetRenderState(RenderState::BlendOp, BlendOp::RevSubtract);
    FillRect(0, 0, 4, 4, 0xFF102030);
    device->SetRenderState(RenderState::BlendOp, BlendOp::Min);
    FillRect(4, 0, 8, 4, 0xFF10FF30);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF304050u);
    EXPECT_EQ(Pixel(5, 1), 0xFF106030u);
}

TEST_F(DeviceGLDraw, TextureStageOperations)
{
    auto texture = MakeTexture(1, 1, Format::A8R8G8B8, {0x80FF8000});
    device->SetTexture(0, texture.get());
    const uint32_t diffuse = 0x40808080;
    // For the Modulate case, 0x80FF8000 times 0x40808080 per channel gives alpha 128 × 64/255 ≈
    // 0x20, red 0x80, green 128 × 128/255 ≈ 0x40 and blue 0.
    const struct
    {
        TextureOp colorOp;
        TextureArg arg1, arg2;
        TextureOp alphaOp;
        uint32_t expected; // colour written with blending off; alpha through ColorWrite
    } cases[] = {
        {TextureOp::Modulate, TextureArg::Texture, TextureArg::Diffuse, TextureOp::Modulate,
         0x20804000},
        {TextureOp::SelectArg1, TextureArg::Texture, TextureArg::Diffuse, TextureOp::SelectArg1,
         0x80FF8000},
        {TextureOp::SelectArg2, TextureArg::Texture, TextureArg::Diffuse, TextureOp::SelectArg2,
         0x40808080},
        {TextureOp::Disable, TextureArg::Texture, TextureArg::Diffuse, TextureOp::Disable,
         0x40808080},
    };
    // The back buffer has no alpha: check alpha by letting it weight a blend onto black.
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    // One/Zero writes the source colour unchanged in the top row.
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::Zero);
    float left = 0;
    for (const auto& c : cases)
    {
        for (TextureStageState s : {TextureStageState::ColorArg1, TextureStageState::AlphaArg1})
            device->SetTextureStageState(0, s, c.arg1);
        for (TextureStageState s : {TextureStageState::ColorArg2, TextureStageState::AlphaArg2})
            device->SetTextureStageState(0, s, c.arg2);
        device->SetTextureStageState(0, TextureStageState::ColorOp, c.colorOp);
        device->SetTextureStageState(0, TextureStageState::AlphaOp, c.alphaOp);
        device->SetRenderState(RenderState::SrcBlend, Blend::One);
        FillRect(left, 0, left + 4, 4, diffuse);
        // The bottom row weights the source by its own alpha over Zero, so the stage's alpha shows
        // up as a scaled colour.
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        FillRect(left, 4, left + 4, 8, diffuse);
        left += 4;
    }
    Read();
    uint32_t x = 0;
    for (const auto& c : cases)
    {
        // weighted scales each colour byte by alpha/255. For Modulate, red is 0x80 × 0x20/255 ≈
        // 0x10.
        const uint32_t rgb = c.expected & 0xFFFFFF, alpha = c.expected >> 24;
        EXPECT_TRUE(Near(Pixel(x + 1, 1), 0xFF000000 | rgb)) << "colour, case " << x / 4;
        uint32_t weighted = 0xFF000000;
        for (int shift = 0; shift < 24; shift += 8)
            weighted |= (((rgb >> shift) & 0xFF) * alpha / 255) << shift;
        EXPECT_TRUE(Near(Pixel(x + 1, 5), weighted)) << "alpha, case " << x / 4;
        x += 4;
    }
}

TEST_F(DeviceGLDraw, WithoutATextureTheTextureArgumentIsOpaqueWhite)
{
    // Modulating by a missing texture leaves the diffuse colour as it is, because the texture
    // reads as opaque white.
    device->SetTextureStageState(0, TextureStageState::ColorOp, TextureOp::Modulate);
    device->SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
    FillRect(0, 0, 4, 4, 0xFF204060);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF204060u);
}

TEST_F(DeviceGLDraw, SecondStageModulatesWithSpecularOnlyWithItsOwnTexture)
{
    // The field order matches Xyz | Diffuse | Specular | Tex2: position, two colours and two
    // coordinate pairs.
    struct DualVertex
    {
        float x, y, z;
        uint32_t diffuse, specular;
        float u, v, u2, v2;
    };
    auto first = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFFFFFF});
    auto second = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF808080});
    for (uint32_t stage : {0u, 1u})
    {
        device->SetTextureStageState(stage, TextureStageState::ColorOp, TextureOp::Modulate);
        device->SetTextureStageState(stage, TextureStageState::ColorArg1, TextureArg::Texture);
        device->SetTextureStageState(stage, TextureStageState::AlphaOp, TextureOp::Modulate);
    }
    device->SetTextureStageState(0, TextureStageState::ColorArg2, TextureArg::Diffuse);
    device->SetTextureStageState(1, TextureStageState::ColorArg2, TextureArg::Specular);
    device->SetVertexFormat(Fvf::Xyz | Fvf::Diffuse | Fvf::Specular | Fvf::Tex2);
    device->SetTexture(0, first.get());
    auto quad = [&](float left, float top)
    {
        const float l = left - 0.5f, t = top - 0.5f, r = l + 4, b = t + 4;
        const DualVertex v[4] = {{l, t, 0, 0xFF00FF00, 0xFFFFFF00, 0, 0, 0, 0},
                                 {r, t, 0, 0xFF00FF00, 0xFFFFFF00, 1, 0, 1, 0},
                                 {r, b, 0, 0xFF00FF00, 0xFFFFFF00, 1, 1, 1, 1},
                                 {l, b, 0, 0xFF00FF00, 0xFFFFFF00, 0, 1, 0, 1}};
        ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, v, sizeof(DualVertex)),
                  Result::Ok);
    };
    quad(0, 0); // stage 1 has no texture: diffuse green stays
    device->SetTexture(1, second.get());
    quad(4, 0); // grey texture x yellow specular: stage 1 does not take the current colour
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF00FF00u);
    EXPECT_TRUE(Near(Pixel(5, 1), 0xFF808000));
}

TEST_F(DeviceGLDraw, AlphaTestDiscardsBelowTheReference)
{
    // With AlphaRef 1 and GreaterEqual, alpha 0 fails and alpha 1 passes. Under Less, alpha 0
    // passes. Once the test is off, the Never function has no effect.
    device->SetRenderState(RenderState::AlphaTestEnable, 1u);
    device->SetRenderState(RenderState::AlphaRef, 1u);
    device->SetRenderState(RenderState::AlphaFunc, Cmp::GreaterEqual);
    // Alpha is taken straight from the vertex colour, so the test sees exactly 0x00 or 0x01.
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::SelectArg2);
    device->SetTextureStageState(0, TextureStageState::AlphaArg2, TextureArg::Diffuse);
    FillRect(0, 0, 4, 4, 0x00FFFFFF);
    FillRect(4, 0, 8, 4, 0x01FFFFFF);
    device->SetRenderState(RenderState::AlphaFunc, Cmp::Less);
    FillRect(8, 0, 12, 4, 0x00FFFFFF);
    device->SetRenderState(RenderState::AlphaTestEnable, 0u);
    device->SetRenderState(RenderState::AlphaFunc, Cmp::Never);
    FillRect(12, 0, 16, 4, 0x00FFFFFF);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(Pixel(5, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(9, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(13, 1), 0xFFFFFFFFu) << "the test is off";
}

TEST_F(DeviceGLDraw, ClipPlanesKeepAnIntegerRectangle)
{
    // The planes through the edges of (200, 200, 300, 250), positive inside.
    device->SetClipPlane(0, {0, 1, 0, -200});
    device->SetClipPlane(1, {-1, 0, 0, 300});
    device->SetClipPlane(2, {0, -1, 0, 250});
    device->SetClipPlane(3, {1, 0, 0, -200});
    // Bits 0 to 3 turn on planes 0 to 3.
    device->SetRenderState(RenderState::ClipPlaneEnable, 15u);
    FillRect(0, 0, kWidth, kHeight, 0xFFFFFFFF);
    Read();
    // Columns 199 and 300 fall outside the rectangle; 200 and 299 fall inside.
    for (uint32_t x : {199u, 200u, 299u, 300u})
        EXPECT_EQ(Pixel(x, 220), x >= 200 && x <= 299 ? 0xFFFFFFFF : 0xFF000000) << "column " << x;
    for (uint32_t y : {199u, 200u, 249u, 250u})
        EXPECT_EQ(Pixel(250, y), y >= 200 && y <= 249 ? 0xFFFFFFFF : 0xFF000000) << "row " << y;
}

TEST_F(DeviceGLDraw, ClipPlanesAreInWorldSpace)
{
    Matrix move = Matrix::Identity();
    // Row 3 holds the translation, so m[3][0] moves x.
    move.m[3][0] = 100; // world moves everything 100 to the right
    device->SetTransform(TransformType::World, move);
    device->SetClipPlane(0, {-1, 0, 0, 110}); // keeps world x <= 110
    device->SetRenderState(RenderState::ClipPlaneEnable, 1u);
    // The rectangle from 0 to 20 lands at world x 100 to 120. The plane keeps it up to 110, so
    // column 109 is drawn and column 110 is cut, which shows the plane is tested after the world
    // move.
    FillRect(0, 0, 20, 4, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(Pixel(105, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(109, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(110, 1), 0xFF000000u);
}

TEST_F(DeviceGLDraw, StencilMaskLimitsDrawingToTheWrittenArea)
{
    // The stencil is cleared to 0 so that only the mask holds 1.
    ASSERT_EQ(device->Clear(ClearFlags::Stencil, 0, 1, 0), Result::Ok);
    device->SetRenderState(RenderState::StencilEnable, 1u);
    // Write 1 where the mask is drawn, leaving the colour alone.
    device->SetRenderState(RenderState::StencilFunc, Cmp::Always);
    device->SetRenderState(RenderState::StencilRef, 1u);
    device->SetRenderState(RenderState::StencilPass, StencilOp::Replace);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    // Zero/One blending leaves the colour as it was while the stencil writes happen.
    device->SetRenderState(RenderState::SrcBlend, Blend::Zero);
    device->SetRenderState(RenderState::DestBlend, Blend::One);
    FillRect(10, 10, 20, 20, 0xFFFFFFFF);
    // Then draw only where it is 1.
    device->SetRenderState(RenderState::StencilFunc, Cmp::Equal);
    device->SetRenderState(RenderState::StencilPass, StencilOp::Keep);
    device->SetRenderState(RenderState::AlphaBlendEnable, 0u);
    // The red rectangle covers 0 to 40, but only the 10 to 19 square passes Equal.
    FillRect(0, 0, 40, 40, 0xFFFF0000);
    Read();
    EXPECT_EQ(Pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(Pixel(19, 19), 0xFFFF0000u);
    EXPECT_EQ(Pixel(9, 15), 0xFF000000u);
    EXPECT_EQ(Pixel(20, 15), 0xFF000000u);
    EXPECT_EQ(Pixel(30, 30), 0xFF000000u);

    device->SetRenderState(RenderState::StencilEnable, 0u);
    FillRect(30, 30, 32, 32, 0xFF00FF00);
    Read();
    EXPECT_EQ(Pixel(30, 30), 0xFF00FF00u) << "stencil test off again";
}

TEST_F(DeviceGLDraw, CullingByScreenWinding)
{
    // Clockwise on the screen (y down), and the same corners counter-clockwise.
    const test::Vertex clockwise[3] = {
        {0, 0, 0, 0xFFFFFFFF, 0, 0}, {20, 0, 0, 0xFFFFFFFF, 0, 0}, {0, 20, 0, 0xFFFFFFFF, 0, 0}};
    // Swapping the last two corners reverses the winding.
    const test::Vertex counter[3] = {clockwise[0], clockwise[2], clockwise[1]};
    const struct
    {
        Cull mode;
        bool clockwiseDrawn, counterDrawn;
    } cases[] = {
        {Cull::CounterClockwise, true, false},
        {Cull::Clockwise, false, true},
        {Cull::None, true, true},
    };
    for (const auto& c : cases)
    {
        device->SetRenderState(RenderState::CullMode, c.mode);
        for (int pass = 0; pass < 2; ++pass)
        {
            // Each pass clears first, so a triangle from an earlier pass cannot leave white
            // behind.
            ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF000000, 1, 0), Result::Ok);
            ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1,
                                              pass == 0 ? clockwise : counter,
                                              sizeof(test::Vertex)),
                      Result::Ok);
            Read();
            const bool drawn = pass == 0 ? c.clockwiseDrawn : c.counterDrawn;
            // Pixel (4, 4) lies inside both triangles.
            EXPECT_EQ(Pixel(4, 4), drawn ? 0xFFFFFFFF : 0xFF000000)
                << "cull " << static_cast<int>(c.mode) << " pass " << pass;
        }
    }
}

TEST_F(DeviceGLDraw, LightingOnWithoutLightsDrawsBlack)
{
    // Lighting is on with no light set, so the white vertex colour must come out black.
    device->SetRenderState(RenderState::Lighting, 1u);
    FillRect(0, 0, 4, 4, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
}

TEST_F(DeviceGLDraw, DepthTestUsesDirect3DDepthRange)
{
    device->SetRenderState(RenderState::ZEnable, 1u);
    // Depth is cleared to 0.5. The near quad at z 0.25 is expected to pass and the far one at 0.75
    // to fail, with z compared in Direct3D's 0 to 1 range.
    ASSERT_EQ(device->Clear(ClearFlags::ZBuffer, 0, 0.5f, 0), Result::Ok);
    const test::Vertex nearQuad[4] = {{-0.5f, -0.5f, 0.25f, 0xFFFFFFFF, 0, 0},
                                      {3.5f, -0.5f, 0.25f, 0xFFFFFFFF, 0, 0},
                                      {3.5f, 3.5f, 0.25f, 0xFFFFFFFF, 0, 0},
                                      {-0.5f, 3.5f, 0.25f, 0xFFFFFFFF, 0, 0}};
    test::Vertex farQuad[4];
    for (int i = 0; i < 4; ++i)
    {
        farQuad[i] = nearQuad[i];
        // The far quad is the same square moved 4 pixels right.
        farQuad[i].x += 4;
        farQuad[i].z = 0.75f;
    }
    device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, nearQuad, sizeof(test::Vertex));
    device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, farQuad, sizeof(test::Vertex));
    Read();
    EXPECT_EQ(Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(5, 1), 0xFF000000u);
}

TEST_F(DeviceGLDraw, VertexAndIndexBuffersDrawWithBothIndexSizes)
{
    const test::Vertex quad[4] = {{-0.5f, -0.5f, 0, 0xFF0000FF, 0, 0},
                                  {7.5f, -0.5f, 0, 0xFF0000FF, 0, 0},
                                  {7.5f, 3.5f, 0, 0xFF0000FF, 0, 0},
                                  {-0.5f, 3.5f, 0, 0xFF0000FF, 0, 0}};
    auto vertices =
        device->CreateVertexBuffer(sizeof quad, Usage::None, test::kVertexFormat, Pool::Managed);
    ASSERT_TRUE(vertices);
    uint8_t* data = nullptr;
    ASSERT_EQ(vertices->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    std::memcpy(data, quad, sizeof quad);
    ASSERT_EQ(vertices->Unlock(), Result::Ok);
    device->SetStreamSource(0, vertices.get(), sizeof(test::Vertex));

    const uint16_t small[6] = {0, 1, 2, 0, 2, 3};
    const uint32_t large[6] = {0, 1, 2, 0, 2, 3};
    auto indices16 =
        device->CreateIndexBuffer(sizeof small, Usage::WriteOnly, Format::Index16, Pool::Managed);
    auto indices32 =
        device->CreateIndexBuffer(sizeof large, Usage::WriteOnly, Format::Index32, Pool::Managed);
    ASSERT_TRUE(indices16 && indices32);
    ASSERT_EQ(indices16->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    std::memcpy(data, small, sizeof small);
    indices16->Unlock();
    ASSERT_EQ(indices32->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    std::memcpy(data, large, sizeof large);
    indices32->Unlock();

    device->SetIndices(indices16.get(), 0);
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2), Result::Ok);
    Matrix down = Matrix::Identity();
    // The second draw is moved down 4 rows so both show. Pixels (7, 3) and (7, 7) are inside the
    // 8-wide quad, and column 8 is past it.
    down.m[3][1] = 4;
    device->SetTransform(TransformType::World, down);
    device->SetIndices(indices32.get(), 0);
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2), Result::Ok);
    Read();
    EXPECT_EQ(Pixel(7, 3), 0xFF0000FFu);
    EXPECT_EQ(Pixel(7, 7), 0xFF0000FFu);
    EXPECT_EQ(Pixel(8, 3), 0xFF000000u);

    // An index past the vertices is refused rather than read.
    EXPECT_EQ(device->SetIndices(indices16.get(), 1), Result::Ok);
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 0, 2),
              Result::InvalidCall);
    // A fan of 2 triangles from vertex 1 needs vertices 1 to 4, again one past the end.
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleFan, 1, 2), Result::InvalidCall);
}

TEST_F(DeviceGLDraw, ResetKeepsResourcesAndRestoresDefaults)
{
    auto texture = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
    device->SetRenderState(RenderState::Lighting, 0u);
    ASSERT_EQ(device->EndScene(), Result::Ok);
    PresentParameters params;
    device->GetPresentParameters(params);
    // Reset shrinks the buffer to 64 by 32.
    params.backBufferWidth = 64;
    params.backBufferHeight = 32;
    ASSERT_EQ(device->Reset(params), Result::Ok);
    uint32_t lighting = 0;
    device->GetRenderState(RenderState::Lighting, lighting);
    // Lighting was set off before Reset and reads back on, its default.
    EXPECT_EQ(lighting, 1u);
    // 64 × 32 = 2048 pixels.
    EXPECT_EQ(device->ReadBackBuffer().size(), 64u * 32u);

    // Reset dropped the 2-D setup, so projection, lighting, depth and vertex format are set again
    // by hand for the smaller buffer.
    device->SetTransform(TransformType::Projection, MatrixOrthoOffCenterLH(0, 64, 32, 0, 0, 1));
    device->SetRenderState(RenderState::Lighting, 0u);
    device->SetRenderState(RenderState::ZEnable, 0u);
    device->SetVertexFormat(test::kVertexFormat);
    // The texture was created before Reset and must still draw.
    device->SetTexture(0, texture.get());
    ASSERT_EQ(device->BeginScene(), Result::Ok);
    const test::Vertex quad[4] = {{-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 0},
                                  {63.5f, -0.5f, 0, 0xFFFFFFFF, 1, 0},
                                  {63.5f, 31.5f, 0, 0xFFFFFFFF, 1, 1},
                                  {-0.5f, 31.5f, 0, 0xFFFFFFFF, 0, 1}};
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, sizeof(test::Vertex)),
              Result::Ok);
    const std::vector<uint32_t> after = device->ReadBackBuffer();
    // The first and last pixels both show the red texel, so the quad covers the whole 64 by 32
    // buffer.
    EXPECT_EQ(after[0], 0xFFFF0000u);
    EXPECT_EQ(after[64 * 32 - 1], 0xFFFF0000u);
}

} // namespace
