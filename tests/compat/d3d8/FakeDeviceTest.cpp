#include "compat/d3d8/fake/FakeDevice.h"

#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/IIndexBuffer.h"
#include "compat/d3d8/ISurface.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "compat/d3d8/fake/FakeResources.h"
#include "tests/compat/d3d8/Vertices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using namespace d3d8;
using test::Vertex;

constexpr Fvf kFormat = test::kVertexFormat;

class FakeDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        adapter = system->CreateAdapter();
        ASSERT_TRUE(adapter);
        PresentParameters params;
        params.backBufferWidth = 800;
        params.backBufferHeight = 600;
        device = adapter->CreateDevice(params);
        ASSERT_TRUE(device);
        fake = system->Device();
        ASSERT_EQ(fake, device.get());
    }

    FakeSystemPtr system = std::make_shared<FakeSystem>();
    std::unique_ptr<IAdapter> adapter;
    std::unique_ptr<IDevice> device;
    FakeDevice* fake = nullptr;
};

TEST_F(FakeDeviceTest, StatesStartAtTheirDefaults)
{
    const struct
    {
        RenderState state;
        uint32_t value;
    } renderStates[] = {
        {RenderState::ZEnable, 1},
        {RenderState::ZWriteEnable, 1},
        {RenderState::ZFunc, static_cast<uint32_t>(Cmp::LessEqual)},
        {RenderState::CullMode, static_cast<uint32_t>(Cull::CounterClockwise)},
        {RenderState::Lighting, 1},
        {RenderState::AlphaTestEnable, 0},
        {RenderState::AlphaRef, 0},
        {RenderState::AlphaFunc, static_cast<uint32_t>(Cmp::Always)},
        {RenderState::AlphaBlendEnable, 0},
        {RenderState::SrcBlend, static_cast<uint32_t>(Blend::One)},
        {RenderState::DestBlend, static_cast<uint32_t>(Blend::Zero)},
        {RenderState::BlendOp, static_cast<uint32_t>(BlendOp::Add)},
        {RenderState::StencilEnable, 0},
        {RenderState::StencilFunc, static_cast<uint32_t>(Cmp::Always)},
        {RenderState::StencilPass, static_cast<uint32_t>(StencilOp::Keep)},
        {RenderState::StencilMask, 0xFFFFFFFF},
        {RenderState::StencilWriteMask, 0xFFFFFFFF},
        {RenderState::ClipPlaneEnable, 0},
        {RenderState::ColorWriteEnable, 15},
    };
    for (const auto& c : renderStates)
    {
        uint32_t value = 12345;
        ASSERT_EQ(device->GetRenderState(c.state, value), Result::Ok);
        EXPECT_EQ(value, c.value) << "render state " << static_cast<int>(c.state);
    }
    const struct
    {
        uint32_t stage;
        TextureStageState state;
        uint32_t value;
    } stageStates[] = {
        {0, TextureStageState::ColorOp, static_cast<uint32_t>(TextureOp::Modulate)},
        {0, TextureStageState::ColorArg1, static_cast<uint32_t>(TextureArg::Texture)},
        {0, TextureStageState::ColorArg2, static_cast<uint32_t>(TextureArg::Current)},
        {0, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::SelectArg1)},
        {1, TextureStageState::ColorOp, static_cast<uint32_t>(TextureOp::Disable)},
        {1, TextureStageState::AlphaOp, static_cast<uint32_t>(TextureOp::Disable)},
        {1, TextureStageState::TexCoordIndex, 1},
        {0, TextureStageState::AddressU, static_cast<uint32_t>(TextureAddress::Wrap)},
        {1, TextureStageState::AddressV, static_cast<uint32_t>(TextureAddress::Wrap)},
        {0, TextureStageState::MagFilter, static_cast<uint32_t>(TextureFilter::Point)},
        {0, TextureStageState::MinFilter, static_cast<uint32_t>(TextureFilter::Point)},
        {0, TextureStageState::MipFilter, static_cast<uint32_t>(TextureFilter::None)},
    };
    for (const auto& c : stageStates)
    {
        uint32_t value = 12345;
        ASSERT_EQ(device->GetTextureStageState(c.stage, c.state, value), Result::Ok);
        EXPECT_EQ(value, c.value) << "stage " << c.stage << " state " << static_cast<int>(c.state);
    }
    Matrix world;
    device->GetTransform(TransformType::World, world);
    EXPECT_EQ(world, Matrix::Identity());
    EXPECT_EQ(device->GetTexture(0), nullptr);
}

