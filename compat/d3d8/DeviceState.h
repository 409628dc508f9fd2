#pragma once

#include "compat/d3d8/Matrix.h"
#include "compat/d3d8/Types.h"

#include <array>

namespace d3d8
{

class IIndexBuffer;
class ITexture;
class IVertexBuffer;

constexpr uint32_t kStageCount = 2;
constexpr uint32_t kClipPlaneCount = 4;

// Every setting of a device, starting at Direct3D 8's documented defaults.
struct DeviceState
{
    explicit DeviceState(bool depthBuffer = true);

    std::array<uint32_t, static_cast<size_t>(RenderState::Count)> renderStates{};
    std::array<std::array<uint32_t, static_cast<size_t>(TextureStageState::Count)>, kStageCount>
        stageStates{};
    std::array<ITexture*, kStageCount> textures{};
    std::array<Matrix, 3> transforms{};
    std::array<Plane, kClipPlaneCount> clipPlanes{};
    Fvf vertexFormat = Fvf::None;
    IVertexBuffer* streamSource = nullptr;
    uint32_t streamStride = 0;
    IIndexBuffer* indices = nullptr;
    uint32_t baseVertexIndex = 0;

    uint32_t Get(RenderState state) const { return renderStates[static_cast<size_t>(state)]; }
    uint32_t Get(uint32_t stage, TextureStageState state) const
    {
        return stageStates[stage][static_cast<size_t>(state)];
    }
    const Matrix& Get(TransformType type) const { return transforms[static_cast<size_t>(type)]; }
};

} // namespace d3d8
