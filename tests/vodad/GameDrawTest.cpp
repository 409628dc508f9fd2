/*
 * Checks what the board window draws, using the calls recorded by the fixture's renderer. It
 * covers the matrix and colour calls that wrap the board, where a moving ball, the hover pointer
 * and a trace land in window units, and how sprite and effect animations move on only with game
 * frames. Draw records one Game::Draw without the query calls, and IndexOf finds the first tile
 * drawn over an exact rect. On the default 180 by 120 window, cell (x, y) is the rect from (10x,
 * 10y) to (10x + 10, 10y + 10).
 */
#include "tests/support/ImageOf.h"
#include "tests/vodad/GameFixture.h"
#include "vesk/render/TextureCache.h"
#include "vodad/BoardState.h"

#include <algorithm>

namespace
{

using test::RenderCall;
using vodad::BoardState;
using vodad::Game;

class BoardWindowDraw : public test::GameFixture
{
protected:
    // The record is cleared first so the result holds only this draw. Leaving out query calls
    // keeps the indices the tests use counting drawing calls only.
    std::vector<RenderCall> Draw(Game& game)
    {
        m_render.ClearCalls();
        game.Draw();
        std::vector<RenderCall> calls;
        for (const RenderCall& call : m_render.Calls())
            if (!call.query)
                calls.push_back(call);
        return calls;
    }
    // The index of the first drawing call of a tile on the rect, or -1.
    static int IndexOf(const std::vector<RenderCall>& calls, const math::Rect& rect)
    {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == "DrawTile" && calls[i].rect == rect)
                return static_cast<int>(i);
        return -1;
    }
    static render::ITexture* Texture(const char* name)
    {
        // The cache's texture for the file, which the tests compare by address with a recorded
        // call's texture.
        return render::TextureCache::Get().Get(name).Get();
    }
};

TEST_F(BoardWindowDraw, WindowDrawsInItsOwnCoordinates)
{
    // For a window at (20, 30), the drawing is wrapped in a matrix push, a translation by the
    // window's top-left and a pop. The colour override is reset just before the pop, and the grid
    // is drawn first inside.
    const core::ptr<Game> game = MakeGame("", {20.0f, 30.0f, 200.0f, 150.0f});
    const std::vector<RenderCall> calls = Draw(*game);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "PushWorldMatrix");
    EXPECT_EQ(calls[1].name, "MultiplyWorldMatrix");
    EXPECT_EQ(calls[1].matrix, math::Matrix4::Translation(20.0f, 30.0f, 0.0f));
    EXPECT_EQ(calls.back().name, "PopWorldMatrix");
    EXPECT_EQ(calls[calls.size() - 2].name, "ResetColorOverride");
    EXPECT_EQ(calls[2].name, "DrawVertexBuffer") << "the board's grid first";
}

// Rows of 20 units: the moving ball is still placed with the cell width on both axes.
TEST_F(BoardWindowDraw, MovingBallIsDrawnAtItsPathPointPlusOffsetAndNotOnItsCell)
{
    // A 180 by 240 window gives cells 10 wide and 20 tall. After 60 ms the ball has reached point
    // 2, (2, 4), and its tile is at x 20 and top 40 + 4, that is 4 rows of 10, not of 20, plus the
    // y offset.
    const core::ptr<Game> game = MakeGame("", {0.0f, 0.0f, 180.0f, 240.0f});
    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    Press(*game, 2, 9);
    Frame(*game, 60);
    ASSERT_EQ(game->GetPathIndex(), 2u);
    const std::vector<RenderCall> calls = Draw(*game);
    const math::Vec2 offset = game->GetMoveOffset();
    EXPECT_NEAR(offset.y, 4.0f, 1e-4f);
    EXPECT_EQ(offset.x, 0.0f);
    const float top = 40.0f + offset.y;
    EXPECT_GE(IndexOf(calls, {20.0f, top, 30.0f, top + 10.0f}), 0) << "point (2, 4) plus offset";
    EXPECT_EQ(IndexOf(calls, {20.0f, 40.0f, 30.0f, 50.0f}), -1) << "its own cell stays empty";
}

