/*
 * Tests what a board loads when it is created and what it builds from its cell layer. Loads
 * filters the log captured by the fixture down to its LOAD lines under a path prefix, so tests can
 * compare which files were read and in what order. The tests cover the shared effect table, the
 * board's pictures and sprites, a board created with no files at all, where start_bomb plays, the
 * vertex layout of the cell mesh, and the per-cell highlights.
 */
#include "tests/support/FakeTexture.h"
#include "tests/support/FakeVertexBuffer.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using BoardResources = test::BoardFixture;

std::vector<std::string> Loads(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> loads;
    for (const std::string& line : lines)
        if (line.rfind("LOAD: " + prefix, 0) == 0)
            loads.push_back(line.substr(6));
    return loads;
}

TEST_F(BoardResources, EffectTableLoadsItsFortyTwoFilesOnceInOrder)
{
    const std::vector<std::string> names = vodad::BoardState::EffectNames();
    ASSERT_EQ(names.size(), 42u);
    EXPECT_EQ(names.front(), "10");
    EXPECT_EQ(names[12], "remove_ball0");
    EXPECT_EQ(names[28], "remove_rc5");
    EXPECT_EQ(names.back(), "cell_swap2");
    vodad::BoardState::LoadEffects();
    // Loading twice and then creating a board must still read each file only once, in table order,
    // with the end animation last.
    vodad::BoardState::LoadEffects();
    vodad::BoardState board(18, 12);
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back("data/effects/" + name + ".xml");
    expected.push_back("data/effects/end/default.xml");
    EXPECT_EQ(Loads(m_log.Lines(), "data/effects/"), expected);
}

TEST_F(BoardResources, LoadGraphicsLoadsTheBoardsPicturesAndSetsItsCounters)
{
    vodad::BoardState board(18, 12);
    std::vector<std::string> textures = Loads(m_log.Lines(), "data/gfx/");
    // balls.png is loaded by the ball sprites, not by the board's own pictures, so it is left out
    // of the comparison.
    textures.erase(std::remove(textures.begin(), textures.end(), "data/gfx/balls.png"),
                   textures.end()); // the sprites' own picture
    EXPECT_EQ(textures, (std::vector<std::string>{"data/gfx/backgrounds/grid_blocks.png",
                                                  "data/gfx/balls/ice_lock.png",
                                                  "data/gfx/backgrounds/selected_marker.png",
                                                  "data/gfx/mouse/cursor1.png"}));
    EXPECT_EQ(
        Loads(m_log.Lines(), "data/sprites/"),
        (std::vector<std::string>{"data/sprites/start_suggest.xml", "data/sprites/end_suggest.xml",
                                  "data/sprites/highlight.xml"}));
    ASSERT_NE(board.Graphics().Pictures().cell_tile.GetTexture(), nullptr);
    // The cell tile covers the top-left quarter of its texture.
    EXPECT_EQ(board.Graphics().Pictures().cell_tile.m_uv, math::Rect(0, 0, 0.5f, 0.5f));
    ASSERT_TRUE(board.Graphics().Pictures().ice_tile);
    EXPECT_NE(board.Graphics().Pictures().ice_tile->GetTexture(), nullptr);
    ASSERT_TRUE(board.Graphics().Pictures().selection_tile);
    EXPECT_NE(board.Graphics().Pictures().selection_tile->GetTexture(), nullptr);
    EXPECT_NE(board.Graphics().Pictures().cursor_tile.GetTexture(), nullptr);
    ASSERT_TRUE(board.Graphics().Pictures().end_animation);
    EXPECT_EQ(board.Graphics().Pictures().end_animation->GetKeys().size(), 2u);
    ASSERT_TRUE(board.Graphics().Pictures().suggest_start);
    EXPECT_EQ(board.Graphics().Pictures().suggest_start->GetStateName(), "def");
    ASSERT_TRUE(board.Graphics().Pictures().highlight);
    EXPECT_TRUE(board.Graphics().Pictures().suggest_end);
    EXPECT_EQ(board.Counters().cascade, 1);
    EXPECT_TRUE(board.GameLog().demo_first_select);

    // A second board reuses the cached textures.
    m_log.Clear();
    vodad::BoardState second(18, 12);
    EXPECT_TRUE(Loads(m_log.Lines(), "data/gfx/").empty());
    // Each board gets its own highlight sprite even when the textures come from the cache.
    EXPECT_NE(second.Graphics().Pictures().highlight, board.Graphics().Pictures().highlight);
}

