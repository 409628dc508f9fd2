#include "compat/d3d8/ISurface.h"
#include "tests/compat/d3d8/GlFixture.h"

namespace
{

using namespace d3d8;
using test::GlDeviceTest;
using test::Near;

using DeviceGLTexture = GlDeviceTest;

void SetFilter(IDevice& device, TextureFilter filter)
{
    device.SetTextureStageState(0, TextureStageState::MagFilter, filter);
    device.SetTextureStageState(0, TextureStageState::MinFilter, filter);
}

TEST_F(DeviceGLTexture, TexelsMapToPixelsUnderPointAndLinearFiltering)
{
    auto checker =
        MakeTexture(2, 2, Format::A8R8G8B8, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000});
    device->SetTexture(0, checker.get());
    SetFilter(*device, TextureFilter::Point);
    FillRect(0, 0, 2, 2, 0xFFFFFFFF);
    SetFilter(*device, TextureFilter::Linear);
    FillRect(4, 0, 6, 2, 0xFFFFFFFF);
    Read();
    for (uint32_t left : {0u, 4u})
    {
        EXPECT_EQ(Pixel(left, 0), 0xFF000000u);
        EXPECT_EQ(Pixel(left + 1, 0), 0xFFFFFFFFu);
        EXPECT_EQ(Pixel(left, 1), 0xFFFFFFFFu);
        EXPECT_EQ(Pixel(left + 1, 1), 0xFF000000u);
    }
}

TEST_F(DeviceGLTexture, MagnifiedCheckerIsBlockyWithPointAndBlendedWithLinear)
{
    auto checker =
        MakeTexture(2, 2, Format::A8R8G8B8, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000});
    device->SetTexture(0, checker.get());
    device->SetTextureStageState(0, TextureStageState::AddressU, TextureAddress::Clamp);
    device->SetTextureStageState(0, TextureStageState::AddressV, TextureAddress::Clamp);
    SetFilter(*device, TextureFilter::Point);
    FillRect(0, 0, 8, 8, 0xFFFFFFFF);
    SetFilter(*device, TextureFilter::Linear);
    FillRect(10, 0, 18, 8, 0xFFFFFFFF);
    Read();
    // Point: each texel covers 4x4 pixels.
    EXPECT_EQ(Pixel(3, 0), 0xFF000000u);
    EXPECT_EQ(Pixel(4, 0), 0xFFFFFFFFu);
    // Linear: pixel 3's centre lies 3/8 of the way from texel 0 to texel 1; the corner is clamped.
    EXPECT_EQ(Pixel(10, 0), 0xFF000000u);
    const uint32_t blended = Pixel(13, 0); // 0.375 * 255 = 95.6
    EXPECT_TRUE(Near(blended, 0xFF5F5F5F) || Near(blended, 0xFF606060)) << std::hex << blended;
}

TEST_F(DeviceGLTexture, TheThreeTextureFormatsReadBack)
{
    const struct
    {
        Format format;
        uint32_t raw;
        uint32_t expected; // opaque on black with alpha blending
    } cases[] = {
        {Format::A8R8G8B8, 0xFF336699, 0xFF336699}, {Format::A8R8G8B8, 0x80FF0000, 0xFF800000},
        {Format::R5G6B5, 0xF800, 0xFFFF0000},       {Format::R5G6B5, 0x07E0, 0xFF00FF00},
        {Format::R5G6B5, 0x8410, 0xFF848284}, // 16/31, 32/63, 16/31
        {Format::A4R4G4B4, 0xF0F0, 0xFF00FF00},     {Format::A4R4G4B4, 0xFF00, 0xFFFF0000},
        {Format::A4R4G4B4, 0x8F00, 0xFF880000}, // half alpha: 0x88 of red
    };
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    std::vector<std::unique_ptr<ITexture>> textures;
    float x = 0;
    for (const auto& c : cases)
    {
        textures.push_back(MakeTexture(1, 1, c.format, {c.raw}));
        device->SetTexture(0, textures.back().get());
        FillRect(x, 0, x + 2, 2, 0xFFFFFFFF);
        x += 2;
    }
    Read();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Near(Pixel(static_cast<uint32_t>(i * 2), 0), cases[i].expected))
            << "case " << i;
}

TEST_F(DeviceGLTexture, TexturesStartTransparentBlackAndUploadOnUnlock)
{
    auto texture = device->CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    ASSERT_TRUE(texture);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    EXPECT_EQ(locked.pitch, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<uint32_t*>(locked.bits)[i], 0u);
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::InvalidCall)
        << "already locked";
    ASSERT_EQ(texture->UnlockRect(0), Result::Ok);
    EXPECT_EQ(texture->UnlockRect(0), Result::InvalidCall);

    // A sub-rectangle lock points into the same rows.
    const d3d8::Rect corner{2, 3, 4, 4};
    ASSERT_EQ(texture->GetSurfaceLevel(0)->LockRect(locked, &corner, Lock::None), Result::Ok);
    *static_cast<uint32_t*>(locked.bits) = 0xFF00FF00;
    ASSERT_EQ(texture->GetSurfaceLevel(0)->UnlockRect(), Result::Ok);

    device->SetTexture(0, texture.get());
    FillRect(0, 0, 4, 4, 0xFFFFFFFF);
    Read();
    EXPECT_EQ(Pixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(Pixel(1, 1), 0xFF000000u);
}