TEST_F(BoardWindowDraw, PointerSpriteShowsOnTheHoverCell)
{
    for (const char* kind : {"yes", "no"})
        m_dir.Write(std::string("data/sprites/pointer_") + kind + ".xml",
                    std::string("<sprite w=\"10\" h=\"10\"><animation name=\"def\" default=\"1\" "
                                "loop=\"1\"><frame texture=\"data/gfx/pointer_") +
                        kind + ".png\" length=\"100\"/></animation></sprite>");
    const core::ptr<Game> game = MakeGame();
    // The ball at (2, 2) is the one to select. The balls on all four sides of (12, 5) wall that
    // cell in.
    Put(game->GetBoard(), 1, 2, 2);
    Put(game->GetBoard(), 1, 13, 5);
    Put(game->GetBoard(), 2, 11, 5);
    Put(game->GetBoard(), 1, 12, 4);
    Put(game->GetBoard(), 2, 12, 6);
    // With nothing selected, no pointer is drawn over (6, 6).
    EXPECT_EQ(IndexOf(Draw(*game), {60.0f, 60.0f, 70.0f, 70.0f}), -1);
    Press(*game, 2, 2);
    // Once (2, 2) is selected, hovering the open cell (6, 6) draws pointer_yes over 60..70, and
    // hovering the walled cell (12, 5) draws pointer_no at (120, 50).
    MoveOver(*game, 6, 6);
    std::vector<RenderCall> calls = Draw(*game);
    int at = IndexOf(calls, {60.0f, 60.0f, 70.0f, 70.0f});
    ASSERT_GE(at, 0);
    EXPECT_EQ(calls[static_cast<size_t>(at)].texture, Texture("data/gfx/pointer_yes.png"));
    MoveOver(*game, 12, 5);
    calls = Draw(*game);
    at = IndexOf(calls, {120.0f, 50.0f, 130.0f, 60.0f});
    ASSERT_GE(at, 0);
    EXPECT_EQ(calls[static_cast<size_t>(at)].texture, Texture("data/gfx/pointer_no.png"));
}

// A pointer whose animation ends: the frame starts it again, a drawing between frames does not.
TEST_F(BoardWindowDraw, PointerAnimationMovesOnWithTheFramesNotWithTheDrawing)
{
    m_dir.Write("data/gfx/pointer_late.png", test::PngOf(4, 4));
    // This pointer doesn't loop: two 100 ms pictures, then the animation ends.
    m_dir.Write(
        "data/sprites/pointer_yes.xml",
        R"(<sprite w="10" h="10"><animation name="def" default="1">)"
        R"(<frame texture="data/gfx/pointer_yes.png" length="100"/>)"
        R"(<frame texture="data/gfx/pointer_late.png" length="100"/></animation></sprite>)");
    const core::ptr<Game> game = MakeGame();
    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    MoveOver(*game, 6, 6);
    const auto shown = [this, &game]
    {
        const std::vector<RenderCall> calls = Draw(*game);
        const int at = IndexOf(calls, {60.0f, 60.0f, 70.0f, 70.0f});
        return at < 0 ? nullptr : calls[static_cast<size_t>(at)].texture;
    };
    render::ITexture* const first = Texture("data/gfx/pointer_yes.png");
    render::ITexture* const late = Texture("data/gfx/pointer_late.png");
    // One 250 ms frame runs past the 200 ms length, and the frame starts the animation again on
    // its first picture.
    Frame(*game, 250);
    EXPECT_EQ(shown(), first) << "started again";
    // Advance moves the clock without a frame. At 150 ms the drawing shows the second picture, and
    // at 250 ms, past the end, two drawings still show it; only the Update below restarts it.
    Advance(150);
    EXPECT_EQ(shown(), late);
    Advance(100);
    EXPECT_EQ(shown(), late) << "ended between frames";
    EXPECT_EQ(shown(), late) << "drawn twice";
    game->Update();
    EXPECT_EQ(shown(), first) << "the frame starts it again";
}

