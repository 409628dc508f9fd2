/*
 * Checks d3d8::AdapterGL, created for an 800x600 size on SDL's headless video. The tests cover its
 * display mode list, its identifier, the depth and texture formats it accepts, and the devices it
 * creates on a caller's SDL window. SetUp starts video and creates a fresh adapter for each test,
 * so a failure there fails that test instead of skipping it.
 */
#include "compat/d3d8/AdapterGL.h"

#include "compat/d3d8/IDevice.h"
#include "tests/compat/d3d8/GlFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace d3d8;

class AdapterGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Here, not in SetUpTestSuite: a failure there would only skip the tests.
        ASSERT_TRUE(test::StartHeadlessVideo()) << SDL_GetError();
        adapter = AdapterGL::Create(800, 600);
        ASSERT_TRUE(adapter) << SDL_GetError();
    }

    std::unique_ptr<AdapterGL> adapter;
};

TEST_F(AdapterGLTest, ModeListHoldsTheRequestedSizeInTheDesktopFormat)
{
    DisplayMode desktop;
    ASSERT_EQ(adapter->GetAdapterDisplayMode(desktop), Result::Ok);
    EXPECT_EQ(desktop.format, Format::X8R8G8B8); // the offscreen driver's 24-bit desktop
    bool found = false;
    for (uint32_t i = 0; i < adapter->GetAdapterModeCount(); ++i)
    {
        DisplayMode mode;
        ASSERT_EQ(adapter->EnumAdapterModes(i, mode), Result::Ok);
        // The requested 800x600 must appear, in the desktop format, somewhere among the listed
        // modes.
        found |= mode.width == 800 && mode.height == 600 && mode.format == desktop.format;
    }
    EXPECT_TRUE(found);
    DisplayMode mode;
    // The count is one past the last valid index, so enumerating at it is an invalid call.
    EXPECT_EQ(adapter->EnumAdapterModes(adapter->GetAdapterModeCount(), mode), Result::InvalidCall);
}

TEST_F(AdapterGLTest, IdentifiesItselfAndAcceptsOnlyTheDepthFormatItHas)
{
    AdapterIdentifier identifier;
    ASSERT_EQ(adapter->GetAdapterIdentifier(identifier), Result::Ok);
    EXPECT_EQ(identifier.driver, "offscreen");
    EXPECT_EQ(identifier.driverVersionHigh >> 16, 2u);

    const Format desktop = Format::X8R8G8B8;
    // D24S8 is the one depth format accepted, both as a surface format and as a match for the
    // desktop. The three others are refused either way.
    EXPECT_EQ(adapter->CheckDeviceFormat(desktop, Usage::DepthStencil, ResourceType::Surface,
                                         Format::D24S8),
              Result::Ok);
    EXPECT_EQ(adapter->CheckDepthStencilMatch(desktop, desktop, Format::D24S8), Result::Ok);
    for (Format other : {Format::D15S1, Format::D24X4S4, Format::D16})
    {
        EXPECT_NE(
            adapter->CheckDeviceFormat(desktop, Usage::DepthStencil, ResourceType::Surface, other),
            Result::Ok);
        EXPECT_NE(adapter->CheckDepthStencilMatch(desktop, desktop, other), Result::Ok);
    }
    EXPECT_EQ(
        adapter->CheckDeviceFormat(desktop, Usage::None, ResourceType::Texture, Format::A4R4G4B4),
        Result::Ok);
    // A texture check against an Unknown adapter format is refused.
    EXPECT_NE(adapter->CheckDeviceFormat(Format::Unknown, Usage::None, ResourceType::Texture,
                                         Format::A8R8G8B8),
              Result::Ok);
}

TEST_F(AdapterGLTest, CreatesADeviceOnAWindowOfTheCaller)
{
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 400, 300, SDL_WINDOW_OPENGL);
    ASSERT_TRUE(window) << SDL_GetError();
    PresentParameters params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    params.deviceWindow = window;
    {
        auto device = adapter->CreateDevice(params);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->TestCooperativeLevel(), Result::Ok);
        Caps caps;
        ASSERT_EQ(device->GetDeviceCaps(caps), Result::Ok);
        EXPECT_GE(caps.maxTextureWidth, 2048u);
        EXPECT_EQ(caps.maxUserClipPlanes, 4u);
        // Presenting scales 800x600 into the 400x300 window; the back buffer stays as it was.
        ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF102030, 1, 0), Result::Ok);
        EXPECT_EQ(device->Present(), Result::Ok);
        // Index 799 is the last pixel of the first 800-pixel row, so this checks the back buffer
        // was not cut down to the window's 400-pixel width.
        EXPECT_EQ(device->ReadBackBuffer().at(799), 0xFF102030u);
    }
    SDL_DestroyWindow(window);

    // A window given hidden stays so until it has a picture, and is shown with the first.
    window = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    params.deviceWindow = window;
    {
        auto device = adapter->CreateDevice(params);
        ASSERT_TRUE(device);
        ASSERT_EQ(device->Clear(ClearFlags::Target, 0xFF102030, 1, 0), Result::Ok);
        // Clear alone leaves the window hidden; the first Present shows it.
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
        EXPECT_EQ(device->Present(), Result::Ok);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
        EXPECT_EQ(device->ReadBackBuffer().at(799), 0xFF102030u);
    }
    SDL_DestroyWindow(window);
    params.deviceWindow = nullptr;
    params.backBufferWidth = 0;
    // With no window and a zero width, CreateDevice gives no device.
    EXPECT_FALSE(adapter->CreateDevice(params)) << "an empty back buffer";
}

} // namespace