TEST_F(BoardResources, MissingFilesLeaveAUsableBoard)
{
    test::TempDir empty(test::TempDir::Enter::AsWorkingDirectory);
    // Emptied so the table reloads from the empty directory.
    vodad::BoardState::ReleaseEffects();
    vodad::BoardState board(18, 12);
    EXPECT_EQ(board.Graphics().Pictures().cell_tile.GetTexture(), nullptr);
    board.SetCellSize(10.0f, 10.0f);
    board.SetEffectObserver(
        [this](const std::string& name, const math::Vec2& at) {
            m_started.push_back({name, at});
        });
    // With no files, the effect is still started and journalled.
    board.PlayEffectAt(1, 1);
    EXPECT_EQ(TakeEffectNames(), std::vector<std::string>{"start_bomb"});
    board.RebuildCellSprites();
    EXPECT_TRUE(board.Graphics().Pictures().cell_mesh);
}

TEST_F(BoardResources, StartBombPlaysAtTheCellsTopLeftCorner)
{
    auto board = MakeBoard();
    board->SetOrigin({3.0f, 4.0f});
    // With origin (3,4), cell (2,5) gives (3 + 2 × 10, 4 + 5 × 10) = (23,54), the cell's top-left
    // corner rather than its centre.
    board->PlayEffectAt(2, 5);
    EXPECT_EQ(TakeEffects(), (std::vector<Started>{{"start_bomb", {23.0f, 54.0f}}}));
    ASSERT_EQ(board->Effects().GetEffects().size(), 1u);
    EXPECT_EQ(board->Effects().GetEffects()[0]->GetPosition(), (math::Vec2{23.0f, 54.0f}));
}

TEST_F(BoardResources, CellMeshHasSixVerticesPerExistingCellShowingItsCounter)
{
    auto board = MakeBoard();
    // Cell 3 becomes a hole, so 214 existing cells come from the text plus the last one, which
    // gives 215. The expected table numbers existing cells, so cell 3 of the table lies at x = 4
    // (left 40).
    std::string cells(215, '1'); // the last cell, past the layer's end, keeps its counter of 0
    cells[0] = '2';
    cells[1] = '3';
    cells[2] = '5';
    cells[3] = '0';
    board->ParseBoardText("!18;12;" + cells + ";;");
    ASSERT_TRUE(board->CellAt(17, 11).exists);
    ASSERT_EQ(board->CellAt(17, 11).counter, 0);
    auto* texture =
        dynamic_cast<test::FakeTexture*>(board->Graphics().Pictures().cell_tile.GetTexture());
    ASSERT_NE(texture, nullptr);
    // The mesh multiplies each tile coordinate by these texture scales, so the expected uv values
    // below are scaled by 0.5 and 0.25.
    texture->m_scaleU = 0.5f;
    texture->m_scaleV = 0.25f;
    board->RebuildCellSprites();
    ASSERT_TRUE(board->Graphics().Pictures().cell_mesh);
    auto* mesh =
        dynamic_cast<test::FakeVertexBuffer*>(board->Graphics().Pictures().cell_mesh.Get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetCount(), 6 * 215);
    // Exactly one vertex buffer has been created so far.
    EXPECT_EQ(m_render.Count("CreateVertexBuffer"), 1);

    struct Expected
    {
        int cell;        // index among existing cells
        float left, top; // cell's top-left corner
        // Per the table, counter 2 picks the quarter at u 0.5, counters 3 and 5 the one at v 0.5,
        // and counters 1 and 0 the top-left one.
        float u0, v0;
    } expected[] = {{0, 0.0f, 0.0f, 0.5f, 0.0f},
                    {1, 10.0f, 0.0f, 0.0f, 0.5f},
                    {2, 20.0f, 0.0f, 0.0f, 0.5f},
                    {3, 40.0f, 0.0f, 0.0f, 0.0f},
                    {4, 50.0f, 0.0f, 0.0f, 0.0f},
                    {214, 170.0f, 110.0f, 0.0f, 0.0f}}; // an existing cell at 0 looks cleared
    for (const Expected& e : expected)
    {
        const auto vertex = [&](int corner)
        { return mesh->Vertices()[static_cast<size_t>(6 * e.cell + corner)]; };
        EXPECT_EQ(vertex(0).position, (math::Vec3{e.left, e.top, 0.0f})) << e.cell;
        EXPECT_EQ(vertex(2).position, (math::Vec3{e.left + 10.0f, e.top + 10.0f, 0.0f})) << e.cell;
        EXPECT_EQ(vertex(4).position, (math::Vec3{e.left, e.top + 10.0f, 0.0f})) << e.cell;
        EXPECT_EQ(vertex(0).uv, (math::Vec2{e.u0 * 0.5f, e.v0 * 0.25f})) << e.cell;
        EXPECT_EQ(vertex(2).uv, (math::Vec2{(e.u0 + 0.5f) * 0.5f, (e.v0 + 0.5f) * 0.25f}));
        // Each cell is two triangles: corners 0, 1, 2 and 3, 4, 5. Corner 3 repeats corner 2 and
        // corner 5 repeats corner 0.
        EXPECT_EQ(vertex(5).uv, vertex(0).uv);
        EXPECT_EQ(vertex(3).position, vertex(2).position);
        EXPECT_EQ(vertex(1).color, (math::Color{1, 1, 1, 1}));
    }
    // Row 1 starts after the 17 existing cells of row 0.
    EXPECT_EQ(mesh->Vertices()[6 * 17].position, (math::Vec3{0.0f, 10.0f, 0.0f}));

    // Four balls on (0,0) to (0,3), and the move from (1,4) to (0,4) completes five. That lowers
    // the counter of (0,0) from 2 to 1.
    for (int32_t y = 0; y < 4; ++y) // a line down the first column clears (0, 0) by one
        Put(*board, 1, 0, y);
    Put(*board, 1, 1, 4);
    PlayMove(*board, 1, 4, 0, 4);
    ASSERT_EQ(board->CellAt(0, 0).counter, 1);
    board->RebuildCellSprites();
    // Rebuilding refills the same buffer instead of creating another.
    EXPECT_EQ(m_render.Count("CreateVertexBuffer"), 1);
    EXPECT_EQ(mesh->Vertices()[0].uv, (math::Vec2{0.0f, 0.0f}));
}

