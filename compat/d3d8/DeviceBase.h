#pragma once

#include "compat/d3d8/DeviceState.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/ResourceLink.h"

namespace d3d8
{

class IndexBufferBase;
class VertexBufferBase;

// One checked draw, handed from DeviceBase to the device that carries it out.
struct DrawCall
{
    PrimitiveType type = PrimitiveType::TriangleList;
    uint32_t primitiveCount = 0;
    uint32_t vertexCount = 0; // vertices read, or indices read when indexed
    bool indexed = false;
    bool userMemory = false;
    uint32_t startVertex = 0;
    uint32_t minIndex = 0;
    uint32_t numVertices = 0;
    uint32_t startIndex = 0;
    uint32_t baseVertexIndex = 0;
    uint32_t stride = 0;
    Fvf format = Fvf::None;
    const uint8_t* vertices = nullptr; // vertex 0 of the stream or of the caller's memory
    uint32_t verticesSize = 0;         // bytes available from vertices
    VertexBufferBase* stream = nullptr;
    IndexBufferBase* indexBuffer = nullptr;
};

// The state half of a device, common to the OpenGL device and the fake: state storage and
// defaults, scene bracket, and the checks every draw passes before DoDraw sees it.
class DeviceBase : public IDevice, protected ResourceOwner
{
public:
    explicit DeviceBase(const PresentParameters& params);
    ~DeviceBase() override;
    DeviceBase(const DeviceBase&) = delete;
    DeviceBase& operator=(const DeviceBase&) = delete;

    using IDevice::SetRenderState;
    using IDevice::SetTextureStageState;

    Result GetPresentParameters(PresentParameters& params) const override;
    Result BeginScene() override;
    Result EndScene() override;

    Result SetRenderState(RenderState state, uint32_t value) override;
    Result GetRenderState(RenderState state, uint32_t& value) const override;
    Result SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) override;
    Result GetTextureStageState(uint32_t stage, TextureStageState state,
                                uint32_t& value) const override;
    Result SetTexture(uint32_t stage, ITexture* texture) override;
    ITexture* GetTexture(uint32_t stage) const override;
    Result SetTransform(TransformType type, const Matrix& matrix) override;
    Result MultiplyTransform(TransformType type, const Matrix& matrix) override;
    Result GetTransform(TransformType type, Matrix& matrix) const override;
    Result SetClipPlane(uint32_t index, const Plane& plane) override;
    Result GetClipPlane(uint32_t index, Plane& plane) const override;
    Result SetVertexFormat(Fvf format) override;
    Fvf GetVertexFormat() const override { return m_state.vertexFormat; }
    Result SetStreamSource(uint32_t stream, IVertexBuffer* buffer, uint32_t stride) override;
    Result SetIndices(IIndexBuffer* buffer, uint32_t baseVertexIndex) override;

    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                         uint32_t primitiveCount) override;
    Result DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                uint32_t startIndex, uint32_t primitiveCount) override;
    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                           uint32_t stride) override;

    const DeviceState& State() const { return m_state; }
    bool InScene() const { return m_inScene; }
    // Counts changes of the states that shape drawing, all but the world matrix and the vertex
    // source: while it stays, so do they. Setting a state to the value it has is no change.
    uint64_t StateGeneration() const { return m_generation; }

protected:
    // What every device of this layer can do, as GetDeviceCaps reports it; only the largest
    // texture side and the sides it takes are the device's own.
    static Caps CapsWithTextureSide(uint32_t maxTextureSide, TextureCaps textureCaps);
    virtual void DoDraw(const DrawCall& call) = 0;
    // Back to the defaults and out of any scene, as a reset does.
    void ResetState(const PresentParameters& params);
    const PresentParameters& Params() const { return m_params; }
    const ResourceLinkPtr& Link() const { return m_link; }

    void OnReleased(const ITexture* texture) override;
    void OnReleased(const IVertexBuffer* buffer) override;
    void OnReleased(const IIndexBuffer* buffer) override;

private:
    Result CheckDraw(DrawCall& call) const;
    template <class T> void Change(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        ++m_generation;
    }

    PresentParameters m_params;
    DeviceState m_state;
    uint64_t m_generation = 0;
    bool m_inScene = false;
    ResourceLinkPtr m_link;
};

} // namespace d3d8
