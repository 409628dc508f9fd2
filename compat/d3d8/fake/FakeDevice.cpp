/*
 * A recording device for tests: frame calls append their names to m_calls, and clears and draws
 * are stored with copies of the data they read. Cooperative level, caps and injected failures come
 * from the shared FakeSystem. The constructor registers the device as the system's current one.
 * Reset is the only call here that sets a lost system's cooperative level back to Ok, after which
 * Present counts frames again; DoDraw is where each draw is captured.
 */
#include "compat/d3d8/fake/FakeDevice.h"

#include "compat/d3d8/Formats.h"
#include "compat/d3d8/fake/FakeResources.h"

#include <cstring>

namespace d3d8
{

// Decodes the index-th copied vertex in FVF order: position, diffuse, specular, first texture
// pair, second pair; Tex2 implies the first pair is present too. With Diffuse and Tex1, u starts
// 16 bytes in (three floats plus the colour). An index past VertexCountRead gives the defaults.
FakeVertex FakeDraw::Vertex(size_t index) const
{
    FakeVertex vertex;
    const uint8_t* at = vertices.data() + index * call.stride;
    if (index >= VertexCountRead())
        return vertex;
    auto take = [&at](auto& field)
    {
        std::memcpy(&field, at, sizeof field);
        at += sizeof field;
    };
    take(vertex.x), take(vertex.y), take(vertex.z);
    if (Has(call.format, Fvf::Diffuse))
        take(vertex.diffuse);
    if (Has(call.format, Fvf::Specular))
        take(vertex.specular);
    if (Has(call.format, Fvf::Tex1) || Has(call.format, Fvf::Tex2))
        take(vertex.u), take(vertex.v);
    if (Has(call.format, Fvf::Tex2))
        take(vertex.u2), take(vertex.v2);
    return vertex;
}

FakeDevice::FakeDevice(FakeSystemPtr system, const PresentParameters& params)
    : DeviceBase(params), m_system(std::move(system))
{
    // The destructor clears this only if no later device has replaced it.
    m_system->m_device = this;
}

FakeDevice::~FakeDevice()
{
    if (m_system->m_device == this)
        m_system->m_device = nullptr;
}

Result FakeDevice::GetDeviceCaps(Caps& caps) const
{
    if (m_system->ShouldFail(FakeFailure::GetDeviceCaps))
        return Result::Fail;
    caps = CapsWithTextureSide(4096, m_system->textureCaps);
    return Result::Ok;
}

Result FakeDevice::TestCooperativeLevel()
{
    return m_system->cooperativeLevel;
}

Result FakeDevice::Reset(const PresentParameters& params)
{
    m_calls.push_back("Reset");
    // Both records are made before the check, so a refused reset still shows in Calls and Resets.
    m_resets.push_back(params);
    // A lost device cannot be reset until it reports that it may be.
    if (m_system->cooperativeLevel == Result::DeviceLost ||
        m_system->ShouldFail(FakeFailure::Reset))
        return Result::DeviceLost;
    // Only a successful reset restores state and makes the system cooperative again.
    ResetState(params);
    m_system->cooperativeLevel = Result::Ok;
    return Result::Ok;
}

Result FakeDevice::BeginScene()
{
    m_calls.push_back("BeginScene");
    return DeviceBase::BeginScene();
}

Result FakeDevice::EndScene()
{
    m_calls.push_back("EndScene");
    return DeviceBase::EndScene();
}

Result FakeDevice::Present()
{
    m_calls.push_back("Present");
    // Any cooperative level other than Ok refuses the frame without counting it.
    if (m_system->cooperativeLevel != Result::Ok)
        return Result::DeviceLost;
    ++m_presents;
    return Result::Ok;
}

Result FakeDevice::Clear(ClearFlags flags, uint32_t color, float z, uint32_t stencil)
{
    m_calls.push_back("Clear");
    // A clear with no flags is named in Calls but not stored in Clears.
    if (flags == ClearFlags::None)
        return Result::InvalidCall;
    m_clears.push_back({flags, color, z, stencil});
    // Alpha is forced opaque: 0x00336699 becomes 0xFF336699, the colour ReadBackBuffer then fills
    // every pixel with.
    if (Has(flags, ClearFlags::Target))
        m_clearColor = color | 0xFF000000u;
    return Result::Ok;
}

Result FakeDevice::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value)
{
    if (m_system->ShouldFail(FakeFailure::SetTextureStageState))
        return Result::Fail;
    return DeviceBase::SetTextureStageState(stage, state, value);
}

