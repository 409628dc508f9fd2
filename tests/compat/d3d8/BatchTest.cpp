/*
 * Checks d3d8::Batch, which joins consecutive draw calls into one vertex and index list when their
 * device state and vertex layout agree. FromMemory builds the DrawCall handed to Batch::Add,
 * Corners gives a four-vertex fan, and VertexAt reads a batched vertex back out of the raw bytes.
 * The tests cover world matrices of translation and scale baked into the positions, and fans,
 * lists and indexed draws written out as triangle indices. They also cover the cases where Add
 * refuses a draw and the caller must start a new batch.
 */
#include "compat/d3d8/Batch.h"

#include "compat/d3d8/BufferBase.h"
#include "compat/d3d8/DeviceBase.h"
#include "tests/compat/d3d8/Vertices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

using namespace d3d8;

using test::MoveAndScale;
using test::Vertex;

// Draws from memory as DeviceBase hands them over after its checks.
DrawCall FromMemory(PrimitiveType type, const std::vector<Vertex>& vertices)
{
    DrawCall call;
    call.type = type;
    call.userMemory = true;
    call.vertexCount = static_cast<uint32_t>(vertices.size());
    call.stride = sizeof(Vertex);
    call.format = test::kVertexFormat;
    // Points into the caller's vector, so the vector must still exist when Add reads the call.
    call.vertices = reinterpret_cast<const uint8_t*>(vertices.data());
    call.verticesSize = static_cast<uint32_t>(vertices.size() * sizeof(Vertex));
    return call;
}

std::vector<Vertex> Corners(float l, float t, float r, float b)
{
    // The corners in fan order (left-top, right-top, right-bottom, left-bottom), all one colour,
    // with texture coordinates at 0 and 1.
    return {{l, t, 0, 0xFF102030u, 0, 0},
            {r, t, 0, 0xFF102030u, 1, 0},
            {r, b, 0, 0xFF102030u, 1, 1},
            {l, b, 0, 0xFF102030u, 0, 1}};
}

Vertex VertexAt(const Batch& batch, size_t i)
{
    Vertex vertex;
    // Copies the bytes of vertex i out of the byte array, so no Vertex pointer into that array is
    // needed.
    std::memcpy(&vertex, batch.Vertices().data() + i * sizeof(Vertex), sizeof vertex);
    return vertex;
}

TEST(Batch, TranslationsAndScalesMoveThePositionsIntoWorldSpace)
{
    Batch batch;
    DeviceState state;
    const std::vector<Vertex> quad = Corners(0.5f, 1.5f, 10.25f, 20.75f);
    const DrawCall call = FromMemory(PrimitiveType::TriangleFan, quad);
    ASSERT_TRUE(batch.Add(call, state, 1));
    state.transforms[0] = MoveAndScale(100.1f, -7.3f, 1.37f, 0.61f);
    // The second draw carries a world matrix of translation and scale. It still joins because that
    // matrix is applied to its vertices, while the batch keeps the identity as its world.
    ASSERT_TRUE(batch.Add(call, state, 1));

    EXPECT_EQ(batch.VertexCount(), 8u);
    // Two fans of four corners make 8 vertices, with two triangles each.
    EXPECT_EQ(batch.TriangleCount(), 4u);
    EXPECT_TRUE(batch.QuadsOnly());
    EXPECT_EQ(batch.State().Get(TransformType::World), Matrix::Identity());
    for (size_t i = 0; i < 4; ++i)
    {
        const Vertex first = VertexAt(batch, i), moved = VertexAt(batch, i + 4);
        EXPECT_EQ(first.x, quad[i].x);
        // Each product rounded to float before the sum, as the vertex shader computes it.
        const float px = quad[i].x * 1.37f, py = quad[i].y * 0.61f;
        EXPECT_EQ(moved.x, px + 100.1f);
        EXPECT_EQ(moved.y, py + -7.3f);
        EXPECT_EQ(moved.diffuse, quad[i].diffuse);
        EXPECT_EQ(moved.u, quad[i].u);
    }
}

