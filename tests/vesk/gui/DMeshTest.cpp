/*
 * Tests DMesh, a window that deforms a textured grid each Update by a wave function of the time
 * since it was made. Vertex positions are read back from the fake vertex buffer the grid holds, in
 * window space. Most tests set a clock with Advance, call Update and compare positions with closed
 * forms. Others cover parsing of function, filtering, params and mesh size. They also check that
 * Draw sets and restores the world matrix and texture filter, and that degenerate setups neither
 * crash nor draw.
 */
#include "vesk/gui/DMesh.h"

#include "tests/support/FakeVertexBuffer.h"
#include "tests/support/ImageOf.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/math/Vec3.h"
#include "vesk/render/GridMesh.h"
#include "vesk/render/Render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class DMeshTest : public test::XmlFixture
{
protected:
    // Every mesh names this file unless a test says otherwise.
    DMeshTest() { m_dir.Write("wave.png", test::PngOf(16, 16)); }

    // The cast gives null if the factory made some other window, which the first test asserts
    // against.
    core::ptr<gui::DMesh> Make(const std::string& attributes)
    {
        const auto window = gui::WindowFactory::Get().Create(
            Element(R"(<dmesh x="30" y="40" w="200" h="100" )" + attributes + "/>"));
        return window.DynamicCast<gui::DMesh>();
    }

    // Where the last update put vertex (i, j), relative to the window.
    static math::Vec3 At(const gui::DMesh& mesh, uint32_t i, uint32_t j)
    {
        // Vertices are stored row by row with cellsAcross + 1 per row: with 10 cells across,
        // vertex (4, 2) sits at 2 * 11 + 4 = 26.
        const auto& grid = *mesh.GetMesh();
        const auto& vertices =
            dynamic_cast<const test::FakeVertexBuffer&>(*grid.GetVertexBuffer()).Vertices();
        return vertices.at(j * (grid.GetCellsAcross() + 1) + i).position;
    }
};

TEST_F(DMeshTest, Waves1TurnsEveryVertexAroundItsPlaceWithADiagonalPhase)
{
    const auto mesh = Make(R"(texture="wave.png")");
    ASSERT_TRUE(mesh);
    // With no mesh_w or mesh_h the grid has 10 by 10 cells, so 11 * 11 = 121 vertices.
    EXPECT_EQ(mesh->GetMesh()->GetCellsAcross(), 10u);
    EXPECT_EQ(mesh->GetMesh()->GetVertexBuffer()->GetCount(), 121);
    mesh->Update();
    // At time 0 vertex (0, 0) is moved by (cos 0, sin 0) = (1, 0) from its place.
    EXPECT_EQ(At(*mesh, 0, 0), math::Vec3(1, 0, 0));
    for (uint32_t i = 0; i <= 10; ++i)
        for (uint32_t j = 0; j <= 10; ++j)
        {
            const auto phase = static_cast<float>(i + j);
            const math::Vec3 at = At(*mesh, i, j);
            // The window is 200 by 100, so cells are 20 wide and 10 high; the phase at vertex (i,
            // j) is i + j, so each vertex goes around its place on a circle of radius 1.
            EXPECT_FLOAT_EQ(at.x, 20.0f * static_cast<float>(i) + std::cos(phase));
            EXPECT_FLOAT_EQ(at.y, 10.0f * static_cast<float>(j) + std::sin(phase));
        }
    // Later the offset is no longer checked against a formula, only that it depends on i + j
    // alone.
    Advance(700);
    mesh->Update();
    // The same offset up to the rounding of adding it to a different base.
    const auto offset = [&](uint32_t i, uint32_t j)
    {
        return At(*mesh, i, j) -
               math::Vec3(20.0f * static_cast<float>(i), 10.0f * static_cast<float>(j), 0);
    };
    for (uint32_t i = 0; i < 10; ++i)
        for (uint32_t j = 1; j <= 10; ++j)
        {
            // (i, j) and (i + 1, j - 1) share i + j, so their offsets must match.
            EXPECT_NEAR(offset(i, j).x, offset(i + 1, j - 1).x, 1e-5f) << i << ", " << j;
            EXPECT_NEAR(offset(i, j).y, offset(i + 1, j - 1).y, 1e-5f) << i << ", " << j;
        }
}

TEST_F(DMeshTest, ThePhaseRunsWithTheTimeSinceTheWindowWasMade)
{
    const auto mesh = Make(R"(texture="wave.png" param0="2")");
    Advance(1500);
    mesh->Update();
    // param0 scales time: 2 * 1.5 s gives phase 3 at vertex (0, 0).
    EXPECT_FLOAT_EQ(At(*mesh, 0, 0).x, std::cos(3.0f));
    EXPECT_FLOAT_EQ(At(*mesh, 0, 0).y, std::sin(3.0f));
}

TEST_F(DMeshTest, VWavesGrowFromTheTopRowToTheBottomRowWithXFixed)
{
    const auto mesh = Make(R"(texture="wave.png" function="vwaves" param0="0.7" param1="3")");
    Advance(1234);
    mesh->Update();
    // Advance(1234) is 1.234 seconds.
    const float t = 1.234f;
    for (uint32_t j = 0; j <= 10; ++j)
    {
        // Phase per row: time times param0 plus (10 - j) / param1, so with param1 = 3 the top row
        // leads the bottom by 10 / 3.
        const float phase = t * 0.7f + static_cast<float>(10 - j) / 3.0f;
        for (uint32_t i = 0; i <= 10; ++i)
            EXPECT_EQ(At(*mesh, i, j).x, 20.0f * static_cast<float>(i));
        // Dividing the y offset by sin(phase) recovers the row's amplitude; this is checked only
        // at the top and bottom rows.
        const float offset = At(*mesh, 4, j).y - 10.0f * static_cast<float>(j);
        const float amplitude = offset / std::sin(phase);
        if (j == 0)
        {
            EXPECT_NEAR(amplitude, 0.1f, 1e-4f);
        }
        if (j == 10)
        {
            EXPECT_NEAR(amplitude, 1.1f, 1e-4f);
        }
    }
}