TEST_F(BoardResources, HighlightsFollowTheCountersAndSurviveRebuilds)
{
    auto board = MakeBoard();
    // Gives (2,3) and (4,5) counter 2 and (8,5) counter 9, with a hole on (6,7). Highlights must
    // appear only on the cells with counters above 1.
    Shape(*board, {"", "", "", "..2", "", "....2...9", "", "......-"});
    board->RebuildCellSprites();
    const auto highlight = board->Graphics().CellHighlight(2, 3);
    ASSERT_TRUE(highlight);
    // Each cell gets its own highlight, placed at the cell's top-left corner, not the shared
    // sprite.
    EXPECT_NE(highlight, board->Graphics().Pictures().highlight);
    EXPECT_EQ(highlight->left, 20.0f);
    EXPECT_EQ(highlight->top, 30.0f);
    EXPECT_TRUE(board->Graphics().CellHighlight(4, 5));
    EXPECT_TRUE(board->Graphics().CellHighlight(8, 5));
    EXPECT_FALSE(board->Graphics().CellHighlight(6, 7));
    EXPECT_FALSE(board->Graphics().CellHighlight(0, 0));

    // A line of five down column 4 ends on (4,5) and lowers its counter from 2 to 1. Its highlight
    // goes, while the one on (2,3) is kept as the same object.
    for (int32_t y = 1; y < 5; ++y) // a line down the column clears (4, 5)
        Put(*board, 1, 4, y);
    Put(*board, 1, 5, 5);
    PlayMove(*board, 5, 5, 4, 5);
    ASSERT_EQ(board->CellAt(4, 5).counter, 1);
    board->RebuildCellSprites();
    EXPECT_EQ(board->Graphics().CellHighlight(2, 3), highlight);
    EXPECT_FALSE(board->Graphics().CellHighlight(4, 5));
    EXPECT_TRUE(board->Graphics().CellHighlight(8, 5));
}

} // namespace
