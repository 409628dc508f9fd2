#include "compat/d3d8/DeviceBase.h"

#include "compat/d3d8/BufferBase.h"
#include "compat/d3d8/Formats.h"
#include "compat/d3d8/TextureBase.h"

#include <algorithm>

namespace d3d8
{

namespace
{

uint32_t MaxValue(RenderState state)
{
    switch (state)
    {
    case RenderState::ZFunc:
    case RenderState::AlphaFunc:
    case RenderState::StencilFunc:
        return static_cast<uint32_t>(Cmp::Always);
    case RenderState::CullMode:
        return static_cast<uint32_t>(Cull::CounterClockwise);
    case RenderState::SrcBlend:
    case RenderState::DestBlend:
        return static_cast<uint32_t>(Blend::InvDestColor);
    case RenderState::BlendOp:
        return static_cast<uint32_t>(BlendOp::Max);
    case RenderState::StencilFail:
    case RenderState::StencilZFail:
    case RenderState::StencilPass:
        return static_cast<uint32_t>(StencilOp::Decr);
    case RenderState::ClipPlaneEnable:
        return (1u << kClipPlaneCount) - 1;
    case RenderState::ColorWriteEnable:
        return ColorWriteAll;
    case RenderState::AlphaRef:
        return 255;
    case RenderState::StencilRef:
    case RenderState::StencilMask:
    case RenderState::StencilWriteMask:
        return 0xFFFFFFFFu;
    default: // the booleans
        return 1;
    }
}

uint32_t MaxValue(TextureStageState state)
{
    switch (state)
    {
    case TextureStageState::ColorOp:
    case TextureStageState::AlphaOp:
        return static_cast<uint32_t>(TextureOp::Modulate);
    case TextureStageState::ColorArg1:
    case TextureStageState::ColorArg2:
    case TextureStageState::AlphaArg1:
    case TextureStageState::AlphaArg2:
        return static_cast<uint32_t>(TextureArg::Specular);
    case TextureStageState::TexCoordIndex:
        return kStageCount - 1;
    case TextureStageState::AddressU:
    case TextureStageState::AddressV:
        return static_cast<uint32_t>(TextureAddress::Clamp);
    default: // the filters
        return static_cast<uint32_t>(TextureFilter::Anisotropic);
    }
}

bool IsDrawable(Fvf format)
{
    return VertexSize(format) != 0 && !(Has(format, Fvf::Tex1) && Has(format, Fvf::Tex2));
}

} // namespace

Caps DeviceBase::CapsWithTextureSide(uint32_t maxTextureSide, TextureCaps textureCaps)
{
    Caps caps;
    caps.textureCaps = textureCaps;
    caps.maxTextureWidth = caps.maxTextureHeight = maxTextureSide;
    caps.maxTextureBlendStages = caps.maxSimultaneousTextures = kStageCount;
    caps.maxUserClipPlanes = kClipPlaneCount;
    caps.maxStreams = 1;
    caps.maxVertexIndex = 0xFFFFFFFFu;
    caps.maxPrimitiveCount = 0x100000u;
    return caps;
}

DeviceBase::DeviceBase(const PresentParameters& params)
    : m_params(params), m_state(params.enableAutoDepthStencil),
      m_link(std::make_shared<ResourceLink>())
{
    m_link->owner = this;
}

DeviceBase::~DeviceBase()
{
    m_link->owner = nullptr;
}

void DeviceBase::ResetState(const PresentParameters& params)
{
    m_params = params;
    m_state = DeviceState(params.enableAutoDepthStencil);
    ++m_generation;
    m_inScene = false;
}

Result DeviceBase::GetPresentParameters(PresentParameters& params) const
{
    params = m_params;
    return Result::Ok;
}

Result DeviceBase::BeginScene()
{
    if (m_inScene)
        return Result::InvalidCall;
    m_inScene = true;
    return Result::Ok;
}

Result DeviceBase::EndScene()
{
    if (!m_inScene)
        return Result::InvalidCall;
    m_inScene = false;
    return Result::Ok;
}

Result DeviceBase::SetRenderState(RenderState state, uint32_t value)
{
    if (state >= RenderState::Count || value > MaxValue(state))
        return Result::InvalidCall;
    Change(m_state.renderStates[static_cast<size_t>(state)], value);
    return Result::Ok;
}

Result DeviceBase::GetRenderState(RenderState state, uint32_t& value) const
{
    if (state >= RenderState::Count)
        return Result::InvalidCall;
    value = m_state.Get(state);
    return Result::Ok;
}

Result DeviceBase::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value)
{
    if (stage >= kStageCount || state >= TextureStageState::Count || value > MaxValue(state))
        return Result::InvalidCall;
    Change(m_state.stageStates[stage][static_cast<size_t>(state)], value);
    return Result::Ok;
}

Result DeviceBase::GetTextureStageState(uint32_t stage, TextureStageState state,
                                        uint32_t& value) const
{
    if (stage >= kStageCount || state >= TextureStageState::Count)
        return Result::InvalidCall;
    value = m_state.Get(stage, state);
    return Result::Ok;
}

Result DeviceBase::SetTexture(uint32_t stage, ITexture* texture)
{
    if (stage >= kStageCount || (texture && !dynamic_cast<TextureBase*>(texture)))
        return Result::InvalidCall;
    Change(m_state.textures[stage], texture);
    return Result::Ok;
}

ITexture* DeviceBase::GetTexture(uint32_t stage) const
{
    return stage < kStageCount ? m_state.textures[stage] : nullptr;
}

Result DeviceBase::SetTransform(TransformType type, const Matrix& matrix)
{
    Matrix& current = m_state.transforms[static_cast<size_t>(type)];
    // The world matrix is the one state a batch of draws may vary.
    if (type == TransformType::World)
        current = matrix;
    else
        Change(current, matrix);
    return Result::Ok;
}

