/*
 * Keeps the device's fixed-function state in step with the renderer: projection, world and view
 * transforms, blend mode, texture filter, clip planes, stencil, plus the override colour and
 * opacity that the drawing methods read. SetViewSize sets an orthographic projection with y
 * growing downwards, resets world and view to identity, and clips to the whole view. Transforms
 * live on the device; the world and view stacks copy device matrices on push and write them back
 * on pop, with engine matrices converted by transposition. Clip rectangles, overrides and opacity
 * are held in members with their own stacks, and every pop on an empty stack is ignored. Several
 * setters store their value even without a device, but SetViewSize stores nothing then.
 */
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/ITexture.h"
#include "vesk/core/Log.h"
#include "vesk/math/Plane.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureD3D8.h"

#include <algorithm>

namespace render
{

namespace
{
// The engine's matrices act on column vectors, the device's on row vectors: one is the other's
// transpose.
d3d8::Matrix ToDevice(const math::Matrix4& matrix)
{
    // Example: engine element (0,3), the x translation for column vectors, lands at device
    // m[3][0], where the row-vector form keeps it.
    d3d8::Matrix result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result.m[row][column] = matrix(column, row);
    return result;
}

// Undoes ToDevice by transposing back.
math::Matrix4 FromDevice(const d3d8::Matrix& matrix)
{
    math::Matrix4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            result(row, column) = matrix.m[column][row];
    return result;
}

d3d8::Plane ToDevice(const math::Plane& plane)
{
    return {plane.a, plane.b, plane.c, plane.d};
}

// The source and destination factors of one blend mode; the operation is always Add.
struct BlendStates
{
    d3d8::Blend source;
    d3d8::Blend destination;
};

// Modes 1 to 6; mode 0 only switches blending off.
const BlendStates kBlendModes[] = {
    {d3d8::Blend::SrcAlpha, d3d8::Blend::InvSrcAlpha},
    {d3d8::Blend::SrcAlpha, d3d8::Blend::One},
    {d3d8::Blend::Zero, d3d8::Blend::One},
    {d3d8::Blend::One, d3d8::Blend::Zero},
    {d3d8::Blend::DestColor, d3d8::Blend::Zero},
    {d3d8::Blend::One, d3d8::Blend::One},
};
} // namespace

void RenderD3D8::SetViewSize(float width, float height)
{
    if (!m_device)
        return;
    // Stored only when there is a device.
    m_viewWidth = width;
    m_viewHeight = height;
    // Top 0 and bottom height: view y grows downwards.
    m_device->SetTransform(d3d8::TransformType::Projection,
                           d3d8::MatrixOrthoOffCenterLH(0.0f, width, height, 0.0f, 0.0f, 1.0f));
    // Identity world and view let the projection alone map view units to the screen. The matrix
    // stacks are left as they are.
    m_device->SetTransform(d3d8::TransformType::World, d3d8::Matrix::Identity());
    m_device->SetTransform(d3d8::TransformType::View, d3d8::Matrix::Identity());
    // Depth testing is off, so draw order alone decides which pixels cover others.
    m_device->SetRenderState(d3d8::RenderState::ZEnable, 0u);
    // The world matrix is now identity, so the clip rectangle equals the view.
    SetClipRect(math::Rect(0.0f, 0.0f, width, height));
}

void RenderD3D8::PushMatrix(d3d8::TransformType type, std::vector<d3d8::Matrix>& stack)
{
    // Without a device, identity is pushed so that pushes and pops stay paired.
    d3d8::Matrix current = d3d8::Matrix::Identity();
    if (m_device)
        m_device->GetTransform(type, current);
    stack.push_back(current);
}

void RenderD3D8::PopMatrix(d3d8::TransformType type, std::vector<d3d8::Matrix>& stack)
{
    if (stack.empty())
        return;
    // The stack is popped even without a device, keeping pairs balanced.
    if (m_device)
        m_device->SetTransform(type, stack.back());
    stack.pop_back();
}

void RenderD3D8::SetMatrix(d3d8::TransformType type, const math::Matrix4& matrix)
{
    // The engine matrix is transposed into the device convention first.
    if (m_device)
        m_device->SetTransform(type, ToDevice(matrix));
}

void RenderD3D8::MultiplyMatrix(d3d8::TransformType type, const math::Matrix4& matrix)
{
    // The device makes transpose(m) x current: in the engine's terms current x m, so m acts first.
    if (m_device)
        m_device->MultiplyTransform(type, ToDevice(matrix));
}

math::Matrix4 RenderD3D8::GetMatrix(d3d8::TransformType type) const
{
    // Without a device this returns identity.
    d3d8::Matrix current = d3d8::Matrix::Identity();
    if (m_device)
        m_device->GetTransform(type, current);
    return FromDevice(current);
}

void RenderD3D8::PushWorldMatrix()
{
    PushMatrix(d3d8::TransformType::World, m_worldStack);
}

void RenderD3D8::PopWorldMatrix()
{
    PopMatrix(d3d8::TransformType::World, m_worldStack);
}

void RenderD3D8::SetWorldMatrix(const math::Matrix4& matrix)
{
    SetMatrix(d3d8::TransformType::World, matrix);
}

void RenderD3D8::MultiplyWorldMatrix(const math::Matrix4& matrix)
{
    MultiplyMatrix(d3d8::TransformType::World, matrix);
}

math::Matrix4 RenderD3D8::GetWorldMatrix()
{
    return GetMatrix(d3d8::TransformType::World);
}

void RenderD3D8::PushViewMatrix()
{
    PushMatrix(d3d8::TransformType::View, m_viewStack);
}

void RenderD3D8::PopViewMatrix()
{
    PopMatrix(d3d8::TransformType::View, m_viewStack);
}

void RenderD3D8::SetViewMatrix(const math::Matrix4& matrix)
{
    SetMatrix(d3d8::TransformType::View, matrix);
}

void RenderD3D8::MultiplyViewMatrix(const math::Matrix4& matrix)
{
    MultiplyMatrix(d3d8::TransformType::View, matrix);
}

math::Matrix4 RenderD3D8::GetViewMatrix()
{
    return GetMatrix(d3d8::TransformType::View);
}

void RenderD3D8::SetBlendMode(BlendMode mode)
{
    // Stored first, so the mode is kept even when there is no device.
    m_blendMode = mode;
    if (!m_device)
        return;
    using d3d8::TextureStageState;
    // Stage 0 modulates the texture with the diffuse colour, stage 1 with the specular one.
    const d3d8::TextureArg second[2] = {d3d8::TextureArg::Diffuse, d3d8::TextureArg::Specular};
    // Both stages are set on every call, whatever the mode.
    for (uint32_t stage = 0; stage < 2; ++stage)
    {
        m_device->SetTextureStageState(stage, TextureStageState::ColorOp,
                                       d3d8::TextureOp::Modulate);
        m_device->SetTextureStageState(stage, TextureStageState::ColorArg1,
                                       d3d8::TextureArg::Texture);
        m_device->SetTextureStageState(stage, TextureStageState::ColorArg2, second[stage]);
        m_device->SetTextureStageState(stage, TextureStageState::AlphaOp,
                                       d3d8::TextureOp::Modulate);
        m_device->SetTextureStageState(stage, TextureStageState::AlphaArg1,
                                       d3d8::TextureArg::Texture);
        m_device->SetTextureStageState(stage, TextureStageState::AlphaArg2, second[stage]);
    }
    // Opaque only switches blending off; the device keeps the factors of the previous mode.
    if (mode == BlendMode::Opaque)
    {
        m_device->SetRenderState(d3d8::RenderState::AlphaBlendEnable, 0u);
        return;
    }
    // A number no mode has is kept without acting on it.
    const int number = static_cast<int>(mode);
    // Example: mode number 1 uses kBlendModes[0].
    if (number < static_cast<int>(BlendMode::Alpha) ||
        number > static_cast<int>(BlendMode::Additive))
        return;
    // The row is number - 1 because mode 0 has no row.
    const BlendStates& states = kBlendModes[number - 1];
    m_device->SetRenderState(d3d8::RenderState::AlphaBlendEnable, 1u);
    m_device->SetRenderState(d3d8::RenderState::SrcBlend, states.source);
    m_device->SetRenderState(d3d8::RenderState::DestBlend, states.destination);
    m_device->SetRenderState(d3d8::RenderState::BlendOp, d3d8::BlendOp::Add);
}

void RenderD3D8::SetTextureFilter(TextureFilter filter)
{
    m_textureFilter = filter;
    if (!m_device)
        return;
    // The current filters are read first so that an out-of-range filter writes them back
    // unchanged.
    uint32_t magnification = 0;
    uint32_t minification = 0;
    m_device->GetTextureStageState(0, d3d8::TextureStageState::MagFilter, magnification);
    m_device->GetTextureStageState(0, d3d8::TextureStageState::MinFilter, minification);
    static const d3d8::TextureFilter kFilters[] = {
        d3d8::TextureFilter::None, d3d8::TextureFilter::Point, d3d8::TextureFilter::Linear,
        d3d8::TextureFilter::Anisotropic};
    // A number no filter has leaves the device's filters as they are.
    const int number = static_cast<int>(filter);
    // The number indexes kFilters: 2 sets both filters to Linear.
    if (number >= 0 && number < 4)
        magnification = minification = static_cast<uint32_t>(kFilters[number]);
    core::Log& log = core::Log::Get();
    if (!d3d8::Succeeded(
            m_device->SetTextureStageState(0, d3d8::TextureStageState::MagFilter, magnification)))
        log.Write("Error: setting MAGFILTER failed");
    if (!d3d8::Succeeded(
            m_device->SetTextureStageState(0, d3d8::TextureStageState::MinFilter, minification)))
        log.Write("Error: setting MINFILTER failed");
}

void RenderD3D8::ApplyClipPlanes()
{
    // Marked enabled even without a device; the planes come from m_clipRect as last set.
    m_clipEnabled = true;
    if (!m_device)
        return;
    // 15 sets bits 0 to 3, enabling exactly the four planes set below.
    m_device->SetRenderState(d3d8::RenderState::ClipPlaneEnable, 15u);
    const math::Vec2 topLeft(m_clipRect.left, m_clipRect.top);
    const math::Vec2 topRight(m_clipRect.right, m_clipRect.top);
    const math::Vec2 bottomRight(m_clipRect.right, m_clipRect.bottom);
    const math::Vec2 bottomLeft(m_clipRect.left, m_clipRect.bottom);
    // Each plane runs along one edge, clockwise on the screen, and is positive inside.
    m_device->SetClipPlane(0, ToDevice(math::Plane(topLeft, topRight)));
    m_device->SetClipPlane(1, ToDevice(math::Plane(topRight, bottomRight)));
    m_device->SetClipPlane(2, ToDevice(math::Plane(bottomRight, bottomLeft)));
    m_device->SetClipPlane(3, ToDevice(math::Plane(bottomLeft, topLeft)));
}

void RenderD3D8::SetClipRect(const math::Rect& rect)
{
    // Only two corners go through the world matrix: under a rotation the clip is the upright
    // rectangle they span.
    const math::Matrix4 world = GetWorldMatrix();
    // Example: with a world translation of (10,20), the rectangle (0,0,100,50) becomes
    // (10,20,110,70).
    m_clipRect = math::Rect::FromCorners(world.TransformPoint2({rect.left, rect.top}),
                                         world.TransformPoint2({rect.right, rect.bottom}));
    // This also switches clipping back on after DisableClip.
    ApplyClipPlanes();
}

void RenderD3D8::DisableClip()
{
    // m_clipRect is kept, so a later SetClipRect or PopClipRect enables planes again.
    m_clipEnabled = false;
    if (m_device)
        m_device->SetRenderState(d3d8::RenderState::ClipPlaneEnable, 0u);
}

void RenderD3D8::PushClipRect()
{
    // Saves only the rectangle, not whether clipping is enabled.
    m_clipStack.push_back(m_clipRect);
}

void RenderD3D8::PopClipRect()
{
    if (m_clipStack.empty())
        return;
    m_clipRect = m_clipStack.back();
    m_clipStack.pop_back();
    // Restoring a rectangle also enables clipping, even if it had been disabled.
    ApplyClipPlanes();
}

void RenderD3D8::EnableStencilTest()
{
    if (!m_device)
        return;
    // Pixels pass only where the stencil holds 1, the value BeginStencilWrite writes.
    m_device->SetRenderState(d3d8::RenderState::StencilEnable, 1u);
    m_device->SetRenderState(d3d8::RenderState::StencilFunc, d3d8::Cmp::Equal);
    m_device->SetRenderState(d3d8::RenderState::StencilRef, 1u);
    m_device->SetRenderState(d3d8::RenderState::StencilMask, 0xFFFFFFFFu);
}

void RenderD3D8::DisableStencilTest()
{
    if (m_device)
        m_device->SetRenderState(d3d8::RenderState::StencilEnable, 0u);
}

void RenderD3D8::ClearStencil()
{
    if (m_device)
        m_device->Clear(d3d8::ClearFlags::Stencil, 0u, 1.0f, 0u);
}

void RenderD3D8::BeginStencilWrite()
{
    if (!m_device)
        return;
    // Always passes, and Replace writes the reference 1 wherever a pixel is drawn, marking the
    // mask. Stenciling is not switched on here, so EnableStencilTest must already be in effect.
    m_device->SetRenderState(d3d8::RenderState::StencilFunc, d3d8::Cmp::Always);
    m_device->SetRenderState(d3d8::RenderState::StencilRef, 1u);
    m_device->SetRenderState(d3d8::RenderState::StencilMask, 0xFFFFFFFFu);
    m_device->SetRenderState(d3d8::RenderState::StencilWriteMask, 0xFFFFFFFFu);
    m_device->SetRenderState(d3d8::RenderState::StencilZFail, d3d8::StencilOp::Keep);
    m_device->SetRenderState(d3d8::RenderState::StencilFail, d3d8::StencilOp::Keep);
    m_device->SetRenderState(d3d8::RenderState::StencilPass, d3d8::StencilOp::Replace);
}

void RenderD3D8::EndStencilWrite()
{
    if (!m_device)
        return;
    // Returns to testing: later draws show only where the stencil is 1, and Keep leaves the mask
    // unchanged.
    m_device->SetRenderState(d3d8::RenderState::StencilFunc, d3d8::Cmp::Equal);
    m_device->SetRenderState(d3d8::RenderState::StencilPass, d3d8::StencilOp::Keep);
}

void RenderD3D8::SetColorOverride(const math::Color& color)
{
    // Takes the whole colour, alpha included, replacing any alpha set by SetAlphaOverride.
    m_colorOverride = true;
    m_overrideColor = color;
}

void RenderD3D8::ResetColorOverride()
{
    m_colorOverride = false;
}

void RenderD3D8::SetAlphaOverride(float alpha)
{
    // Writes only alpha; the stored rgb stays.
    m_overrideColor.a = alpha;
    m_alphaOverride = true;
}

void RenderD3D8::ResetAlphaOverride()
{
    m_alphaOverride = false;
}

void RenderD3D8::PushColorOverride()
{
    // The three stacks are pushed and popped together; a pop checks only the colour stack's size.
    m_colorOverrideStack.push_back(m_colorOverride);
    m_alphaOverrideStack.push_back(m_alphaOverride);
    m_overrideColorStack.push_back(m_overrideColor);
}

void RenderD3D8::PopColorOverride()
{
    if (m_overrideColorStack.empty())
        return;
    m_colorOverride = m_colorOverrideStack.back();
    m_alphaOverride = m_alphaOverrideStack.back();
    m_overrideColor = m_overrideColorStack.back();
    m_colorOverrideStack.pop_back();
    m_alphaOverrideStack.pop_back();
    m_overrideColorStack.pop_back();
}

void RenderD3D8::PushOpacity(float share)
{
    // Shares multiply: opacity 0.8 followed by a share of 0.5 gives 0.4. Shares above 1 count as
    // 1, and negative shares as 0.
    m_opacityStack.push_back(m_opacity);
    // NaN counts as nothing shown.
    m_opacity *= share >= 0.0f ? std::min(share, 1.0f) : 0.0f;
}

void RenderD3D8::PopOpacity()
{
    if (m_opacityStack.empty())
        return;
    // The saved value is restored rather than divided back out, so a share of 0 is undone as well.
    m_opacity = m_opacityStack.back();
    m_opacityStack.pop_back();
}

void RenderD3D8::SetCursor(const core::ptr<ITexture>& texture)
{
    // Only textures of this renderer that have a device texture become the cursor.
    auto* own = dynamic_cast<TextureD3D8*>(texture.Get());
    if (!m_device || !own || !own->GetD3DTexture())
        return;
    d3d8::ISurface* surface = own->GetD3DTexture()->GetSurfaceLevel(0);
    if (!surface)
        return;
    // The hotspot is the surface's top-left pixel.
    m_device->SetCursorProperties(0, 0, surface);
    m_device->ShowCursor(true);
}

} // namespace render