TEST_F(DeviceGLTexture, BadTextureRequestsGiveNull)
{
    EXPECT_FALSE(device->CreateTexture(0, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed));
    EXPECT_FALSE(
        device->CreateTexture(1u << 20, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed));
    EXPECT_FALSE(device->CreateTexture(4, 4, 1, Usage::None, Format::D24S8, Pool::Managed));
    EXPECT_FALSE(device->CreateVertexBuffer(0, Usage::None, test::kVertexFormat, Pool::Managed));
    EXPECT_FALSE(device->CreateIndexBuffer(8, Usage::None, Format::A8R8G8B8, Pool::Managed));
    auto texture = device->CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    EXPECT_EQ(texture->GetSurfaceLevel(1), nullptr);
    LockedRect locked;
    const d3d8::Rect outside{2, 2, 5, 3};
    EXPECT_EQ(texture->LockRect(0, locked, &outside, Lock::None), Result::InvalidCall);
    EXPECT_EQ(texture->LockRect(1, locked, nullptr, Lock::None), Result::InvalidCall);
}

TEST_F(DeviceGLTexture, DestroyingABoundTextureUnbindsIt)
{
    auto texture = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
    device->SetTexture(0, texture.get());
    texture.reset();
    EXPECT_EQ(device->GetTexture(0), nullptr);
    FillRect(0, 0, 2, 2, 0xFF00FF00);
    Read();
    EXPECT_EQ(Pixel(0, 0), 0xFF00FF00u) << "drawn untextured";
}

TEST_F(DeviceGLTexture, ResourcesOutlivingTheDeviceStayHarmless)
{
    auto texture = MakeTexture(2, 2, Format::A8R8G8B8, {1, 2, 3, 4});
    auto buffer = device->CreateVertexBuffer(96, Usage::None, test::kVertexFormat, Pool::Managed);
    device.reset();
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    EXPECT_EQ(static_cast<uint32_t*>(locked.bits)[3], 4u);
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
    uint8_t* data = nullptr;
    EXPECT_EQ(buffer->Lock(0, 0, &data, Lock::None), Result::Ok);
    EXPECT_EQ(buffer->Unlock(), Result::Ok);
}

TEST_F(DeviceGLTexture, CursorImageMustBe32Bit)
{
    auto wrong = device->CreateTexture(8, 8, 1, Usage::None, Format::R5G6B5, Pool::Managed);
    EXPECT_EQ(device->SetCursorProperties(0, 0, wrong->GetSurfaceLevel(0)), Result::InvalidCall);
    EXPECT_EQ(device->SetCursorProperties(0, 0, nullptr), Result::InvalidCall);
}

} // namespace

namespace
{

using namespace d3d8;
using DeviceGLState = test::GlDeviceTest;

TEST_F(DeviceGLState, EachDrawSeesTheStatesSetBeforeIt)
{
    auto red = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
    auto blue = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF0000FF});
    device->SetTexture(0, red.get());
    FillRect(0, 0, 2, 2, 0xFFFFFFFF);
    device->SetTexture(0, blue.get());
    FillRect(2, 0, 4, 2, 0xFFFFFFFF);
    device->SetTexture(0, nullptr);
    FillRect(4, 0, 6, 2, 0xFF00FF00);
    // A texture made where a released one was is bound as itself.
    red.reset();
    auto green = MakeTexture(1, 1, Format::A8R8G8B8, {0xFF00FF00});
    device->SetTexture(0, green.get());
    FillRect(6, 0, 8, 2, 0xFFFFFFFF);
    // The coloured 16-byte layout: no texture coordinates.
    struct Coloured
    {
        float x, y, z;
        uint32_t diffuse;
    };
    const Coloured quad[4] = {{7.5f, -0.5f, 0, 0xFFFFFF00},
                              {9.5f, -0.5f, 0, 0xFFFFFF00},
                              {9.5f, 1.5f, 0, 0xFFFFFF00},
                              {7.5f, 1.5f, 0, 0xFFFFFF00}};
    device->SetTexture(0, nullptr);
    ASSERT_EQ(device->SetVertexFormat(Fvf::Xyz | Fvf::Diffuse), Result::Ok);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleFan, 2, quad, sizeof(Coloured)),
              Result::Ok);
    Read();
    EXPECT_EQ(Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(Pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(Pixel(4, 0), 0xFF00FF00u);
    EXPECT_EQ(Pixel(6, 0), 0xFF00FF00u);
    EXPECT_EQ(Pixel(8, 1), 0xFFFFFF00u);
}

} // namespace
