#include "compat/d3d8/DeviceState.h"

namespace d3d8
{

DeviceState::DeviceState(bool depthBuffer)
{
    auto set = [this](RenderState state, uint32_t value)
    { renderStates[static_cast<size_t>(state)] = value; };
    set(RenderState::ZEnable, depthBuffer ? 1 : 0);
    set(RenderState::ZWriteEnable, 1);
    set(RenderState::ZFunc, static_cast<uint32_t>(Cmp::LessEqual));
    set(RenderState::CullMode, static_cast<uint32_t>(Cull::CounterClockwise));
    set(RenderState::Lighting, 1);
    set(RenderState::AlphaTestEnable, 0);
    set(RenderState::AlphaRef, 0);
    set(RenderState::AlphaFunc, static_cast<uint32_t>(Cmp::Always));
    set(RenderState::AlphaBlendEnable, 0);
    set(RenderState::SrcBlend, static_cast<uint32_t>(Blend::One));
    set(RenderState::DestBlend, static_cast<uint32_t>(Blend::Zero));
    set(RenderState::BlendOp, static_cast<uint32_t>(BlendOp::Add));
    set(RenderState::StencilEnable, 0);
    set(RenderState::StencilFail, static_cast<uint32_t>(StencilOp::Keep));
    set(RenderState::StencilZFail, static_cast<uint32_t>(StencilOp::Keep));
    set(RenderState::StencilPass, static_cast<uint32_t>(StencilOp::Keep));
    set(RenderState::StencilFunc, static_cast<uint32_t>(Cmp::Always));
    set(RenderState::StencilRef, 0);
    set(RenderState::StencilMask, 0xFFFFFFFFu);
    set(RenderState::StencilWriteMask, 0xFFFFFFFFu);
    set(RenderState::ClipPlaneEnable, 0);
    set(RenderState::ColorWriteEnable, ColorWriteAll);

    for (uint32_t stage = 0; stage < kStageCount; ++stage)
    {
        auto& s = stageStates[stage];
        auto at = [&s](TextureStageState state) -> uint32_t&
        { return s[static_cast<size_t>(state)]; };
        // Stage 0 modulates texture and diffuse colour, passes texture alpha; later stages are off.
        at(TextureStageState::ColorOp) =
            static_cast<uint32_t>(stage == 0 ? TextureOp::Modulate : TextureOp::Disable);
        at(TextureStageState::ColorArg1) = static_cast<uint32_t>(TextureArg::Texture);
        at(TextureStageState::ColorArg2) = static_cast<uint32_t>(TextureArg::Current);
        at(TextureStageState::AlphaOp) =
            static_cast<uint32_t>(stage == 0 ? TextureOp::SelectArg1 : TextureOp::Disable);
        at(TextureStageState::AlphaArg1) = static_cast<uint32_t>(TextureArg::Texture);
        at(TextureStageState::AlphaArg2) = static_cast<uint32_t>(TextureArg::Current);
        at(TextureStageState::TexCoordIndex) = stage;
        at(TextureStageState::AddressU) = static_cast<uint32_t>(TextureAddress::Wrap);
        at(TextureStageState::AddressV) = static_cast<uint32_t>(TextureAddress::Wrap);
        at(TextureStageState::MagFilter) = static_cast<uint32_t>(TextureFilter::Point);
        at(TextureStageState::MinFilter) = static_cast<uint32_t>(TextureFilter::Point);
        at(TextureStageState::MipFilter) = static_cast<uint32_t>(TextureFilter::None);
    }
    for (Matrix& matrix : transforms)
        matrix = Matrix::Identity();
}

} // namespace d3d8
