// The drawing operations of RenderD3D8: rectangles, quadrilaterals and vertex buffers.
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/IVertexBuffer.h"
#include "vesk/math/Color.h"
#include "vesk/math/Quad.h"
#include "vesk/math/Rect.h"
#include "vesk/render/IndexBufferD3D8.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureD3D8.h"
#include "vesk/render/Tile.h"
#include "vesk/render/VertexBufferD3D8.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render
{

namespace
{

// Vertex layout for kEngineFormat, with fields in format order: position, one packed ARGB diffuse
// colour, then one texture coordinate pair. Its 24 bytes are the stride that every buffer and
// user-pointer draw here passes to the device.
struct EngineVertex
{
    float x, y, z;
    uint32_t color;
    float u, v;
};

// Vertex layout for kColoredFormat, used only by FillQuad, which draws with no texture bound.
struct ColoredVertex
{
    float x, y, z;
    uint32_t color;
};

// Vertex layout for kDualFormat: two packed colours and two coordinate sets, 36 bytes in all.
// DrawDualTextureQuad fills both coordinate sets with the same values.
struct DualVertex
{
    float x, y, z;
    uint32_t diffuse, specular;
    float u, v, u2, v2;
};

// The device is given these sizes as strides, so any padding would misalign every vertex after the
// first.
static_assert(sizeof(EngineVertex) == 24 && sizeof(ColoredVertex) == 16 && sizeof(DualVertex) == 36,
              "vertex layouts are packed 32-bit fields");

constexpr d3d8::Fvf kEngineFormat = d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Tex1;
constexpr d3d8::Fvf kColoredFormat = d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse;
constexpr d3d8::Fvf kDualFormat =
    d3d8::Fvf::Xyz | d3d8::Fvf::Diffuse | d3d8::Fvf::Specular | d3d8::Fvf::Tex2;

// The device texture behind an engine texture; null for none or a texture of another renderer.
d3d8::ITexture* DeviceTexture(ITexture* texture)
{
    // dynamic_cast also yields null for a null texture, so the stage is then bound to nothing.
    auto* own = dynamic_cast<TextureD3D8*>(texture);
    return own ? own->GetD3DTexture() : nullptr;
}

// How much of the texture the image covers; (1, 1) without a texture.
math::Vec2 ScaleOf(ITexture* texture)
{
    return texture ? math::Vec2(texture->GetScaleU(), texture->GetScaleV()) : math::Vec2(1, 1);
}

// The uv rectangle's corners in quad order (top-left, top-right, bottom-right, bottom-left).
void UvCorners(const math::Rect& uv, const math::Vec2& scale, float (&u)[4], float (&v)[4])
{
    // The scale shrinks the uv rectangle onto the part of the texture that holds the image. With a
    // u scale of 0.5, uv.left 0.2 and uv.right 1 become 0.1 and 0.5.
    const float l = uv.left * scale.x;
    const float r = uv.right * scale.x;
    const float t = uv.top * scale.y;
    const float b = uv.bottom * scale.y;
    const float us[4] = {l, r, r, l};
    const float vs[4] = {t, t, b, b};
    std::copy(us, us + 4, u);
    std::copy(vs, vs + 4, v);
}

} // namespace

// The colour override replaces the whole colour; the alpha override then replaces only alpha, and
// both take their values from m_overrideColor. With only the alpha override on at 0.3, red
// (1,0,0,1) becomes (1,0,0,0.3).
math::Color RenderD3D8::OverriddenColor(const math::Color& color) const
{
    math::Color result = m_colorOverride ? m_overrideColor : color;
    if (m_alphaOverride)
        result.a = m_overrideColor.a;
    return result;
}

void RenderD3D8::DrawRect(const math::Rect& target, const math::Color& color, ITexture* texture,
                          const math::Rect& uv)
{
    // Without the rectangle buffer the device could not make one: rectangles stay undrawn.
    if (!m_device || !m_rectBuffer)
        return;
    const math::Vec2 scale = ScaleOf(texture);
    // The opacity fade touches only the alpha byte; rgb is kept.
    const uint32_t argb = Faded(color.ToArgb());
    // Half a unit up and left, so that integer edges cover whole pixels.
    const float l = target.left - 0.5f;
    const float t = target.top - 0.5f;
    const float r = target.right - 0.5f;
    const float b = target.bottom - 0.5f;
    // Corners run top-left, top-right, bottom-right, bottom-left, so the fan below draws triangles
    // (0,1,2) and (0,2,3), which cover the rectangle.
    const EngineVertex vertices[4] = {
        {l, t, 0.0f, argb, uv.left * scale.x, uv.top * scale.y},
        {r, t, 0.0f, argb, uv.right * scale.x, uv.top * scale.y},
        {r, b, 0.0f, argb, uv.right * scale.x, uv.bottom * scale.y},
        {l, b, 0.0f, argb, uv.left * scale.x, uv.bottom * scale.y},
    };
    // Lighting is off so vertex colours are used as given. Culling is off so a rectangle with
    // right < left, whose corners wind the other way, is still drawn. Alpha test is off so faint
    // pixels are kept.
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::None);
    m_device->SetRenderState(d3d8::RenderState::AlphaTestEnable, 0u);
    m_device->SetVertexFormat(kEngineFormat);
    // The texture stays bound on the device after the draw; every draw here sets stage 0 again
    // before drawing.
    m_device->SetTexture(0, DeviceTexture(texture));
    // From memory: the device copies the corners into its batch, no buffer is locked or sent.
    m_device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleFan, 2, vertices, sizeof(EngineVertex));
}