TEST_F(BoardWindowDraw, TracesAreDrawnAfterTheColourOverrideIsReset)
{
    // The trace0 effect is a 4-unit square of marker.png.
    m_dir.Write("data/effects/trace0.xml",
                R"(<effect><image w="4" h="4" texture="data/gfx/marker.png"/></effect>)");
    const core::ptr<Game> game = MakeGame();
    Put(game->GetBoard(), 1, 2, 2);
    Press(*game, 2, 2);
    // Selecting (2, 2) and pressing (6, 2) starts a move. The trace comes right after
    // ResetColorOverride, centred on cell (6, 2) at (65, 25), so its rect runs 2 units each way:
    // 63..67 and 23..27.
    Press(*game, 6, 2);
    const std::vector<RenderCall> calls = Draw(*game);
    std::vector<std::string> names;
    for (const RenderCall& call : calls)
        names.push_back(call.name);
    const auto reset = std::find(names.begin(), names.end(), "ResetColorOverride");
    ASSERT_NE(reset, names.end());
    ASSERT_GE(reset - names.begin(), 1);
    const auto trace = static_cast<size_t>(reset - names.begin() + 1);
    ASSERT_LT(trace, calls.size());
    EXPECT_EQ(calls[trace].texture, Texture("data/gfx/marker.png"));
    EXPECT_EQ(calls[trace].rect, math::Rect(63.0f, 23.0f, 67.0f, 27.0f));
    // The trace is drawn after the reset, so it carries no colour override.
    EXPECT_FALSE(calls[trace].state.colorOverride);
}

// The winning move's line goes; the ring its end starts on the emptied target plays on under the
// dialog until it ends, instead of standing frozen over the empty cell.
TEST_F(BoardWindowDraw, AFinishedBoardPlaysTheRingOnTheEmptiedTargetToItsEnd)
{
    // move_end is a 500 ms effect of the ring picture, counted by rings below.
    m_dir.Write("data/gfx/ring.png", test::PngOf(4, 4));
    m_dir.Write("data/effects/move_end.xml",
                R"(<effect><affine><key tm="0"/><key tm="500"/>)"
                R"(<image w="4" h="4" texture="data/gfx/ring.png"/></affine></effect>)");
    AddPlayer("P");
    // A win_anim_len1 of 100 lets the window finish while the 500 ms ring still has time left to
    // play.
    const core::ptr<Game> game = MakeGame("win_anim_len1=\"100\"");
    BoardState& board = game->GetBoard();
    Shape(board, {"2"}); // the one cell to clear, which the line clears
    for (int32_t x = 0; x < 4; ++x)
        Put(board, 1, x, 0);
    Put(board, 1, 4, 1);
    Press(*game, 4, 1);
    Press(*game, 4, 0);
    // In 25 ms the move to (4, 0) ends and completes the line (0..4, 0), which clears the level's
    // one cell.
    Frame(*game, 25);
    ASSERT_FALSE(board.BallAt(4, 0)) << "the line is gone";
    const auto rings = [&]
    {
        // Counts the ring tiles in one draw; the bool adds 1 for each match.
        int count = 0;
        for (const RenderCall& call : Draw(*game))
            count += call.name == "DrawTile" && call.texture == Texture("data/gfx/ring.png");
        return count;
    };
    EXPECT_EQ(rings(), 1);
    // Frames of 1 and 101 ms finish the window, and the ring still shows under the dialog. 400 ms
    // more take it past 500 ms, and it is no longer drawn.
    Frame(*game, 1);
    Frame(*game, 101);
    ASSERT_TRUE(game->IsFinished());
    EXPECT_EQ(rings(), 1) << "still playing at 102 ms";
    Frame(*game, 400);
    EXPECT_EQ(rings(), 0) << "ended at 500 ms";
}

} // namespace