TEST_F(FakeDeviceTest, RefusesValuesAndSlotsOutOfRange)
{
    EXPECT_EQ(device->SetRenderState(RenderState::CullMode, 7u), Result::InvalidCall);
    EXPECT_EQ(device->SetRenderState(RenderState::AlphaRef, 256u), Result::InvalidCall);
    EXPECT_EQ(device->SetTextureStageState(2, TextureStageState::ColorOp, TextureOp::Modulate),
              Result::InvalidCall);
    EXPECT_EQ(device->SetClipPlane(4, {}), Result::InvalidCall);
    EXPECT_EQ(device->SetVertexFormat(Fvf::Diffuse), Result::InvalidCall);
    uint32_t cull = 0;
    device->GetRenderState(RenderState::CullMode, cull);
    EXPECT_EQ(cull, static_cast<uint32_t>(Cull::CounterClockwise));
}

TEST_F(FakeDeviceTest, MultiplyTransformAppliesTheNewMatrixFirst)
{
    Matrix scale = Matrix::Identity();
    scale.m[0][0] = 2;
    Matrix move = Matrix::Identity();
    move.m[3][0] = 10;
    device->SetTransform(TransformType::World, scale);
    device->MultiplyTransform(TransformType::World, move);
    Matrix world;
    device->GetTransform(TransformType::World, world);
    EXPECT_EQ(world, move * scale);
    EXPECT_FLOAT_EQ(1 * world.m[0][0] + world.m[3][0], 22); // (1, 0) lands at (22, 0)
}

TEST_F(FakeDeviceTest, RecordsEachDrawWithItsVerticesAndStates)
{
    auto texture = device->CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    const Vertex quad[4] = {{0, 0, 0, 0xFF112233, 0, 0},
                            {8, 0, 0, 0xFF112233, 1, 0},
                            {8, 8, 0, 0xFF112233, 1, 1},
                            {0, 8, 0, 0xFF112233, 0, 1}};
    auto buffer = device->CreateVertexBuffer(sizeof quad, Usage::None, kFormat, Pool::Managed);
    uint8_t* data = nullptr;
    ASSERT_EQ(buffer->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    std::memcpy(data, quad, sizeof quad);
    ASSERT_EQ(buffer->Unlock(), Result::Ok);

    device->SetVertexFormat(kFormat);
    device->SetStreamSource(0, buffer.get(), sizeof(Vertex));
    device->SetTexture(0, texture.get());
    device->SetRenderState(RenderState::CullMode, Cull::None);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleFan, 0, 2), Result::InvalidCall)
        << "outside a scene";
    ASSERT_EQ(device->BeginScene(), Result::Ok);
    ASSERT_EQ(device->DrawPrimitive(PrimitiveType::TriangleFan, 0, 2), Result::Ok);
    device->SetRenderState(RenderState::CullMode, Cull::Clockwise);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, quad + 1, sizeof(Vertex)),
              Result::Ok);
    ASSERT_EQ(device->EndScene(), Result::Ok);

    ASSERT_EQ(fake->Draws().size(), 2u);
    const FakeDraw& first = fake->Draws()[0];
    EXPECT_EQ(first.call.type, PrimitiveType::TriangleFan);
    EXPECT_EQ(first.call.primitiveCount, 2u);
    EXPECT_EQ(first.call.vertexCount, 4u);
    EXPECT_EQ(first.call.format, kFormat);
    EXPECT_EQ(first.call.stride, sizeof(Vertex));
    EXPECT_FALSE(first.call.userMemory);
    EXPECT_EQ(first.call.stream, buffer.get());
    EXPECT_EQ(first.state.textures[0], texture.get());
    EXPECT_EQ(first.RenderState(RenderState::CullMode), static_cast<uint32_t>(Cull::None));
    ASSERT_EQ(first.VertexCountRead(), 4u);
    EXPECT_FLOAT_EQ(first.Vertex(2).x, 8);
    EXPECT_FLOAT_EQ(first.Vertex(2).v, 1);
    EXPECT_EQ(first.Vertex(2).diffuse, 0xFF112233u);

    const FakeDraw& second = fake->Draws()[1];
    EXPECT_TRUE(second.call.userMemory);
    EXPECT_EQ(second.RenderState(RenderState::CullMode), static_cast<uint32_t>(Cull::Clockwise));
    EXPECT_FLOAT_EQ(second.Vertex(0).x, 8);
    EXPECT_EQ(second.call.vertices, nullptr);
    EXPECT_EQ(fake->State().streamSource, nullptr) << "a user-memory draw unbinds stream 0";
}

