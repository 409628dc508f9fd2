/*
 * Builds and draws a deformable grid mesh. The constructor checks the size, makes the vertex and
 * index buffers through the installed renderer and fills them once, keeping each vertex's resting
 * position and texture coordinates in m_base. A frame then runs Lock, SetVertex for the vertices
 * to move, Unlock and Draw. SetVertex writes the resting position plus the offset, so offsets
 * never add up across frames.
 */
#include "vesk/render/GridMesh.h"

#include "vesk/core/Log.h"
#include "vesk/math/Color.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/Render.h"

namespace render
{

GridMesh::GridMesh(uint32_t w, uint32_t h, const core::ptr<ITexture>& texture,
                   const math::Vec2& size)
    : m_w(w), m_h(h), m_texture(texture), m_size(size)
{
    // Zero cells leave both buffers null, and Draw and SetVertex check for that.
    if (w == 0 || h == 0)
        return;
    // Sizes come from screen files: each side is held below the limit first, so the product of
    // the two in 64 bits cannot wrap.
    const uint64_t vertexCount = (uint64_t{w} + 1) * (uint64_t{h} + 1);
    // A 255 by 255 grid has 256 * 256 = 65536 vertices, the largest allowed.
    if (w >= kMaxVertices || h >= kMaxVertices || vertexCount > kMaxVertices)
    {
        core::Log::Get().Printf(
            "Warning: grid mesh of %u by %u cells has more than %u vertices and "
            "is not drawn",
            w, h, static_cast<unsigned>(kMaxVertices));
        return;
    }
    IRender& renderer = Render::Get().GetImplementation();
    const int vertices = static_cast<int>(vertexCount);
    // Six indices per cell, two triangles; this fits in an int because (w + 1) * (h + 1) is at
    // most 65536.
    const int indices = static_cast<int>(uint64_t{6} * w * h);
    m_vertices = renderer.CreateVertexBuffer(vertices);
    m_vertices->SetCount(vertices);
    m_indices = renderer.CreateIndexBuffer(indices);
    m_indices->SetCount(indices);
    BuildVertices();
    BuildIndices();
}

GridMesh::~GridMesh() = default;

void GridMesh::BuildVertices()
{
    // Per-cell steps: with the full uv rectangle (0 to 1) and 4 cells across, du is 0.25; dx is
    // the width divided by the cells across.
    const float du = (m_rect.m_uv.right - m_rect.m_uv.left) / static_cast<float>(m_w);
    const float dv = (m_rect.m_uv.bottom - m_rect.m_uv.top) / static_cast<float>(m_h);
    const float dx = m_size.x / static_cast<float>(m_w);
    const float dy = m_size.y / static_cast<float>(m_h);
    ITexture* texture = m_texture.Get();
    // The texture's own u and v scales are multiplied in, as they are for IRender's uv rectangles.
    const float scaleU = texture ? texture->GetScaleU() : 1.0f;
    const float scaleV = texture ? texture->GetScaleV() : 1.0f;
    const math::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    m_base.reserve((size_t{m_w} + 1) * (size_t{m_h} + 1));
    // The grid's own locked flag stays clear: this lock is the constructor's.
    m_vertices->Lock();
    for (uint32_t j = 0; j <= m_h; ++j)
    {
        for (uint32_t i = 0; i <= m_w; ++i)
        {
            const auto fi = static_cast<float>(i);
            const auto fj = static_cast<float>(j);
            // Vertex (i, j) rests at (i * dx, j * dy), depth 0. Vertices are written in the order
            // m_base grows, so a buffer number equals its m_base index.
            const BaseVertex base{fi * du * scaleU, fj * dv * scaleV, fi * dx, fj * dy, 0.0f};
            m_vertices->SetVertex(static_cast<int>(m_base.size()),
                                  math::Vec3(base.x, base.y, base.z), math::Vec2(base.u, base.v),
                                  white);
            m_base.push_back(base);
        }
    }
    m_vertices->Unlock();
}

void GridMesh::BuildIndices()
{
    const int across = static_cast<int>(m_w) + 1;
    int position = 0;
    m_indices->Lock();
    for (int j = 0; j < static_cast<int>(m_h); ++j)
    {
        for (int i = 0; i < static_cast<int>(m_w); ++i)
        {
            // a and b are the cell's top corners, c and d the corners below; in a grid 2 cells
            // wide, cell (1, 0) uses vertices 1, 2, 4 and 5.
            const int a = j * across + i;
            const int b = a + 1;
            const int c = (j + 1) * across + i;
            const int d = c + 1;
            // Both triangles clockwise on screen (y down), the sense the renderer keeps.
            for (const int vertex : {a, b, d, d, c, a})
                m_indices->SetIndex(position++, vertex);
        }
    }
    m_indices->Unlock();
}

void GridMesh::Lock()
{
    // m_locked, not the buffer, tracks the frame lock, so a second Lock does not lock the buffer
    // again.
    if (m_locked)
        return;
    if (m_vertices)
        m_vertices->Lock();
    m_locked = true;
}

void GridMesh::Unlock()
{
    if (!m_locked)
        return;
    if (m_vertices)
        m_vertices->Unlock();
    m_locked = false;
}

void GridMesh::SetVertex(uint32_t i, uint32_t j, const math::Vec3& offset, const math::Color& color)
{
    // An unlocked grid or an out-of-range vertex returns before m_base is read.
    if (!m_locked || !m_vertices || i > m_w || j > m_h)
        return;
    // Vertex (2, 1) in a grid 4 cells wide is number 1 * 5 + 2 = 7.
    const size_t number = size_t{j} * (size_t{m_w} + 1) + i;
    const BaseVertex& base = m_base[number];
    m_vertices->SetVertex(static_cast<int>(number),
                          math::Vec3(base.x + offset.x, base.y + offset.y, base.z + offset.z),
                          math::Vec2(base.u, base.v), color);
}

void GridMesh::Draw(TextureFilter filter)
{
    // Without a texture nothing is drawn, even though the vertices were built with scales of 1.
    if (!m_vertices || !m_indices || !m_texture)
        return;
    IRender& renderer = Render::Get().GetImplementation();
    renderer.SetTextureFilter(filter);
    renderer.DrawIndexed(m_vertices.get(), m_indices.get(), m_texture.Get());
}

} // namespace render
