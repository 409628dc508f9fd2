#pragma once

#include "compat/d3d8/Types.h"

#include <map>
#include <memory>
#include <vector>

namespace d3d8
{

class FakeDevice;
class IAdapter;

// What a test can make the fake adapter and device refuse.
enum class FakeFailure
{
    CreateAdapter,
    GetDisplayMode,
    CreateDevice,
    GetDeviceCaps,
    Reset,
    CreateTexture,
    CreateVertexBuffer,
    CreateIndexBuffer16,
    CreateIndexBuffer32,
    LockTexture,
    WriteTexture,
    LockSurface,
    LockVertexBuffer,
    LockIndexBuffer,
    SetTextureStageState,
    SetCursorProperties,
};

// The control panel of the fake graphics layer, shared by the test and every fake adapter,
// device and resource it makes: what the adapter reports, which calls fail, the device in use.
class FakeSystem : public std::enable_shared_from_this<FakeSystem>
{
public:
    FakeSystem();

    // Null while CreateAdapter is made to fail.
    std::unique_ptr<IAdapter> CreateAdapter();

    // times < 0: every call until Succeed.
    void Fail(FakeFailure what, int times = -1);
    void Succeed(FakeFailure what);
    // True when this call is to fail; counts it down.
    bool ShouldFail(FakeFailure what);

    // The newest living device, or null.
    FakeDevice* Device() const { return m_device; }

    AdapterIdentifier identifier;
    DisplayMode desktop;
    std::vector<DisplayMode> modes;
    // Depth formats the adapter accepts.
    std::vector<Format> depthFormats;
    // What TestCooperativeLevel answers; a successful Reset sets it back to Ok.
    Result cooperativeLevel = Result::Ok;
    // The texture sides the device reports it takes: powers of two in squares, like the oldest
    // cards, so that the renderer's padding is what tests see unless they say otherwise.
    TextureCaps textureCaps = TextureCaps::Pow2 | TextureCaps::SquareOnly;
    // The parameters of every CreateDevice call, failed ones too.
    std::vector<PresentParameters> createdWith;

private:
    friend class FakeDevice;

    std::map<FakeFailure, int> m_failures;
    FakeDevice* m_device = nullptr;
};

using FakeSystemPtr = std::shared_ptr<FakeSystem>;

} // namespace d3d8
