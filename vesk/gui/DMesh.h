#pragma once

#include "vesk/core/ptr.h"
#include "vesk/gui/DrawableWindow.h"
#include "vesk/gui/WindowType.h"
#include "vesk/render/RenderModes.h"

#include <array>
#include <cstdint>

namespace render
{
class GridMesh;
class ITexture;
} // namespace render

namespace gui
{

// A picture that waves ("dmesh"): its texture stretched over the window as a grid mesh whose
// vertices move every frame with the time since the window was made. "waves1" turns each vertex
// around a small circle with a phase running diagonally across the grid; "vwaves" moves them up
// and down, more towards the bottom row. No input, no value.
class DMesh : public DrawableWindow, public WindowType<DMesh>
{
public:
    enum Function : int32_t
    {
        Waves1 = 0,
        VWaves = 1,
    };

    static constexpr const char* kTypeNames[] = {"dmesh"};

    // "param0" (radians per second), "param1" (grid steps per radian), "param2" (amplitude),
    // "param3", "param4" (kept, unused), "mesh_w", "mesh_h", "texture", "filtering", "function".
    explicit DMesh(const TiXmlElement* element);
    // A 10 by 10 grid of the texture over the rectangle, every other setting at its default.
    DMesh(const std::string& name, const math::Rect& rect,
          const core::ptr<render::ITexture>& texture);
    ~DMesh() override;

    // Moves every vertex; neither children nor "on_update".
    void Update() override;
    void Draw() override;

    const core::ptr<render::GridMesh>& GetMesh() const { return m_mesh; }
    float GetParam(size_t index) const { return m_param.at(index); }
    render::TextureFilter GetFiltering() const { return m_filtering; }
    int32_t GetFunction() const { return m_function; }

private:
    void Load(const TiXmlElement* element);
    // The offset of vertex (i, j) at t seconds; a wave that has no finite value stands still.
    math::Vec3 Offset(uint32_t i, uint32_t j, float t) const;

    core::ptr<render::GridMesh> m_mesh;
    uint32_t m_start;
    uint32_t m_cellsAcross = 10;
    uint32_t m_cellsDown = 10;
    std::array<float, 5> m_param{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    render::TextureFilter m_filtering = render::TextureFilter::None;
    int32_t m_function = Waves1;
};

} // namespace gui
