#pragma once

#include "compat/d3d8/DeviceBase.h"
#include "compat/d3d8/fake/FakeSystem.h"

#include <string>
#include <vector>

namespace d3d8
{

// One vertex of a recorded draw, whatever its layout; absent fields keep these defaults.
struct FakeVertex
{
    float x = 0, y = 0, z = 0;
    uint32_t diffuse = 0xFFFFFFFFu;
    uint32_t specular = 0;
    float u = 0, v = 0;
    float u2 = 0, v2 = 0;
};

// A draw as the fake device saw it: the call, the vertices it read (in the order primitive
// assembly reads them, through the indices when indexed) and every state in force.
struct FakeDraw
{
    DrawCall call;
    std::vector<uint8_t> vertices;
    std::vector<uint32_t> indices;
    DeviceState state;

    size_t VertexCountRead() const { return call.stride ? vertices.size() / call.stride : 0; }
    FakeVertex Vertex(size_t index) const;
    uint32_t RenderState(d3d8::RenderState which) const { return state.Get(which); }
};

struct FakeClear
{
    ClearFlags flags;
    uint32_t color;
    float z;
    uint32_t stencil;
};

// A device without graphics: keeps every state, records draws, clears, presents and resets, and
// fails whatever its FakeSystem says.
class FakeDevice final : public DeviceBase
{
public:
    FakeDevice(FakeSystemPtr system, const PresentParameters& params);
    ~FakeDevice() override;

    using DeviceBase::SetTextureStageState;

    Result GetDeviceCaps(Caps& caps) const override;
    Result TestCooperativeLevel() override;
    Result Reset(const PresentParameters& params) override;
    Result BeginScene() override;
    Result EndScene() override;
    Result Present() override;
    Result Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil) override;
    Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;

    std::unique_ptr<IVertexBuffer> CreateVertexBuffer(uint32_t length, Usage usage, Fvf format,
                                                      Pool pool) override;
    std::unique_ptr<IIndexBuffer> CreateIndexBuffer(uint32_t length, Usage usage, Format format,
                                                    Pool pool) override;
    std::unique_ptr<ITexture> CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                            Usage usage, Format format, Pool pool) override;

    Result SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image) override;
    bool ShowCursor(bool show) override;

    // Every pixel is the last cleared colour (opaque black at first): nothing is rasterised.
    std::vector<uint32_t> ReadBackBuffer() override;

    const std::vector<FakeDraw>& Draws() const { return m_draws; }
    const std::vector<FakeClear>& Clears() const { return m_clears; }
    // Names of the frame and reset calls in order: "BeginScene", "EndScene", "Present", "Clear",
    // "Reset".
    const std::vector<std::string>& Calls() const { return m_calls; }
    const std::vector<PresentParameters>& Resets() const { return m_resets; }
    int Presents() const { return m_presents; }
    ISurface* CursorImage() const { return m_cursorImage; }
    uint32_t CursorHotSpotX() const { return m_cursorX; }
    uint32_t CursorHotSpotY() const { return m_cursorY; }
    bool CursorShown() const { return m_cursorShown; }
    void ForgetRecords();

protected:
    void DoDraw(const DrawCall& call) override;

private:
    FakeSystemPtr m_system;
    std::vector<FakeDraw> m_draws;
    std::vector<FakeClear> m_clears;
    std::vector<std::string> m_calls;
    std::vector<PresentParameters> m_resets;
    int m_presents = 0;
    uint32_t m_clearColor = 0xFF000000u;
    ISurface* m_cursorImage = nullptr;
    uint32_t m_cursorX = 0;
    uint32_t m_cursorY = 0;
    bool m_cursorShown = false;
};

} // namespace d3d8
