#include "vesk/render/TextLabel.h"

#include "vesk/render/IRender.h"

#include <cmath>

namespace render
{

namespace
{
// No turn, scale or shear in the plane: the label keeps its pixels one to one.
bool OnlyMoves(const math::Matrix4& world)
{
    return world(0, 0) == 1.0f && world(0, 1) == 0.0f && world(1, 0) == 0.0f && world(1, 1) == 1.0f;
}
} // namespace

void TextLabel::Draw(IRender& renderer) const
{
    const math::Matrix4 world = renderer.GetWorldMatrix();
    if (!OnlyMoves(world))
    {
        renderer.DrawVertexBuffer(m_vertices.get(), m_texture.Get());
        return;
    }
    math::Matrix4 whole = world;
    whole(0, 3) = std::round(world(0, 3));
    whole(1, 3) = std::round(world(1, 3));
    renderer.PushWorldMatrix();
    renderer.SetWorldMatrix(whole);
    renderer.DrawVertexBuffer(m_vertices.get(), m_texture.Get());
    renderer.PopWorldMatrix();
}

} // namespace render