TEST_F(DMeshTest, FunctionAndFilteringAreMatchedExactly)
{
    // Names are case sensitive: "VWaves" and unknown names fall back to Waves1.
    EXPECT_EQ(Make(R"(texture="wave.png" function="vwaves")")->GetFunction(), gui::DMesh::VWaves);
    EXPECT_EQ(Make(R"(texture="wave.png" function="VWaves")")->GetFunction(), gui::DMesh::Waves1);
    EXPECT_EQ(Make(R"(texture="wave.png" function="sine")")->GetFunction(), gui::DMesh::Waves1);
    EXPECT_EQ(Make(R"(texture="wave.png" filtering="linear")")->GetFiltering(),
              render::TextureFilter::Linear);
    // "Linear" with a capital matches nothing and leaves filtering at None.
    EXPECT_EQ(Make(R"(texture="wave.png" filtering="Linear")")->GetFiltering(),
              render::TextureFilter::None);
    // No texture here: params 0 to 4 and the mesh size are still read.
    const auto all = Make(R"(param0="2" param1="3" param2="4" param3="5" param4="6" mesh_w="3" )"
                          R"(mesh_h="4")");
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(all->GetParam(i), static_cast<float>(i + 2));
    EXPECT_EQ(all->GetMesh()->GetCellsAcross(), 3u);
    EXPECT_EQ(all->GetMesh()->GetCellsDown(), 4u);
}

struct FilterCase
{
    const char* attribute;
    render::TextureFilter drawn;
    render::TextureFilter after;
};

class DMeshFilter : public DMeshTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(DMeshFilter, LeavesLinearWithoutFilteringAndPointWithIt)
{
    const auto mesh = Make(std::string(R"(texture="wave.png" )") + GetParam().attribute);
    mesh->Update();
    // Starts from None, so the filter seen during the draw is the one the mesh set.
    m_render.SetTextureFilter(render::TextureFilter::None);
    m_render.ClearCalls();
    mesh->Draw();
    const auto& draw = m_render.Last("DrawIndexed");
    EXPECT_EQ(draw.state.textureFilter, GetParam().drawn);
    // During the draw the world matrix places the mesh at the window's x, y (30, 40); afterwards
    // it is identity again.
    EXPECT_EQ(draw.state.world, math::Matrix4::Translation(30, 40, 0));
    // Per the table: with filtering absent or "bilinear" the renderer stays Linear after the draw;
    // with "point", "linear" or "anisotropic" it is left at Point.
    EXPECT_EQ(m_render.State().textureFilter, GetParam().after);
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    EXPECT_EQ(draw.vertexData.size(), 121u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DMeshFilter,
    ::testing::Values(FilterCase{"", render::TextureFilter::Linear, render::TextureFilter::Linear},
                      FilterCase{R"(filtering="bilinear")", render::TextureFilter::Linear,
                                 render::TextureFilter::Linear},
                      FilterCase{R"(filtering="point")", render::TextureFilter::Point,
                                 render::TextureFilter::Point},
                      FilterCase{R"(filtering="linear")", render::TextureFilter::Linear,
                                 render::TextureFilter::Point},
                      FilterCase{R"(filtering="anisotropic")", render::TextureFilter::Anisotropic,
                                 render::TextureFilter::Point}));

TEST_F(DMeshTest, OpenCasesGiveNoNaNAndNoCrash)
{
    // param1 at 0 or unreadable, in both functions, must not produce infinite or NaN positions.
    for (const char* attributes :
         {R"(texture="wave.png" param1="0")", R"(texture="wave.png" param1="x" function="vwaves")",
          R"(texture="wave.png" param1="0" function="vwaves")"})
    {
        const auto mesh = Make(attributes);
        Advance(250);
        mesh->Update();
        for (const auto& vertex :
             dynamic_cast<const test::FakeVertexBuffer&>(*mesh->GetMesh()->GetVertexBuffer())
                 .Vertices())
        {
            EXPECT_TRUE(std::isfinite(vertex.position.x)) << attributes;
            EXPECT_TRUE(std::isfinite(vertex.position.y)) << attributes;
        }
    }
    // A zero mesh dimension, no texture attribute or a missing file: Draw issues no DrawIndexed
    // and leaves the world matrix untouched.
    for (const char* attributes : {R"(texture="wave.png" mesh_h="0" function="vwaves")",
                                   R"(texture="wave.png" mesh_w="0")", "", R"(texture="no.png")"})
    {
        const auto mesh = Make(attributes);
        mesh->Update();
        m_render.ClearCalls();
        mesh->Draw();
        EXPECT_EQ(m_render.Count("DrawIndexed"), 0) << attributes;
        EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    }
}

TEST_F(DMeshTest, OutsideItsLevelOfDetailItChangesNothingAndItRunsNoHandlers)
{
    // Render level 2 against the window's lod="4": neither update nor draw does anything.
    render::Render::Get().m_lod = 2;
    const auto window = gui::WindowFactory::Get().Create(
        Element(R"(<dmesh w="20" h="20" lod="4" texture="wave.png" filtering="point">
            <handlers><handler name="on_update" code="tick"/></handlers></dmesh>)"));
    window->Update();
    m_render.ClearCalls();
    window->Draw();
    EXPECT_TRUE(m_render.Calls().empty());
    // The on_update handler "tick" must not run either.
    EXPECT_THAT(m_script.Runs(), Not(Contains("Eval tick")));
}

} // namespace
