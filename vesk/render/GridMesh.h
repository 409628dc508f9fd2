#pragma once

#include "vesk/core/ptr.h"
#include "vesk/math/Vec2.h"
#include "vesk/render/IIndexBuffer.h"
#include "vesk/render/IVertexBuffer.h"
#include "vesk/render/RenderModes.h"
#include "vesk/render/Tile.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace math
{
struct Color;
struct Vec3;
} // namespace math

namespace render
{

class ITexture;

// A textured rectangle cut into w by h cells and drawn as an indexed triangle list, whose
// vertices its owner moves one by one every frame: the grid keeps each vertex's resting position
// and texture coordinates, so a frame costs one lock and one write per vertex. Vertex (i, j) is
// column i (0 to w) of row j (0 to h), number j * (w + 1) + i. The grid draws through the
// installed renderer from its own (0, 0); the caller sets the translation.
class GridMesh
{
public:
    // 16-bit indices reach this many vertices: a larger grid builds nothing and draws nothing.
    static constexpr uint64_t kMaxVertices = 65536;

    // A grid with 0 cells across or down, or too many vertices, has no buffers. Without a
    // texture object the texture coordinates run from 0 to 1.
    GridMesh(uint32_t w, uint32_t h, const core::ptr<ITexture>& texture, const math::Vec2& size);
    ~GridMesh();
    GridMesh(const GridMesh&) = delete;
    GridMesh& operator=(const GridMesh&) = delete;

    // Both idempotent.
    void Lock();
    void Unlock();
    // Vertex (i, j) at its resting position plus the offset, in the colour; ignored unless
    // locked and i <= w and j <= h.
    void SetVertex(uint32_t i, uint32_t j, const math::Vec3& offset, const math::Color& color);
    // With linear filtering, which stays in force; nothing without buffers or a texture.
    void Draw() { Draw(TextureFilter::Linear); }
    // With the given filtering, which stays in force.
    void Draw(TextureFilter filter);

    uint32_t GetCellsAcross() const { return m_w; }
    uint32_t GetCellsDown() const { return m_h; }
    bool IsLocked() const { return m_locked; }
    const math::Vec2& GetSize() const { return m_size; }
    // Null when the grid built none.
    IVertexBuffer* GetVertexBuffer() const { return m_vertices.get(); }
    IIndexBuffer* GetIndexBuffer() const { return m_indices.get(); }

private:
    struct BaseVertex
    {
        float u;
        float v;
        float x;
        float y;
        float z;
    };

    void BuildVertices();
    void BuildIndices();

    uint32_t m_w;
    uint32_t m_h;
    std::unique_ptr<IVertexBuffer> m_vertices;
    std::unique_ptr<IIndexBuffer> m_indices;
    core::ptr<ITexture> m_texture;
    bool m_locked = false;
    // Only its rectangle (0, 0, 1, 1) counts: it scales the texture coordinates.
    Tile m_rect;
    math::Vec2 m_size;
    std::vector<BaseVertex> m_base;
};

} // namespace render