TEST(Batch, MixedDrawsSpellOutTheirTrianglesInDrawingOrder)
{
    Batch batch;
    const DeviceState state;
    ASSERT_TRUE(batch.Add(FromMemory(PrimitiveType::TriangleFan, Corners(0, 0, 1, 1)), state, 1));
    std::vector<Vertex> five = Corners(0, 0, 1, 1);
    five.push_back(five[0]);
    ASSERT_TRUE(batch.Add(FromMemory(PrimitiveType::TriangleFan, five), state, 1));
    const std::vector<Vertex> list(6, five[0]);
    ASSERT_TRUE(batch.Add(FromMemory(PrimitiveType::TriangleList, list), state, 1));

    // An indexed list reading vertices 2 to 4 of its stream, from base vertex 1.
    auto link = std::make_shared<ResourceLink>();
    IndexBufferBase indices(link, 12, Usage::None, Format::Index16, Pool::Managed);
    uint8_t* bytes = nullptr;
    ASSERT_EQ(indices.Lock(0, 0, &bytes, Lock::None), Result::Ok);
    // Six 16-bit indices fill the 12-byte buffer. The first three lie before startIndex and are
    // never read.
    const uint16_t values[6] = {0, 9, 4, 3, 2, 4};
    std::memcpy(bytes, values, sizeof values);
    indices.Unlock();
    const std::vector<Vertex> stream(6, five[0]);
    DrawCall indexed = FromMemory(PrimitiveType::TriangleList, stream);
    indexed.userMemory = false;
    indexed.indexed = true;
    indexed.indexBuffer = &indices;
    indexed.startIndex = 3;
    indexed.vertexCount = 3;
    indexed.baseVertexIndex = 1;
    ASSERT_TRUE(batch.Add(indexed, state, 1));

    // The fan of 4 gives 2 triangles, and the fan of 5 at vertices 4 to 8 gives 3, all sharing
    // vertex 4. The list at 9 to 14 is kept as it is. The indexed draw reads indices 3, 2 and 4;
    // the lowest, 2, lands at batch vertex 15, so they become 16, 15 and 17. That makes 2 + 3 + 2
    // + 1 = 8 triangles.
    const std::vector<uint16_t> expected = {0,  1,  2,  0,  2,  3,           // the quad
                                            4,  5,  6,  4,  6,  7,  4, 7, 8, // the fan
                                            9,  10, 11, 12, 13, 14,          // the list
                                            16, 15, 17};                     // indices 3, 2, 4
    EXPECT_FALSE(batch.QuadsOnly());
    EXPECT_EQ(batch.Indices(), expected);
    EXPECT_EQ(batch.TriangleCount(), 8u);
    EXPECT_EQ(batch.VertexCount(), 4u + 5u + 6u + 3u);
}

TEST(Batch, AnyOtherWorldMatrixHoldsForTheWholeBatch)
{
    Batch batch;
    DeviceState state;
    Matrix turn = Matrix::Identity();
    // This matrix swaps x and y with a sign, which is neither a translation nor a scale, so it
    // cannot be folded into the positions.
    turn.m[0][0] = turn.m[1][1] = 0.0f;
    turn.m[0][1] = 1.0f;
    turn.m[1][0] = -1.0f;
    state.transforms[0] = turn;
    const std::vector<Vertex> quad = Corners(1, 2, 3, 4);
    const DrawCall call = FromMemory(PrimitiveType::TriangleFan, quad);
    ASSERT_TRUE(batch.Add(call, state, 1));
    EXPECT_EQ(batch.State().Get(TransformType::World), turn);
    // Vertex 2 keeps its untransformed x of 3, because the matrix stays as the batch's world.
    EXPECT_EQ(VertexAt(batch, 2).x, 3.0f);
    EXPECT_TRUE(batch.Add(call, state, 1));

    DeviceState moved = state;
    moved.transforms[0] = MoveAndScale(1, 0, 1, 1);
    // A different world matrix would need its own batch, so Add refuses and the batch keeps its 8
    // vertices.
    EXPECT_FALSE(batch.Add(call, moved, 1));
    EXPECT_EQ(batch.VertexCount(), 8u);
}

TEST(Batch, OnlySmallTriangleDrawsOfTheSameStatesJoin)
{
    const DeviceState state;
    const std::vector<Vertex> quad = Corners(0, 0, 1, 1);
    const DrawCall call = FromMemory(PrimitiveType::TriangleFan, quad);
    Batch batch;
    ASSERT_TRUE(batch.Add(call, state, 1));

    DeviceState blended = state;
    blended.renderStates[static_cast<size_t>(RenderState::AlphaBlendEnable)] = 1;
    // A draw with any differing render state is refused.
    EXPECT_FALSE(batch.Add(call, blended, 2)) << "another state";
    EXPECT_TRUE(batch.Add(call, state, 3)) << "a new count, the same states";
    DrawCall wider = call;
    wider.stride = 28;
    EXPECT_FALSE(batch.Add(wider, state, 3)) << "another stride";

    // Two more than kMaxDrawVertices, so this one draw alone is too large to join.
    const std::vector<Vertex> many(Batch::kMaxDrawVertices + 2, quad[0]);
    for (PrimitiveType type :
         {PrimitiveType::TriangleStrip, PrimitiveType::LineList, PrimitiveType::PointList})
        EXPECT_FALSE(batch.Add(FromMemory(type, quad), state, 3)) << static_cast<int>(type);
    EXPECT_FALSE(batch.Add(FromMemory(PrimitiveType::TriangleFan, many), state, 3)) << "too big";
    EXPECT_EQ(batch.VertexCount(), 8u);

    // Clear empties the batch, after which its earlier state no longer blocks a different one.
    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.Add(call, blended, 4)) << "an empty batch takes any state";
}

} // namespace
