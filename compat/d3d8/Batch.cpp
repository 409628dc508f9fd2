/*
 * Merges consecutive triangle-list and triangle-fan draws that share their drawing state into one
 * vertex array and one 16-bit index list. Add first finds the span of source vertices a draw
 * reads, then either starts the batch from the draw's state or checks that the draw joins it.
 * Vertices are copied as raw bytes; when the world matrix is only translation and scale, positions
 * are moved into world space on copy, so draws differing in such a matrix still join. While every
 * draw is a four-vertex non-indexed fan, no indices are stored, only a triangle count, and the
 * first other draw writes out the quads' indices. A generation number lets a draw skip the full
 * state comparison.
 */
#include "compat/d3d8/Batch.h"

#include "compat/d3d8/BufferBase.h"
#include "compat/d3d8/DeviceBase.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace d3d8
{

namespace
{

// Such a quad's indices follow from its position in the batch alone, so they need not be stored.
bool IsQuad(const DrawCall& call)
{
    return call.type == PrimitiveType::TriangleFan && !call.indexed && call.vertexCount == 4;
}

// The index of the i-th vertex a draw reads, from its start in the stream or its start index.
uint32_t VertexOf(const DrawCall& call, uint32_t i)
{
    // Relative to startVertex for a plain draw; for an indexed draw, the index buffer's value,
    // relative to baseVertexIndex.
    return call.indexed ? call.indexBuffer->IndexAt(size_t{call.startIndex} + i) : i;
}

} // namespace

// Only the diagonal and the translation row (row 3) may be non-zero, with m[3][3] exactly 1, so
// each position component scales and shifts on its own.
bool Batch::IsTranslationScale(const Matrix& matrix)
{
    const auto& m = matrix.m;
    return m[0][1] == 0.0f && m[0][2] == 0.0f && m[0][3] == 0.0f && m[1][0] == 0.0f &&
           m[1][2] == 0.0f && m[1][3] == 0.0f && m[2][0] == 0.0f && m[2][1] == 0.0f &&
           m[2][3] == 0.0f && m[3][3] == 1.0f;
}

// The world matrix is left out: Joins and SameShapeButCount compare it separately, since a
// world-space batch carries it in the vertices.
bool Batch::SameDrawing(const DeviceState& a, const DeviceState& b)
{
    return a.renderStates == b.renderStates && a.stageStates == b.stageStates &&
           a.textures == b.textures && a.Get(TransformType::View) == b.Get(TransformType::View) &&
           a.Get(TransformType::Projection) == b.Get(TransformType::Projection) &&
           a.clipPlanes == b.clipPlanes && a.vertexFormat == b.vertexFormat;
}

// Example for an indexed draw reading indices 10, 12, 11: low 10, high 12, so count 3, firstIndex
// 10, and first points at vertex baseVertexIndex + 10. All vertices between low and high are
// copied, even unreferenced ones.
bool Batch::SourceOf(const DrawCall& call, Source& source)
{
    if ((call.type != PrimitiveType::TriangleList && call.type != PrimitiveType::TriangleFan) ||
        call.vertexCount > kMaxDrawVertices)
        return false;
    if (!call.indexed)
    {
        source.first = call.vertices + size_t{call.startVertex} * call.stride;
        source.count = call.vertexCount;
        return true;
    }
    uint32_t low = 0xFFFFFFFFu;
    uint32_t high = 0;
    for (uint32_t i = 0; i < call.vertexCount; ++i)
    {
        const uint32_t index = VertexOf(call, i);
        low = std::min(low, index);
        high = std::max(high, index);
    }
    // The span, not the number of indices, must fit.
    if (high - low >= kMaxDrawVertices)
        return false;
    source.first = call.vertices + (size_t{call.baseVertexIndex} + low) * call.stride;
    source.count = high - low + 1;
    source.firstIndex = low;
    return true;
}

bool Batch::Add(const DrawCall& call, const DeviceState& state, uint64_t generation)
{
    Source source;
    if (!SourceOf(call, source))
        return false;
    // An empty batch takes this draw's state; a non-empty one needs a join and room for all of
    // this draw's span.
    if (Empty())
        Start(call, state);
    else if (!Joins(call, state, generation) || m_vertexCount + source.count > kMaxVertices)
        return false;
    // The next draw of the same generation then joins without comparing states.
    m_generation = generation;
    // Where this draw's vertices start in the batch, to rebase its indices.
    const uint32_t base = m_vertexCount;
    CopyVertices(source, state.Get(TransformType::World));
    AddTriangles(call, source, base);
    return true;
}

bool Batch::Joins(const DrawCall& call, const DeviceState& state, uint64_t generation) const
{
    if (call.stride != m_stride)
        return false;
    const Matrix& world = state.Get(TransformType::World);
    // A world-space batch takes any translation-scale world matrix, since the copy applies it;
    // otherwise the matrix must equal the batch's exactly.
    if (m_worldSpace ? !IsTranslationScale(world) : world != m_state.Get(TransformType::World))
        return false;
    // A state set to a new value and back again costs a comparison, not the batch.
    return generation == m_generation || SameDrawing(state, m_state);
}

// The world matrix becomes identity in a world-space batch so that drawing it does not apply the
// transform a second time.
void Batch::Start(const DrawCall& call, const DeviceState& state)
{
    m_state = state;
    m_stride = call.stride;
    m_worldSpace = IsTranslationScale(state.Get(TransformType::World));
    if (m_worldSpace)
        m_state.transforms[static_cast<size_t>(TransformType::World)] = Matrix::Identity();
}

// The state and stride stay; only the geometry goes, and quads-only is assumed again.
void Batch::Clear()
{
    m_vertices.clear();
    m_vertexCount = 0;
    m_indices.clear();
    m_triangleCount = 0;
    m_quadsOnly = true;
}

// An emptied batch still holds its old state, so emptiness is checked first.
bool Batch::Uses(const ITexture* texture) const
{
    return !Empty() && std::find(m_state.textures.begin(), m_state.textures.end(), texture) !=
                           m_state.textures.end();
}

// Equal shape plus byte-identical vertices.
bool Batch::SameAs(const Batch& other) const
{
    return SameShape(other) && m_vertices == other.m_vertices;
}

bool Batch::SameShape(const Batch& other) const
{
    // Equal triangle counts give equal index lists their length, so equal starts are equal lists.
    return m_vertexCount == other.m_vertexCount && m_triangleCount == other.m_triangleCount &&
           SameShapeButCount(other);
}

// Only the shared prefix of the index lists is compared, so two quads-only batches, both without
// indices, differ only in state, stride and world matrix.
bool Batch::SameShapeButCount(const Batch& other) const
{
    if (m_quadsOnly != other.m_quadsOnly || m_stride != other.m_stride ||
        !SameDrawing(m_state, other.m_state) ||
        m_state.Get(TransformType::World) != other.m_state.Get(TransformType::World))
        return false;
    const size_t shared = std::min(m_indices.size(), other.m_indices.size());
    return std::equal(m_indices.begin(), m_indices.begin() + static_cast<std::ptrdiff_t>(shared),
                      other.m_indices.begin());
}

void Batch::CopyVertices(const Source& source, const Matrix& world)
{
    // The position is taken as the first three floats of each vertex.
    const size_t at = m_vertices.size();
    const size_t bytes = size_t{source.count} * m_stride;
    m_vertices.resize(at + bytes);
    std::memcpy(m_vertices.data() + at, source.first, bytes);
    m_vertexCount += source.count;
    // Nothing to apply when the batch is not in world space or the matrix is identity.
    if (!m_worldSpace || world == Matrix::Identity())
        return;
    // As the vertex shader computes it, without fused multiply-adds: each product rounded, then
    // the translation added (the zero terms change nothing). So the positions are the same bits.
    const float sx = world.m[0][0], sy = world.m[1][1], sz = world.m[2][2];
    const float tx = world.m[3][0], ty = world.m[3][1], tz = world.m[3][2];
    for (uint8_t* vertex = m_vertices.data() + at; vertex < m_vertices.data() + at + bytes;
         vertex += m_stride)
    {
        float p[3];
        std::memcpy(p, vertex, sizeof p);
        p[0] = p[0] * sx + tx;
        p[1] = p[1] * sy + ty;
        p[2] = p[2] * sz + tz;
        std::memcpy(vertex, p, sizeof p);
    }
}

void Batch::AddTriangles(const DrawCall& call, const Source& source, uint32_t base)
{
    // A quad in a quads-only batch adds two triangles and no indices.
    if (m_quadsOnly && IsQuad(call))
    {
        m_triangleCount += 2;
        return;
    }
    // Every vertex so far belongs to a quad, four each, so their indices are written before this
    // draw's.
    if (m_quadsOnly)
        SpellOutQuads(base);
    // Example: base 8 and firstIndex 10 map source index 12 to batch vertex 10.
    auto vertex = [&](uint32_t i) { return base + VertexOf(call, i) - source.firstIndex; };
    // A fan's triangles as OpenGL makes them: (0, i, i + 1), winding and first vertex kept.
    if (call.type == PrimitiveType::TriangleFan)
        for (uint32_t i = 1; i + 1 < call.vertexCount; ++i)
            AddTriangle(vertex(0), vertex(i), vertex(i + 1));
    else
        for (uint32_t i = 0; i + 2 < call.vertexCount; i += 3)
            AddTriangle(vertex(i), vertex(i + 1), vertex(i + 2));
}

// Each full group of four gives (0, 1, 2) and (0, 2, 3), the same triangles the fan makes;
// vertexCount 8 yields 0,1,2,0,2,3,4,5,6,4,6,7, and a remainder under four adds nothing.
void Batch::AppendQuadIndices(std::vector<uint16_t>& indices, uint32_t vertexCount)
{
    for (uint32_t first = 0; first + 3 < vertexCount; first += 4)
    {
        const auto at = [first](uint32_t corner) { return static_cast<uint16_t>(first + corner); };
        indices.insert(indices.end(), {at(0), at(1), at(2), at(0), at(2), at(3)});
    }
}

void Batch::SpellOutQuads(uint32_t vertexCount)
{
    m_quadsOnly = false;
    AppendQuadIndices(m_indices, vertexCount);
}

void Batch::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    m_indices.insert(m_indices.end(), {static_cast<uint16_t>(a), static_cast<uint16_t>(b),
                                       static_cast<uint16_t>(c)});
    ++m_triangleCount;
}

} // namespace d3d8
