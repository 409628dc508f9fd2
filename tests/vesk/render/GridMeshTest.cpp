/*
 * Tests of the grid mesh, which splits a rectangle of the given size into w by h cells. It has
 * (w+1)(h+1) vertices in row-major order and six indices per cell. Its buffers come from
 * RecordingRender as fakes, which the helpers read back. Vertices can be written only between Lock
 * and Unlock, as offsets from each vertex's base position. Draw issues one indexed draw with
 * linear filtering when a texture is set. Grids with no cells, or too large for 16-bit vertex
 * numbers, build nothing.
 */
#include "vesk/render/GridMesh.h"

#include "tests/support/FakeIndexBuffer.h"
#include "tests/support/FakeTexture.h"
#include "tests/support/FakeVertexBuffer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "vesk/math/Color.h"
#include "vesk/math/Vec3.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const math::Color kWhite{1, 1, 1, 1};
const math::Color kRed{1, 0, 0, 1};

class GridMeshTest : public ::testing::Test
{
protected:
    // The size defaults to 200 by 100, so on a 10 by 10 grid each cell is 20 wide and 10 high.
    core::ptr<render::GridMesh> Make(uint32_t w, uint32_t h,
                                     const math::Vec2& size = math::Vec2(200, 100))
    {
        return core::make_ptr<render::GridMesh>(w, h, m_texture, size);
    }

    static const test::FakeVertexBuffer& Vertices(const render::GridMesh& mesh)
    {
        return dynamic_cast<const test::FakeVertexBuffer&>(*mesh.GetVertexBuffer());
    }

    static const test::FakeVertexBuffer::Vertex& VertexAt(const render::GridMesh& mesh, uint32_t i,
                                                          uint32_t j)
    {
        // Vertices are stored by rows of cells across plus one, so (10, 4) on a 10-cell grid is
        // vertex 4 * 11 + 10 = 54.
        return Vertices(mesh).Vertices().at(j * (mesh.GetCellsAcross() + 1) + i);
    }

    static std::vector<uint32_t> Indices(const render::GridMesh& mesh)
    {
        return dynamic_cast<const test::FakeIndexBuffer&>(*mesh.GetIndexBuffer()).InUse();
    }

    test::LogCapture m_log;
    test::RecordingRender m_render;
    // The fake is the same object as m_texture, so a test can change its scale before calling
    // Make.
    core::ptr<test::FakeTexture> m_fake = core::make_ptr<test::FakeTexture>(8, 8);
    core::ptr<render::ITexture> m_texture = m_fake;
};

TEST_F(GridMeshTest, IndexListsRunClockwiseCellByCell)
{
    const auto one = Make(1, 1);
    EXPECT_EQ(one->GetVertexBuffer()->GetCount(), 4);
    // One cell has vertices 0 1 above 2 3, giving triangles 0-1-3 and 3-2-0.
    EXPECT_THAT(Indices(*one), ElementsAre(0, 1, 3, 3, 2, 0));
    const auto two = Make(2, 1);
    EXPECT_EQ(two->GetVertexBuffer()->GetCount(), 6);
    // With two cells the rows hold 0 1 2 and 3 4 5. The second cell repeats the first cell's
    // pattern, shifted by one.
    EXPECT_THAT(Indices(*two), ElementsAre(0, 1, 4, 4, 3, 0, 1, 2, 5, 5, 4, 1));
    EXPECT_FALSE(two->IsLocked());
    EXPECT_FALSE(Vertices(*two).IsLocked());
}

TEST_F(GridMeshTest, BasePositionsAndTextureCoordinatesCoverTheGridOnce)
{
    m_fake->m_scaleU = 0.5f;
    const auto mesh = Make(10, 10);
    // 11 * 11 = 121 vertices, and 100 cells * 6 = 600 indices.
    EXPECT_EQ(m_render.Last("CreateVertexBuffer").value, 121);
    EXPECT_EQ(m_render.Last("CreateIndexBuffer").value, 600);
    EXPECT_EQ(mesh->GetIndexBuffer()->GetCount(), 600);
    for (uint32_t j = 0; j <= 10; ++j)
        for (uint32_t i = 0; i <= 10; ++i)
        {
            const auto& vertex = VertexAt(*mesh, i, j);
            EXPECT_EQ(vertex.position,
                      math::Vec3(20.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0))
                << i << ", " << j;
            EXPECT_EQ(vertex.color, kWhite);
        }
    EXPECT_EQ(VertexAt(*mesh, 0, 0).uv, math::Vec2(0, 0));
    // u is i / 10 scaled by scaleU 0.5, so column 10 gives 0.5 and column 5 gives 0.25. v is j /
    // 10 and reaches 1 on the last row.
    EXPECT_FLOAT_EQ(VertexAt(*mesh, 10, 3).uv.x, 0.5f);
    EXPECT_FLOAT_EQ(VertexAt(*mesh, 5, 10).uv.y, 1.0f);
    EXPECT_FLOAT_EQ(VertexAt(*mesh, 5, 10).uv.x, 0.25f);
}