void RenderD3D8::FillRect(const math::Rect& target, const math::Color& color)
{
    // The overrides do not apply: a plain rectangle keeps its own colour.
    DrawRect(target, color, nullptr, math::Rect::Unit);
}

void RenderD3D8::DrawTexture(const math::Rect& target, const math::Color& color, ITexture* texture,
                             const math::Rect& uv)
{
    // Unlike FillRect, the overrides replace the caller's colour.
    DrawRect(target, OverriddenColor(color), texture, uv);
}

void RenderD3D8::DrawTile(const math::Rect& target, const Tile& tile)
{
    // Uses the tile's own colour, texture and uv, with the overrides applied as in DrawTexture.
    DrawRect(target, OverriddenColor(tile.m_color), tile.GetTexture(), tile.m_uv);
}

// Needs a device: both callers in this file check m_device before calling.
void RenderD3D8::DrawQuad(const math::Quad& quad, const math::Color& color, ITexture* texture,
                          const math::Rect& uv)
{
    const uint32_t argb = Faded(color.ToArgb());
    float u[4];
    float v[4];
    UvCorners(uv, ScaleOf(texture), u, v);
    EngineVertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {quad.corners[i].x, quad.corners[i].y, 0.5f, argb, u[i], v[i]};
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    // Culling is on here, unlike in DrawRect: a quad whose corners wind the culled way draws
    // nothing.
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::CounterClockwise);
    m_device->SetRenderState(d3d8::RenderState::AlphaTestEnable, 0u);
    m_device->SetVertexFormat(kEngineFormat);
    m_device->SetTexture(0, DeviceTexture(texture));
    m_device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleFan, 2, vertices, sizeof(EngineVertex));
}

void RenderD3D8::FillQuad(const math::Quad& quad, const math::Color& color)
{
    if (!m_device)
        return;
    // The colour gets only the opacity fade, not the overrides.
    const uint32_t argb = Faded(color.ToArgb());
    ColoredVertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {quad.corners[i].x, quad.corners[i].y, 0.5f, argb};
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::CounterClockwise);
    m_device->SetRenderState(d3d8::RenderState::AlphaTestEnable, 0u);
    // Left off: the next SetBlendMode turns blending on again.
    m_device->SetRenderState(d3d8::RenderState::AlphaBlendEnable, 0u);
    m_device->SetVertexFormat(kColoredFormat);
    // No texture is bound, and kColoredFormat carries no coordinates.
    m_device->SetTexture(0, nullptr);
    m_device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleFan, 2, vertices, sizeof(ColoredVertex));
}