TEST_F(FakeDeviceTest, RecordsIndexedDrawsThroughTheirIndices)
{
    const Vertex quad[4] = {
        {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}};
    auto buffer = device->CreateVertexBuffer(sizeof quad, Usage::None, kFormat, Pool::Managed);
    uint8_t* data = nullptr;
    buffer->Lock(0, 0, &data, Lock::None);
    std::memcpy(data, quad, sizeof quad);
    buffer->Unlock();
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    auto index =
        device->CreateIndexBuffer(sizeof indices, Usage::WriteOnly, Format::Index16, Pool::Managed);
    index->Lock(0, 0, &data, Lock::None);
    std::memcpy(data, indices, sizeof indices);
    index->Unlock();

    device->SetVertexFormat(kFormat);
    device->SetStreamSource(0, buffer.get(), sizeof(Vertex));
    device->SetIndices(index.get(), 0);
    device->BeginScene();
    ASSERT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 3, 1), Result::Ok);
    const FakeDraw& draw = fake->Draws().at(0);
    EXPECT_TRUE(draw.call.indexed);
    EXPECT_EQ(draw.indices, (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_FLOAT_EQ(draw.Vertex(0).x, 2);
    EXPECT_FLOAT_EQ(draw.Vertex(2).x, 3);
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 4, 3, 2),
              Result::InvalidCall)
        << "past the last index";
}

TEST_F(FakeDeviceTest, CreationFailuresOnRequest)
{
    system->Fail(FakeFailure::CreateIndexBuffer16);
    EXPECT_FALSE(device->CreateIndexBuffer(8, Usage::WriteOnly, Format::Index16, Pool::Managed));
    EXPECT_TRUE(device->CreateIndexBuffer(16, Usage::WriteOnly, Format::Index32, Pool::Managed));
    system->Succeed(FakeFailure::CreateIndexBuffer16);
    EXPECT_TRUE(device->CreateIndexBuffer(8, Usage::WriteOnly, Format::Index16, Pool::Managed));

    system->Fail(FakeFailure::CreateVertexBuffer, 1);
    EXPECT_FALSE(device->CreateVertexBuffer(96, Usage::None, kFormat, Pool::Managed));
    EXPECT_TRUE(device->CreateVertexBuffer(96, Usage::None, kFormat, Pool::Managed))
        << "failed once only";

    system->Fail(FakeFailure::GetDeviceCaps, 1);
    Caps caps;
    EXPECT_NE(device->GetDeviceCaps(caps), Result::Ok);

    system->Fail(FakeFailure::CreateDevice, 1);
    EXPECT_FALSE(adapter->CreateDevice(PresentParameters{}));
    EXPECT_EQ(system->createdWith.size(), 2u);
    EXPECT_EQ(system->createdWith[0].backBufferWidth, 800u);
    system->Fail(FakeFailure::CreateAdapter, 1);
    EXPECT_FALSE(system->CreateAdapter());
}