TEST_F(GridMeshTest, SetVertexWritesOneVertexOnlyWhileLockedAndInside)
{
    const auto mesh = Make(10, 10);
    const math::Vec3 offset(1, 2, 3);
    // Unlocked: ignored.
    mesh->SetVertex(3, 3, offset, kRed);
    EXPECT_EQ(VertexAt(*mesh, 3, 3).position, math::Vec3(60, 30, 0));

    mesh->Lock();
    mesh->SetVertex(10, 4, offset, kRed);
    mesh->SetVertex(0, 5, math::Vec3(-1, -1, 0), kWhite);
    // Column 11 and row 11 lie past the 11 vertices on each side and are dropped.
    mesh->SetVertex(11, 0, offset, kRed);
    mesh->SetVertex(0, 11, offset, kRed);
    mesh->Unlock();
    // The base (200, 40, 0) plus the offset (1, 2, 3) gives (201, 42, 3). The uv stays at its base
    // value of (10/10, 4/10).
    EXPECT_EQ(VertexAt(*mesh, 10, 4).position, math::Vec3(201, 42, 3));
    EXPECT_EQ(VertexAt(*mesh, 10, 4).uv, math::Vec2(1, 0.4f));
    EXPECT_EQ(VertexAt(*mesh, 10, 4).color, kRed);
    EXPECT_EQ(VertexAt(*mesh, 0, 5).position, math::Vec3(-1, 49, 0));
    // A lock discards the buffer: only what was written since holds a value.
    int written = 0;
    for (const auto& vertex : Vertices(*mesh).Vertices())
        written += vertex.color.a != 0.0f ? 1 : 0;
    EXPECT_EQ(written, 2);

    mesh->Lock();
    mesh->SetVertex(10, 4, math::Vec3(), kWhite);
    mesh->Unlock();
    // A zero offset puts the vertex back on its base, so an offset is not added to what the vertex
    // held before.
    EXPECT_EQ(VertexAt(*mesh, 10, 4).position, math::Vec3(200, 40, 0));
}

TEST_F(GridMeshTest, LocksAreIdempotent)
{
    const auto mesh = Make(2, 2);
    // Unlock without a Lock changes nothing.
    mesh->Unlock();
    EXPECT_FALSE(mesh->IsLocked());
    mesh->Lock();
    mesh->SetVertex(1, 1, math::Vec3(5, 5, 0), kRed);
    // A second lock does not reach the buffer, so what was written stays.
    mesh->Lock();
    EXPECT_TRUE(mesh->IsLocked());
    mesh->Unlock();
    EXPECT_FALSE(mesh->IsLocked());
    EXPECT_FALSE(Vertices(*mesh).IsLocked());
    // The base (100, 50) plus (5, 5): the write survived the second Lock.
    EXPECT_EQ(VertexAt(*mesh, 1, 1).position, math::Vec3(105, 55, 0));
}

TEST_F(GridMeshTest, DrawsIndexedWithLinearFilteringOnlyWithATexture)
{
    const auto mesh = Make(2, 1);
    m_render.ClearCalls();
    mesh->Draw();
    // Draw sets the filter before the draw, and the filter stays Linear afterwards.
    EXPECT_THAT(m_render.Names(), ElementsAre("SetTextureFilter", "DrawIndexed"));
    const auto& draw = m_render.Last("DrawIndexed");
    EXPECT_EQ(draw.texture, m_texture.Get());
    EXPECT_EQ(draw.state.textureFilter, render::TextureFilter::Linear);
    EXPECT_THAT(draw.indexData, ElementsAreArray(Indices(*mesh)));
    EXPECT_EQ(draw.vertexData.size(), 6u);
    EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Linear);

    // A mesh with no texture makes no render call and leaves the filter as it was set.
    render::GridMesh untextured(2, 1, {}, math::Vec2(10, 10));
    m_render.SetTextureFilter(render::TextureFilter::Point);
    m_render.ClearCalls();
    untextured.Draw();
    EXPECT_THAT(m_render.Names(), IsEmpty());
    EXPECT_EQ(m_render.State().textureFilter, render::TextureFilter::Point);
}

struct SizeCase
{
    uint32_t w;
    uint32_t h;
    bool built;
    bool warned;
};

class GridMeshSize : public GridMeshTest, public ::testing::WithParamInterface<SizeCase>
{
};

// Sizes come from screen files: no count may wrap, and every vertex number must fit 16 bits.
TEST_P(GridMeshSize, GridsBeyondSixteenBitIndicesOrWithoutCellsBuildNothing)
{
    const SizeCase& size = GetParam();
    const auto mesh = Make(size.w, size.h);
    EXPECT_EQ(mesh->GetVertexBuffer() != nullptr, size.built);
    EXPECT_EQ(mesh->GetIndexBuffer() != nullptr, size.built);
    EXPECT_EQ(m_render.Count("CreateVertexBuffer"), size.built ? 1 : 0);
    // A warned case logs exactly one line, which starts "Warning: ". Sizes with zero cells are
    // refused without any log line.
    if (size.warned)
        EXPECT_THAT(m_log.Lines(), ElementsAre(::testing::StartsWith("Warning: ")));
    else
        EXPECT_THAT(m_log.Lines(), IsEmpty());
    // These calls on a mesh with no buffers must not reach a buffer, and Draw then records no
    // DrawIndexed.
    mesh->Lock();
    mesh->SetVertex(0, 0, math::Vec3(1, 1, 1), kRed);
    mesh->Unlock();
    m_render.ClearCalls();
    mesh->Draw();
    EXPECT_EQ(m_render.Count("DrawIndexed"), size.built ? 1 : 0);
}

// 255 by 255 has 256 * 256 = 65536 vertices, numbered up to 65535. 256 by 255 needs 257 * 256 =
// 65792. At 4294967295 cells, w + 1 would wrap to 0 in 32 bits.
INSTANTIATE_TEST_SUITE_P(Sizes, GridMeshSize,
                         ::testing::Values(SizeCase{255, 255, true, false},
                                           SizeCase{65535, 0, false, false},
                                           SizeCase{0, 7, false, false},
                                           SizeCase{256, 255, false, true},
                                           SizeCase{65536, 65536, false, true},
                                           SizeCase{4294967295u, 4294967295u, false, true},
                                           SizeCase{4294967295u, 1, false, true}));

} // namespace