void RenderD3D8::DrawTextureQuad(const math::Quad& quad, const math::Color& color,
                                 ITexture* texture, const math::Rect& uv)
{
    if (!m_device)
        return;
    // Plain alpha blending, left so; the stored blend mode does not change.
    m_device->SetRenderState(d3d8::RenderState::AlphaBlendEnable, 1u);
    m_device->SetRenderState(d3d8::RenderState::BlendOp, d3d8::BlendOp::Add);
    m_device->SetRenderState(d3d8::RenderState::SrcBlend, d3d8::Blend::SrcAlpha);
    m_device->SetRenderState(d3d8::RenderState::DestBlend, d3d8::Blend::InvSrcAlpha);
    // The colour passes to DrawQuad as given, so the overrides do not apply.
    DrawQuad(quad, color, texture, uv);
}

void RenderD3D8::DrawTileQuad(const math::Quad& quad, const Tile& tile)
{
    // The tile colour is used without the overrides, under whatever blend state is current.
    if (m_device)
        DrawQuad(quad, tile.m_color, tile.GetTexture(), tile.m_uv);
}

void RenderD3D8::DrawDualTextureQuad(const math::Rect& target, const math::Color& firstColor,
                                     ITexture* firstTexture, const math::Rect& uv,
                                     const math::Color& secondColor, ITexture* secondTexture)
{
    if (!m_device)
        return;
    // Only the first colour is faded; the second goes in unchanged, so opacity never alters its
    // alpha.
    const uint32_t diffuse = Faded(firstColor.ToArgb());
    const uint32_t specular = secondColor.ToArgb();
    // Corners are in the order UvCorners produces, so index i pairs a position with its uv.
    const float x[4] = {target.left, target.right, target.right, target.left};
    const float y[4] = {target.top, target.top, target.bottom, target.bottom};
    float u[4];
    float v[4];
    // Both coordinate sets use the first texture's scale, so the second texture is sampled at the
    // same coordinates.
    UvCorners(uv, ScaleOf(firstTexture), u, v);
    DualVertex vertices[4];
    for (int i = 0; i < 4; ++i)
        vertices[i] = {x[i], y[i], 0.5f, diffuse, specular, u[i], v[i], u[i], v[i]};
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::None);
    m_device->SetRenderState(d3d8::RenderState::AlphaTestEnable, 0u);
    m_device->SetVertexFormat(kDualFormat);
    m_device->SetTexture(0, DeviceTexture(firstTexture));
    // Without a second texture, stage 1 keeps its current binding for this draw.
    if (secondTexture)
        m_device->SetTexture(1, DeviceTexture(secondTexture));
    m_device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleFan, 2, vertices, sizeof(DualVertex));
    // Unbinding stage 1 afterwards keeps the second texture bound only for this quad.
    m_device->SetTexture(1, nullptr);
}

void RenderD3D8::DrawVertexBuffer(IVertexBuffer* vertices, ITexture* texture)
{
    auto* buffer = dynamic_cast<VertexBufferD3D8*>(vertices);
    if (!m_device || !buffer || !buffer->GetD3DBuffer())
        return;
    // A count beyond the capacity would read past the buffer.
    const int count = std::clamp(buffer->GetCount(), 0, buffer->GetCapacity());
    // The 24-byte stride assumes the buffer holds EngineVertex data, the kEngineVertex layout that
    // CreateVertexBuffer requests.
    m_device->SetStreamSource(0, buffer->GetD3DBuffer(), sizeof(EngineVertex));
    m_device->SetVertexFormat(kEngineFormat);
    m_device->SetTexture(0, DeviceTexture(texture));
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::None);
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    // The states above are set even when nothing is drawn.
    if (count < 3)
        return;
    // Vertices left over after whole triangles are dropped: 8 vertices give 2 triangles, and the
    // last 2 are unused.
    const auto triangles = static_cast<uint32_t>(count / 3);
    // At full opacity the draw reads straight from the device buffer.
    if (m_opacity >= 1.0f)
    {
        m_device->DrawPrimitive(d3d8::PrimitiveType::TriangleList, 0, triangles);
        return;
    }
    // The buffer keeps its colours for the frames after the fade: a faded copy is drawn.
    const std::vector<uint8_t>& faded = FadedCopy(buffer->GetD3DBuffer(), count);
    // The copy is empty when the lock failed, so nothing is drawn then.
    if (!faded.empty())
        m_device->DrawPrimitiveUP(d3d8::PrimitiveType::TriangleList, triangles, faded.data(),
                                  sizeof(EngineVertex));
}