TEST_F(FakeDeviceTest, LockFailuresOnRequest)
{
    auto texture = device->CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    auto buffer = device->CreateVertexBuffer(96, Usage::None, kFormat, Pool::Managed);
    LockedRect locked;
    uint8_t* data = nullptr;
    system->Fail(FakeFailure::LockSurface, 1);
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok)
        << "the texture's own lock is another call";
    texture->UnlockRect(0);
    EXPECT_NE(texture->GetSurfaceLevel(0)->LockRect(locked, nullptr, Lock::ReadOnly), Result::Ok);
    system->Fail(FakeFailure::LockTexture, 1);
    EXPECT_NE(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    EXPECT_EQ(texture->UnlockRect(0), Result::InvalidCall) << "not locked";
    system->Fail(FakeFailure::LockVertexBuffer, 1);
    EXPECT_NE(buffer->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    EXPECT_EQ(buffer->Lock(0, 0, &data, Lock::Discard), Result::Ok);
    EXPECT_EQ(buffer->Lock(0, 0, &data, Lock::Discard), Result::InvalidCall) << "locked twice";
    EXPECT_EQ(buffer->Unlock(), Result::Ok);
    EXPECT_EQ(buffer->Lock(90, 8, &data, Lock::None), Result::InvalidCall) << "past the end";

    auto* fakeTexture = dynamic_cast<FakeTexture*>(texture.get());
    ASSERT_TRUE(fakeTexture);
    EXPECT_EQ(fakeTexture->Uploads(), 1);
    texture->LockRect(0, locked, nullptr, Lock::ReadOnly);
    texture->UnlockRect(0);
    EXPECT_EQ(fakeTexture->Uploads(), 1) << "a read-only lock uploads nothing";
}

TEST_F(FakeDeviceTest, ATextureMakesItsSystemCopyAtItsFirstLockFromWhatWasWritten)
{
    auto texture = device->CreateTexture(2, 2, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    auto& shadowed = dynamic_cast<FakeTexture&>(*texture);
    // Rows 12 bytes apart, the last 4 of each not the texture's.
    const uint32_t rows[6] = {1, 2, 0xDEAD, 3, 4, 0xDEAD};
    ASSERT_EQ(texture->Write(rows, 12), Result::Ok);
    EXPECT_TRUE(shadowed.Pixels().empty());
    EXPECT_EQ(shadowed.Uploads(), 1);
    EXPECT_EQ(texture->Write(rows, 4), Result::InvalidCall) << "a pitch shorter than a row";

    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    const auto* pixels = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 4), (std::vector<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(texture->Write(rows, 12), Result::InvalidCall) << "while locked";
    static_cast<uint32_t*>(locked.bits)[0] = 9;
    texture->UnlockRect(0);

    // Once made, the copy follows every write.
    const uint32_t next[4] = {5, 6, 7, 8};
    ASSERT_EQ(texture->Write(next, 8), Result::Ok);
    EXPECT_EQ(shadowed.Pixels().size(), 16u);
    EXPECT_EQ(shadowed.Card(), shadowed.Pixels());
    EXPECT_EQ(shadowed.Uploads(), 3);
    ASSERT_EQ(texture->LockRect(0, locked, nullptr, Lock::ReadOnly), Result::Ok);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[3], 8u);
    texture->UnlockRect(0);

    auto fresh = device->CreateTexture(2, 1, 1, Usage::None, Format::R5G6B5, Pool::Managed);
    ASSERT_EQ(fresh->LockRect(0, locked, nullptr, Lock::ReadOnly), Result::Ok);
    EXPECT_EQ(static_cast<const uint32_t*>(locked.bits)[0], 0u) << "nothing written: zeros";
    fresh->UnlockRect(0);
}

TEST_F(FakeDeviceTest, LostDeviceCanOnlyBeResetOnceItMayBe)
{
    device->SetRenderState(RenderState::Lighting, 0u);
    system->cooperativeLevel = Result::DeviceLost;
    EXPECT_EQ(device->TestCooperativeLevel(), Result::DeviceLost);
    EXPECT_NE(device->Present(), Result::Ok);
    PresentParameters params;
    device->GetPresentParameters(params);
    EXPECT_NE(device->Reset(params), Result::Ok);

    system->cooperativeLevel = Result::DeviceNotReset;
    system->Fail(FakeFailure::Reset, 1);
    EXPECT_NE(device->Reset(params), Result::Ok);
    EXPECT_EQ(device->Reset(params), Result::Ok);
    EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
    uint32_t lighting = 0;
    device->GetRenderState(RenderState::Lighting, lighting);
    EXPECT_EQ(lighting, 1u) << "a reset restores the defaults";
    EXPECT_EQ(fake->Resets().size(), 3u);
    EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"Present", "Reset", "Reset", "Reset"}));
}

