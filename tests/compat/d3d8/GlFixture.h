/*
 * A gtest fixture that starts headless video and creates an OpenGL device with a 320 by 256
 * X8R8G8B8 back buffer before each test. It also sets up drawing in pixel coordinates and opens a
 * scene. Tests draw with FillRect, optionally using textures from MakeTexture, then call Read to
 * copy the back buffer into pixels before inspecting it with Pixel. Near compares colours with one
 * step of rounding allowed.
 */
#pragma once

#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "tests/compat/d3d8/Vertices.h"
#include "tests/support/HeadlessVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace test
{

// A headless OpenGL device (SDL's offscreen driver on Mesa) set up for 2-D drawing in pixels.
class GlDeviceTest : public ::testing::Test
{
public:
    // Pixel indexes pixels as rows of kWidth entries, so this must match the back buffer width
    // given in SetUp.
    static constexpr uint32_t kWidth = 320;
    static constexpr uint32_t kHeight = 256;

    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(StartHeadlessVideo()) << SDL_GetError();
        d3d8::PresentParameters params;
        params.backBufferWidth = kWidth;
        params.backBufferHeight = kHeight;
        params.backBufferFormat = d3d8::Format::X8R8G8B8;
        // Create gives null on failure; the ASSERT below then returns from SetUp before Setup2D
        // dereferences device.
        device = d3d8::DeviceGL::Create(params);
        ASSERT_TRUE(device) << SDL_GetError();
        Setup2D();
        // The scene is opened here so each test can draw straight away.
        ASSERT_EQ(device->BeginScene(), d3d8::Result::Ok);
    }

    // Maps x 0..320 and y 0..256, with y growing downwards, onto clip space. Turns off depth
    // testing, lighting and culling so quads of either winding draw.
    void Setup2D()
    {
        using namespace d3d8;
        device->SetTransform(TransformType::Projection,
                             MatrixOrthoOffCenterLH(0, kWidth, kHeight, 0, 0, 1));
        device->SetRenderState(RenderState::ZEnable, 0u);
        device->SetRenderState(RenderState::Lighting, 0u);
        device->SetRenderState(RenderState::CullMode, Cull::None);
        device->SetVertexFormat(kVertexFormat);
    }

    // A rectangle shifted by half a pixel, as the renderer draws them: covers pixels l..r-1.
    void FillRect(float l, float t, float r, float b, uint32_t colour, float u0 = 0, float v0 = 0,
                  float u1 = 1, float v1 = 1)
    {
        // For example, FillRect(10, 20, 12, 21) puts corners at 9.5..11.5 by 19.5..20.5, covering
        // pixels 10 and 11 of row 20.
        const Vertex quad[4] = {{l - 0.5f, t - 0.5f, 0, colour, u0, v0},
                                {r - 0.5f, t - 0.5f, 0, colour, u1, v0},
                                {r - 0.5f, b - 0.5f, 0, colour, u1, v1},
                                {l - 0.5f, b - 0.5f, 0, colour, u0, v1}};
        ASSERT_EQ(
            device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleFan, 2, quad, sizeof(Vertex)),
            d3d8::Result::Ok);
    }

    void Read() { pixels = device->ReadBackBuffer(); }
    // at() throws if Read was not called or x, y fall outside, rather than reading past the
    // vector; pixel (3, 2) is entry 2 * 320 + 3.
    uint32_t Pixel(uint32_t x, uint32_t y) const { return pixels.at(y * kWidth + x); }

    // A texture filled with the given raw pixel values, rows top first.
    std::unique_ptr<d3d8::ITexture> MakeTexture(uint32_t width, uint32_t height,
                                                d3d8::Format format,
                                                const std::vector<uint32_t>& raw)
    {
        auto texture =
            device->CreateTexture(width, height, 1, d3d8::Usage::None, format, d3d8::Pool::Managed);
        EXPECT_TRUE(texture);
        // After the failed expectation the null pointer is handed back, so the caller can check it
        // and stop.
        if (!texture)
            return texture;
        d3d8::LockedRect locked;
        EXPECT_EQ(texture->LockRect(0, locked, nullptr, d3d8::Lock::None), d3d8::Result::Ok);
        // A8R8G8B8 texels take four bytes; every other format is written as two-byte texels taken
        // from the first two bytes of each raw value.
        const uint32_t size = format == d3d8::Format::A8R8G8B8 ? 4 : 2;
        // Rows start at multiples of locked.pitch, which may exceed width times texel size, so
        // each texel gets its own offset.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * size,
                            &raw[y * width + x], size);
        EXPECT_EQ(texture->UnlockRect(0), d3d8::Result::Ok);
        return texture;
    }

    std::unique_ptr<d3d8::DeviceGL> device;
    std::vector<uint32_t> pixels;
};

// Channels of two colours differ by at most one step (blending rounds either way).
inline ::testing::AssertionResult Near(uint32_t actual, uint32_t expected)
{
    // Each byte is compared on its own: 0xFF7F8081 is near 0xFF808080, while 0xFF808082 is not.
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int a = (actual >> shift) & 0xFF, e = (expected >> shift) & 0xFF;
        if (std::abs(a - e) > 1)
        {
            char text[64];
            std::snprintf(text, sizeof text, "0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace test