uint32_t RenderD3D8::Faded(uint32_t argb) const
{
    // At opacity 1 or above, the colour passes unchanged.
    if (m_opacity >= 1.0f)
        return argb;
    // Scales and rounds the alpha byte: 200 at opacity 0.5 gives 100, and 255 gives lround(127.5)
    // = 128.
    const auto alpha =
        static_cast<uint32_t>(std::lround(static_cast<float>(argb >> 24) * m_opacity));
    // Only the alpha byte is replaced, and min keeps it within one byte.
    return (argb & 0x00FFFFFFu) | (std::min(alpha, 255u) << 24);
}

const std::vector<uint8_t>& RenderD3D8::FadedCopy(d3d8::IVertexBuffer* buffer, int count)
{
    // The member vector is reused on each call, so the returned reference holds only until the
    // next call.
    m_fadedVertices.clear();
    // 24 bytes per vertex, read from offset 0: 6 vertices lock 144 bytes.
    const auto size = static_cast<uint32_t>(static_cast<size_t>(count) * sizeof(EngineVertex));
    uint8_t* data = nullptr;
    // On a failed lock, the vector returned is empty.
    if (buffer->Lock(0, size, &data, d3d8::Lock::ReadOnly) != d3d8::Result::Ok || !data)
        return m_fadedVertices;
    m_fadedVertices.assign(data, data + size);
    // Unlocking before the loop holds the buffer only for the copy; the fade changes the copy, and
    // the buffer keeps its colours.
    buffer->Unlock();
    for (size_t at = 0; at < m_fadedVertices.size(); at += sizeof(EngineVertex))
    {
        EngineVertex vertex;
        // memcpy moves each vertex in and out of the byte vector without relying on its alignment.
        std::memcpy(&vertex, m_fadedVertices.data() + at, sizeof vertex);
        vertex.color = Faded(vertex.color);
        std::memcpy(m_fadedVertices.data() + at, &vertex, sizeof vertex);
    }
    return m_fadedVertices;
}

void RenderD3D8::DrawIndexed(IVertexBuffer* vertices, IIndexBuffer* indices, ITexture* texture)
{
    auto* vertexBuffer = dynamic_cast<VertexBufferD3D8*>(vertices);
    auto* indexBuffer = dynamic_cast<IndexBufferD3D8*>(indices);
    if (!m_device || !vertexBuffer || !vertexBuffer->GetD3DBuffer() || !indexBuffer ||
        !indexBuffer->GetD3DBuffer())
        return;
    // Both counts are clamped to capacity, as in DrawVertexBuffer.
    const int vertexCount = std::clamp(vertexBuffer->GetCount(), 0, vertexBuffer->GetCapacity());
    const int indexCount = std::clamp(indexBuffer->GetCount(), 0, indexBuffer->GetCapacity());
    m_device->SetStreamSource(0, vertexBuffer->GetD3DBuffer(), sizeof(EngineVertex));
    // Indices are taken relative to vertex 0 of the stream.
    m_device->SetIndices(indexBuffer->GetD3DBuffer(), 0);
    m_device->SetVertexFormat(kEngineFormat);
    m_device->SetTexture(0, DeviceTexture(texture));
    // Culling is on here, unlike in DrawVertexBuffer.
    m_device->SetRenderState(d3d8::RenderState::CullMode, d3d8::Cull::CounterClockwise);
    m_device->SetRenderState(d3d8::RenderState::Lighting, 0u);
    // The index count sets the triangle count: 7 indices give 2 triangles. Colours are drawn as
    // stored, with no opacity fade.
    if (indexCount >= 3)
        m_device->DrawIndexedPrimitive(d3d8::PrimitiveType::TriangleList, 0,
                                       static_cast<uint32_t>(vertexCount), 0,
                                       static_cast<uint32_t>(indexCount / 3));
}

} // namespace render