TEST_F(FakeDeviceTest, FrameCallsClearsAndCursorAreRecorded)
{
    device->Clear(ClearFlags::Stencil, 0, 1, 0);
    device->Clear(ClearFlags::Target, 0x00123456, 1, 0);
    device->BeginScene();
    EXPECT_EQ(device->BeginScene(), Result::InvalidCall);
    device->EndScene();
    device->Present();
    EXPECT_EQ(fake->Calls(), (std::vector<std::string>{"Clear", "Clear", "BeginScene", "BeginScene",
                                                       "EndScene", "Present"}));
    ASSERT_EQ(fake->Clears().size(), 2u);
    EXPECT_EQ(fake->Clears()[0].flags, ClearFlags::Stencil);
    EXPECT_EQ(fake->Presents(), 1);
    EXPECT_EQ(device->ReadBackBuffer().at(799 * 600), 0xFF123456u);

    auto cursor = device->CreateTexture(32, 32, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    ASSERT_EQ(device->SetCursorProperties(1, 2, cursor->GetSurfaceLevel(0)), Result::Ok);
    EXPECT_FALSE(device->ShowCursor(true));
    EXPECT_EQ(fake->CursorImage(), cursor->GetSurfaceLevel(0));
    EXPECT_EQ(fake->CursorHotSpotY(), 2u);
    EXPECT_TRUE(fake->CursorShown());
}

TEST_F(FakeDeviceTest, ReleasedResourcesAreUnboundAndOutliveTheDevice)
{
    auto texture = device->CreateTexture(4, 4, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    auto buffer = device->CreateVertexBuffer(96, Usage::None, kFormat, Pool::Managed);
    device->SetTexture(1, texture.get());
    device->SetStreamSource(0, buffer.get(), 24);
    buffer.reset();
    EXPECT_EQ(fake->State().streamSource, nullptr);
    device.reset();
    EXPECT_EQ(system->Device(), nullptr);
    LockedRect locked;
    EXPECT_EQ(texture->LockRect(0, locked, nullptr, Lock::None), Result::Ok);
    EXPECT_EQ(texture->UnlockRect(0), Result::Ok);
}

TEST_F(FakeDeviceTest, AdapterReportsWhatTheSystemSays)
{
    DisplayMode mode;
    ASSERT_EQ(adapter->GetAdapterDisplayMode(mode), Result::Ok);
    EXPECT_EQ(mode.format, Format::X8R8G8B8);
    system->Fail(FakeFailure::GetDisplayMode, 1);
    EXPECT_NE(adapter->GetAdapterDisplayMode(mode), Result::Ok);
    system->modes = {{800, 600, 60, Format::R5G6B5}};
    ASSERT_EQ(adapter->GetAdapterModeCount(), 1u);
    adapter->EnumAdapterModes(0, mode);
    EXPECT_EQ(mode.format, Format::R5G6B5);
    system->depthFormats = {Format::D15S1};
    EXPECT_NE(adapter->CheckDepthStencilMatch(Format::R5G6B5, Format::R5G6B5, Format::D24S8),
              Result::Ok);
    EXPECT_EQ(adapter->CheckDeviceFormat(Format::R5G6B5, Usage::DepthStencil, ResourceType::Surface,
                                         Format::D15S1),
              Result::Ok);
    AdapterIdentifier identifier;
    adapter->GetAdapterIdentifier(identifier);
    EXPECT_EQ(identifier.driver, "fake");
}

TEST_F(FakeDeviceTest, SetTextureStageStateFailsOnRequest)
{
    system->Fail(FakeFailure::SetTextureStageState, 1);
    EXPECT_NE(device->SetTextureStageState(0, TextureStageState::MagFilter, TextureFilter::Linear),
              Result::Ok);
    EXPECT_EQ(device->SetTextureStageState(0, TextureStageState::MinFilter, TextureFilter::Linear),
              Result::Ok);
}

} // namespace
