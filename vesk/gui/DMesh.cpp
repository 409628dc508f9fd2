/*
 * Animates a texture as a grid mesh. Load reads the wave parameters, grid size and texture and
 * builds the mesh. Update rewrites each vertex offset from the seconds since construction, and
 * Draw draws the mesh translated to the window's top-left corner.
 */
#include "vesk/gui/DMesh.h"

#include "vesk/core/Clock.h"
#include "vesk/core/Convert.h"
#include "vesk/gui/Image.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/GridMesh.h"
#include "vesk/render/IRender.h"
#include "vesk/render/TextureCache.h"
#include "vesk/render/WorldMatrixScope.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <string>

namespace gui
{

namespace
{

float Finite(float value)
{
    // With param1 at 0, the division yields NaN or infinity and the sine is NaN, so that vertex
    // keeps offset 0.
    return std::isfinite(value) ? value : 0.0f;
}

} // namespace

DMesh::DMesh(const TiXmlElement* element)
    : DrawableWindow(element), m_start(core::Clock::Get().Now())
{
    Load(element);
}

DMesh::DMesh(const std::string& name, const math::Rect& rect,
             const core::ptr<render::ITexture>& texture)
    : DrawableWindow(name, rect), m_start(core::Clock::Get().Now())
{
    m_mesh = core::make_ptr<render::GridMesh>(m_cellsAcross, m_cellsDown, texture, rect.Size());
}

DMesh::~DMesh() = default;

void DMesh::Load(const TiXmlElement* element)
{
    core::ptr<render::ITexture> texture;
    if (element)
    {
        // Reads "param0" to "param4"; any that are absent keep 1.
        for (size_t i = 0; i < m_param.size(); ++i)
            if (const char* value = element->Attribute(("param" + std::to_string(i)).c_str()))
                m_param[i] = core::ParseFloat(value);
        if (const char* value = element->Attribute("mesh_w"))
            m_cellsAcross = core::ParseUInt(value);
        // Read before the mesh is made, since the mesh takes its grid size from these.
        if (const char* value = element->Attribute("mesh_h"))
            m_cellsDown = core::ParseUInt(value);
        if (const char* name = element->Attribute("texture"))
            texture = render::TextureCache::Get().Get(name);
    }
    // Built even without an element: a 10 by 10 grid with an empty texture.
    m_mesh =
        core::make_ptr<render::GridMesh>(m_cellsAcross, m_cellsDown, texture, GetRect().Size());
    if (!element)
        return;
    m_filtering = Image::ParseFilter(element->Attribute("filtering"));
    const char* function = element->Attribute("function");
    // Any other function name keeps Waves1.
    if (function && std::strcmp(function, "vwaves") == 0)
        m_function = VWaves;
}

math::Vec3 DMesh::Offset(uint32_t i, uint32_t j, float t) const
{
    const float speed = m_param[0];
    const float steps = m_param[1];
    const float amplitude = m_param[2];
    if (m_function == VWaves)
    {
        const auto down = static_cast<float>(m_cellsDown);
        const float phase = t * speed + (down - static_cast<float>(j)) / steps;
        // The (j + 1) / down factor grows toward the bottom: with 10 cells down, row 0 moves a
        // tenth of the amplitude, row 9 all of it and row 10 1.1 times it.
        return {0.0f, Finite(amplitude * std::sin(phase) * static_cast<float>(j + 1) / down), 0.0f};
    }
    // Each vertex traces a circle whose radius is the amplitude; vertices with the same i + j
    // share a phase.
    const float phase = static_cast<float>(i + j) / steps + t * speed;
    return {Finite(amplitude * std::cos(phase)), Finite(amplitude * std::sin(phase)), 0.0f};
}

void DMesh::Update()
{
    // A grid without buffers (no cells, or too many) has no vertices to move.
    if (!m_mesh->GetVertexBuffer())
        return;
    // Milliseconds since construction turned into seconds.
    const float t = static_cast<float>(core::Clock::Get().Now() - m_start) / 1000.0f;
    const math::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    m_mesh->Lock();
    // Inclusive bounds: a 10 by 10 grid has 11 by 11 vertices.
    for (uint32_t i = 0; i <= m_cellsAcross; ++i)
        for (uint32_t j = 0; j <= m_cellsDown; ++j)
            m_mesh->SetVertex(i, j, Offset(i, j, t), white);
    m_mesh->Unlock();
}

void DMesh::Draw()
{
    if (!BeginDraw())
        return;
    render::IRender& renderer = *GetRenderer();
    {
        const math::Rect& rect = GetRect();
        render::WorldMatrixScope scope(renderer,
                                       math::Matrix4::Translation(rect.left, rect.top, 0.0f));
        // A given filter reaches the mesh; without one the mesh draws linear.
        if (m_filtering == render::TextureFilter::None)
            m_mesh->Draw();
        else
        {
            m_mesh->Draw(m_filtering);
            // After drawing with the given filter, the point filter is left set.
            renderer.SetTextureFilter(render::TextureFilter::Point);
        }
    }
    EndDraw();
}

} // namespace gui