std::unique_ptr<IVertexBuffer> FakeDevice::CreateVertexBuffer(uint32_t length, Usage usage,
                                                              Fvf format, Pool pool)
{
    if (length == 0 || m_system->ShouldFail(FakeFailure::CreateVertexBuffer))
        return nullptr;
    return std::make_unique<FakeVertexBuffer>(m_system, Link(), length, usage, format, pool);
}

std::unique_ptr<IIndexBuffer> FakeDevice::CreateIndexBuffer(uint32_t length, Usage usage,
                                                            Format format, Pool pool)
{
    // Only 16- and 32-bit index formats are made, and each has its own failure switch.
    if (length == 0 || (format != Format::Index16 && format != Format::Index32) ||
        m_system->ShouldFail(format == Format::Index16 ? FakeFailure::CreateIndexBuffer16
                                                       : FakeFailure::CreateIndexBuffer32))
        return nullptr;
    return std::make_unique<FakeIndexBuffer>(m_system, Link(), length, usage, format, pool);
}

std::unique_ptr<ITexture> FakeDevice::CreateTexture(uint32_t width, uint32_t height,
                                                    uint32_t /*levels*/, Usage usage, Format format,
                                                    Pool pool)
{
    // The 4096 limit matches the side GetDeviceCaps reports; the level count is ignored.
    if (width == 0 || height == 0 || width > 4096 || height > 4096 || !IsTextureFormat(format) ||
        m_system->ShouldFail(FakeFailure::CreateTexture))
        return nullptr;
    return std::make_unique<FakeTexture>(m_system, Link(), width, height, format, usage, pool);
}

Result FakeDevice::SetCursorProperties(uint32_t hotSpotX, uint32_t hotSpotY, ISurface* image)
{
    SurfaceDesc desc;
    // An unusable image is InvalidCall before the injected failure is consulted; the image is kept
    // as a raw pointer.
    if (!image || image->GetDesc(desc) != Result::Ok || desc.format != Format::A8R8G8B8)
        return Result::InvalidCall;
    if (m_system->ShouldFail(FakeFailure::SetCursorProperties))
        return Result::Fail;
    m_cursorImage = image;
    m_cursorX = hotSpotX;
    m_cursorY = hotSpotY;
    return Result::Ok;
}

bool FakeDevice::ShowCursor(bool show)
{
    const bool was = m_cursorShown;
    m_cursorShown = show;
    return was;
}

std::vector<uint32_t> FakeDevice::ReadBackBuffer()
{
    return std::vector<uint32_t>(
        static_cast<size_t>(Params().backBufferWidth) * Params().backBufferHeight, m_clearColor);
}

// Cursor settings and the last clear colour stay as they are.
void FakeDevice::ForgetRecords()
{
    m_draws.clear();
    m_clears.clear();
    m_calls.clear();
    m_resets.clear();
    m_presents = 0;
}

void FakeDevice::DoDraw(const DrawCall& call)
{
    FakeDraw draw;
    draw.call = call;
    draw.state = State();
    // Copies vertexCount vertices of stride bytes each, starting at startVertex.
    if (!call.indexed)
    {
        const uint8_t* first = call.vertices + static_cast<size_t>(call.startVertex) * call.stride;
        draw.vertices.assign(first, first + static_cast<size_t>(call.vertexCount) * call.stride);
    }
    else
    {
        const auto& bytes = call.indexBuffer->Bytes();
        const uint32_t size = call.indexBuffer->IndexSize();
        // Reads vertexCount indices from startIndex; with a 2-byte index size, startIndex 3 starts
        // at byte 6. Each index, offset by baseVertexIndex, picks a vertex that is copied once per
        // use.
        for (uint32_t i = 0; i < call.vertexCount; ++i)
        {
            uint32_t index = 0;
            std::memcpy(&index, bytes.data() + (static_cast<size_t>(call.startIndex) + i) * size,
                        size); // little-endian
            draw.indices.push_back(index);
            const uint8_t* vertex =
                call.vertices + (static_cast<size_t>(call.baseVertexIndex) + index) * call.stride;
            draw.vertices.insert(draw.vertices.end(), vertex, vertex + call.stride);
        }
    }
    // The caller's memory may be gone by the time a test looks; the buffers stay for identity.
    draw.call.vertices = nullptr;
    m_draws.push_back(std::move(draw));
}

} // namespace d3d8
