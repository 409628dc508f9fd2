#pragma once

#include "compat/d3d8/DeviceState.h"

#include <cstdint>
#include <vector>

namespace d3d8
{

struct DrawCall;

// Consecutive draws of one device state gathered into one vertex stream and one triangle list,
// so that they cost one draw call. The world matrix may differ between them: a translation and
// scale is applied to the positions here (the batch then lies in world space and is drawn with
// the identity); any other matrix holds for the whole batch. Vertices and indices are copied at
// once, so the caller's memory and buffers may change while the batch waits. Triangles keep the
// order and vertex order of unbatched drawing, so the pixels are the same.
class Batch
{
public:
    // 16-bit indices reach this many vertices.
    static constexpr uint32_t kMaxVertices = 65536;
    // Bigger draws gain nothing from a copy: they are drawn from their own buffers.
    static constexpr uint32_t kMaxDrawVertices = 4096;

    // Adds the draw made with state; false (nothing added) when it cannot join: another state, a
    // world matrix the batch cannot take, no room, or a draw that is not a small triangle list or
    // fan. An empty batch takes the state of its first draw.
    bool Add(const DrawCall& call, const DeviceState& state, uint64_t generation);
    void Clear();

    bool Empty() const { return m_vertexCount == 0; }
    // The states to draw with: those of the draws, the world matrix that remains.
    const DeviceState& State() const { return m_state; }
    const std::vector<uint8_t>& Vertices() const { return m_vertices; }
    uint32_t VertexCount() const { return m_vertexCount; }
    uint32_t Stride() const { return m_stride; }
    Fvf Format() const { return m_state.vertexFormat; }
    // Every draw so far a quad (a 4-vertex fan): the triangles are (0, 1, 2) and (0, 2, 3) of each
    // four vertices, and Indices() is empty.
    bool QuadsOnly() const { return m_quadsOnly; }
    const std::vector<uint16_t>& Indices() const { return m_indices; }
    uint32_t TriangleCount() const { return m_triangleCount; }
    // Its quads when QuadsOnly(), else its triangles.
    uint32_t ShapeCount() const { return m_quadsOnly ? m_vertexCount / 4 : m_triangleCount; }
    bool Uses(const ITexture* texture) const;
    // Draws the same triangles from the same vertices with the same states.
    bool SameAs(const Batch& other) const;
    // The same as SameAs, the vertices' contents aside.
    bool SameShape(const Batch& other) const;
    // The same as SameShape, but either may hold more shapes at its end (a particle born or
    // gone): the shorter's triangles are the first of the longer's.
    bool SameShapeButCount(const Batch& other) const;

    // The matrix moves and scales along the axes, nothing more.
    static bool IsTranslationScale(const Matrix& matrix);
    // The triangles (0, 1, 2) and (0, 2, 3) of each four vertices, as a fan draws them.
    static void AppendQuadIndices(std::vector<uint16_t>& indices, uint32_t vertexCount);
    // Whether two states draw alike, the world matrix and the vertex source aside.
    static bool SameDrawing(const DeviceState& a, const DeviceState& b);

private:
    // The vertices a draw reads: count from first, and the index that names first.
    struct Source
    {
        const uint8_t* first = nullptr;
        uint32_t count = 0;
        uint32_t firstIndex = 0;
    };
    static bool SourceOf(const DrawCall& call, Source& source);
    bool Joins(const DrawCall& call, const DeviceState& state, uint64_t generation) const;
    void Start(const DrawCall& call, const DeviceState& state);
    void CopyVertices(const Source& source, const Matrix& world);
    void AddTriangles(const DrawCall& call, const Source& source, uint32_t base);
    // Gives the quads among the first vertexCount vertices their indices, for a mixed batch.
    void SpellOutQuads(uint32_t vertexCount);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);

    DeviceState m_state;
    uint64_t m_generation = 0;
    bool m_worldSpace = false;
    uint32_t m_stride = 0;
    std::vector<uint8_t> m_vertices;
    uint32_t m_vertexCount = 0;
    std::vector<uint16_t> m_indices;
    uint32_t m_triangleCount = 0;
    bool m_quadsOnly = true;
};

} // namespace d3d8