Result DeviceBase::MultiplyTransform(TransformType type, const Matrix& matrix)
{
    return SetTransform(type, matrix * m_state.Get(type));
}

Result DeviceBase::GetTransform(TransformType type, Matrix& matrix) const
{
    matrix = m_state.Get(type);
    return Result::Ok;
}

Result DeviceBase::SetClipPlane(uint32_t index, const Plane& plane)
{
    if (index >= kClipPlaneCount)
        return Result::InvalidCall;
    Change(m_state.clipPlanes[index], plane);
    return Result::Ok;
}

Result DeviceBase::GetClipPlane(uint32_t index, Plane& plane) const
{
    if (index >= kClipPlaneCount)
        return Result::InvalidCall;
    plane = m_state.clipPlanes[index];
    return Result::Ok;
}

Result DeviceBase::SetVertexFormat(Fvf format)
{
    if (!IsDrawable(format))
        return Result::InvalidCall;
    Change(m_state.vertexFormat, format);
    return Result::Ok;
}

Result DeviceBase::SetStreamSource(uint32_t stream, IVertexBuffer* buffer, uint32_t stride)
{
    if (stream != 0 || (buffer && !dynamic_cast<VertexBufferBase*>(buffer)))
        return Result::InvalidCall;
    m_state.streamSource = buffer;
    m_state.streamStride = stride;
    return Result::Ok;
}

Result DeviceBase::SetIndices(IIndexBuffer* buffer, uint32_t baseVertexIndex)
{
    if (buffer && !dynamic_cast<IndexBufferBase*>(buffer))
        return Result::InvalidCall;
    m_state.indices = buffer;
    m_state.baseVertexIndex = baseVertexIndex;
    return Result::Ok;
}

Result DeviceBase::CheckDraw(DrawCall& call) const
{
    if (call.primitiveCount == 0 || call.primitiveCount > 0x100000u)
        return Result::InvalidCall;
    call.vertexCount = VertexCount(call.type, call.primitiveCount);
    call.format = m_state.vertexFormat;
    if (!IsDrawable(call.format) || call.stride < VertexSize(call.format))
        return Result::InvalidCall;
    if (!call.userMemory)
    {
        call.stream = static_cast<VertexBufferBase*>(m_state.streamSource);
        if (!call.stream)
            return Result::InvalidCall;
        call.vertices = call.stream->Bytes().data();
        call.verticesSize = static_cast<uint32_t>(call.stream->Bytes().size());
    }
    // The last vertex read must lie inside the vertices: a draw never reads past a buffer.
    auto fits = [&call](uint64_t lastVertex)
    { return (lastVertex + 1) * call.stride <= call.verticesSize; };
    if (!call.indexed)
        return fits(uint64_t{call.startVertex} + call.vertexCount - 1) ? Result::Ok
                                                                       : Result::InvalidCall;

    call.indexBuffer = static_cast<IndexBufferBase*>(m_state.indices);
    if (!call.indexBuffer)
        return Result::InvalidCall;
    call.baseVertexIndex = m_state.baseVertexIndex;
    const std::vector<uint8_t>& bytes = call.indexBuffer->Bytes();
    const uint32_t size = call.indexBuffer->IndexSize();
    if ((uint64_t{call.startIndex} + call.vertexCount) * size > bytes.size())
        return Result::InvalidCall;
    uint32_t maxIndex = 0;
    for (uint32_t i = 0; i < call.vertexCount; ++i)
        maxIndex = std::max(maxIndex, call.indexBuffer->IndexAt(size_t{call.startIndex} + i));
    return fits(uint64_t{call.baseVertexIndex} + maxIndex) ? Result::Ok : Result::InvalidCall;
}

Result DeviceBase::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount)
{
    if (!m_inScene)
        return Result::InvalidCall;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.startVertex = startVertex;
    call.stride = m_state.streamStride;
    const Result result = CheckDraw(call);
    if (result == Result::Ok)
        DoDraw(call);
    return result;
}

Result DeviceBase::DrawIndexedPrimitive(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                        uint32_t startIndex, uint32_t primitiveCount)
{
    if (!m_inScene)
        return Result::InvalidCall;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.indexed = true;
    call.minIndex = minIndex;
    call.numVertices = vertexCount;
    call.startIndex = startIndex;
    call.stride = m_state.streamStride;
    const Result result = CheckDraw(call);
    if (result == Result::Ok)
        DoDraw(call);
    return result;
}

Result DeviceBase::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                   const void* vertices, uint32_t stride)
{
    if (!m_inScene || !vertices)
        return Result::InvalidCall;
    DrawCall call;
    call.type = type;
    call.primitiveCount = primitiveCount;
    call.userMemory = true;
    call.stride = stride;
    call.vertices = static_cast<const uint8_t*>(vertices);
    const uint64_t size = uint64_t{VertexCount(type, primitiveCount)} * stride;
    call.verticesSize = static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFFu));
    const Result result = CheckDraw(call);
    if (result == Result::Ok)
        DoDraw(call);
    m_state.streamSource = nullptr;
    m_state.streamStride = 0;
    return result;
}

void DeviceBase::OnReleased(const ITexture* texture)
{
    for (ITexture*& bound : m_state.textures)
        if (bound == texture)
            Change(bound, static_cast<ITexture*>(nullptr));
}

void DeviceBase::OnReleased(const IVertexBuffer* buffer)
{
    if (m_state.streamSource == buffer)
        m_state.streamSource = nullptr;
}

void DeviceBase::OnReleased(const IIndexBuffer* buffer)
{
    if (m_state.indices == buffer)
        m_state.indices = nullptr;
}

} // namespace d3d8
