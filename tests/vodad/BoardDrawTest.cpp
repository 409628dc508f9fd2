/*
 * Tests how a board in play draws itself on the recording renderer. Each test builds a board
 * through the fixture's helpers and calls Draw to capture the renderer calls of one drawing. It
 * then checks those calls by name and order, by the rectangle a tile covers, or by texture.
 * TilesOver turns a cell position into the 10-by-10 rectangle the fixture's cells occupy, grown or
 * shrunk on request, so overlays drawn larger or smaller than a cell can be told apart from the
 * ball itself. The last tests check that drawing leaves the board's state alone, that win and lose
 * sequences start their effect and music, and how cell maps are written and read back.
 */
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/ImageOf.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/game/Sprite.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/TextureCache.h"
#include "vodad/Bomb.h"

#include <algorithm>

namespace
{

using test::RenderCall;
using vodad::BoardState;
using vodad::Phase;

// Boards of the fixture (cells of 10 by 10) drawn on the recording renderer.
class BoardDraw : public test::BoardFixture
{
protected:
    // Every test starts from the drawn board. A test that writes a data file the board loads at
    // creation (such as the end animation) must call MakeDrawnBoard again afterwards to pick it
    // up.
    BoardDraw() { MakeDrawnBoard(); }

    // A board in play of cleared cells, without balls, that draws locked balls with the lock
    // picture.
    void MakeDrawnBoard()
    {
        m_board = MakePlayingBoard();
        // Three layers of 18 × 12 = 216 characters each: every cell '1' (a cleared cell, as Shape
        // writes it), and the other two layers all '0'.
        m_board->ParseBoardText("!18;12;" + std::string(216, '1') + ";" + std::string(216, '0') +
                                ";" + std::string(216, '0'));
        // Rebuilt after parsing so the cell mesh and highlights match the newly read cells.
        m_board->RebuildCellSprites();
        // Written before the texture cache is asked for it, so the cache finds a file to load.
        m_dir.Write("data/gfx/lock.png", test::PngOf(4, 4));
        // Handed over by the board window at the level start.
        m_board->Graphics().SetLockTile(
            core::make_ptr<render::Tile>(render::TextureCache::Get().Get("data/gfx/lock.png")));
    }

    // The calls of one drawing of the board.
    std::vector<RenderCall> Draw()
    {
        // Cleared first so the returned list holds only the calls of this one drawing.
        m_render.ClearCalls();
        m_board->Draw();
        return m_render.Calls();
    }
    // The tiles drawn over the cell's rectangle grown by the amount, by texture.
    static std::vector<render::ITexture*> TilesOver(const std::vector<RenderCall>& calls, int32_t x,
                                                    int32_t y, float grow = 0.0f)
    {
        // The cell's rectangle as left, top, right, bottom. For cell (5,5), grow 2 gives
        // (48,48,62,62). Grow -5 collapses it to the centre point (55,55,55,55).
        const math::Rect rect(
            static_cast<float>(x) * 10.0f - grow, static_cast<float>(y) * 10.0f - grow,
            static_cast<float>(x + 1) * 10.0f + grow, static_cast<float>(y + 1) * 10.0f + grow);
        std::vector<render::ITexture*> textures;
        for (const RenderCall& call : calls)
            if (call.name == "DrawTile" && call.rect == rect)
                textures.push_back(call.texture);
        return textures;
    }
    static render::ITexture* TextureOf(const core::ptr<render::Tile>& tile)
    {
        // A missing tile maps to nullptr so it can still be compared with drawn textures.
        return tile ? tile->GetTexture() : nullptr;
    }
    static std::vector<std::string> Names(const std::vector<RenderCall>& calls)
    {
        std::vector<std::string> names;
        for (const RenderCall& call : calls)
            if (!call.query)
                names.push_back(call.name);
        return names;
    }

    std::unique_ptr<BoardState> m_board;
};

// In play, the whole grid is a single vertex-buffer draw with the cell tile's texture and the cell
// mesh, and the world matrix is never touched.
TEST_F(BoardDraw, InPlayTheGridIsOneBufferWithoutAnyTransform)
{
    const std::vector<RenderCall> calls = Draw();
    const std::vector<std::string> names = Names(calls);
    EXPECT_EQ(std::count(names.begin(), names.end(), "DrawVertexBuffer"), 1);
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").texture,
              m_board->Graphics().Pictures().cell_tile.GetTexture());
    EXPECT_EQ(m_render.Last("DrawVertexBuffer").vertices,
              m_board->Graphics().Pictures().cell_mesh.Get());
    for (const char* matrixCall :
         {"PushWorldMatrix", "MultiplyWorldMatrix", "PopWorldMatrix", "SetWorldMatrix"})
        EXPECT_EQ(std::count(names.begin(), names.end(), matrixCall), 0) << matrixCall;
}

// The test end animation scales from 1 to 3 over 1000 ms, so at 500 ms the board is drawn halfway
// through that scale. The matrix is wrapped in translations to the board's centre and back, so the
// board turns about its centre while the cursor drawn afterwards keeps the identity world.
TEST_F(BoardDraw, AfterTheClearingTheBoardTurnsAboutItsCentreAndTheDemoCursorDoesNot)
{
    m_dir.Write("data/effects/end/default.xml",
                R"(<animation><key tm="0"><scale x="1" y="1"/></key>)"
                R"(<key tm="1000"><scale x="3" y="3"/></key></animation>)");
    MakeDrawnBoard(); // which loads the end animation
    m_board->SetDemo(true);
    m_board->Graphics().PointCursorAt({7.0f, 9.0f});
    Put(*m_board, 2, 4, 4);
    // With a ball on (4,4), clearing on a win starts the end animation.
    m_board->ClearOnWin();
    Advance(500);
    const std::vector<RenderCall> calls = Draw();
    std::vector<std::string> names = Names(calls);
    // After the clearing, the grid is no longer drawn as one buffer.
    EXPECT_EQ(std::count(names.begin(), names.end(), "DrawVertexBuffer"), 0);
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"PushWorldMatrix", "MultiplyWorldMatrix",
                                        "MultiplyWorldMatrix", "MultiplyWorldMatrix"}));
    EXPECT_EQ(std::vector<std::string>(names.end() - 2, names.end()),
              (std::vector<std::string>{"PopWorldMatrix", "DrawTile"}));
    const std::vector<RenderCall> multiplies = m_render.Calls("MultiplyWorldMatrix");
    ASSERT_EQ(multiplies.size(), 3u);
    // 90 and 60 are the board's centre: 18 cells × 10 / 2 and 12 cells × 10 / 2.
    EXPECT_EQ(multiplies[0].matrix, math::Matrix4::Translation(90.0f, 60.0f, 0.0f));
    EXPECT_EQ(multiplies[1].matrix,
              m_board->Graphics().Pictures().end_animation->EvaluateMatrix(500));
    EXPECT_EQ(multiplies[2].matrix, math::Matrix4::Translation(-90.0f, -60.0f, 0.0f));
    const RenderCall& cursor = calls.back();
    // The cursor tile starts at the pointed position (7,9).
    EXPECT_EQ(cursor.rect, math::Rect(7.0f, 9.0f, 40.0f, 47.0f));
    EXPECT_EQ(cursor.texture, m_board->Graphics().Pictures().cursor_tile.GetTexture());
    EXPECT_EQ(cursor.state.world, math::Matrix4::Identity);
}

// The marker must be drawn before the ball so the ball covers it, and it must go once the
// selection does.
TEST_F(BoardDraw, MarkerLiesUnderTheSelectedBallOnlyWhileSelected)
{
    Put(*m_board, 1, 3, 4);
    ASSERT_TRUE(m_board->SelectBall(3, 4));
    render::ITexture* marker = TextureOf(m_board->Graphics().Pictures().selection_tile);
    std::vector<render::ITexture*> tiles = TilesOver(Draw(), 3, 4);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0], marker);
    EXPECT_NE(tiles[1], marker) << "the ball over it";

    // Switching to Idle drops the selection, leaving only the ball's tile on (3,4).
    m_board->SetPhase(Phase::Idle);
    EXPECT_EQ(TilesOver(Draw(), 3, 4).size(), 1u) << "no marker without a selection";
}

// While the ball on (3,4) travels to (8,4), its starting cell draws no tile, while the other ball
// on (6,6) still draws one.
TEST_F(BoardDraw, TheMovingBallsOwnCellIsLeftEmpty)
{
    Put(*m_board, 1, 3, 4);
    Put(*m_board, 2, 6, 6);
    ASSERT_TRUE(m_board->SelectBall(3, 4));
    ASSERT_TRUE(m_board->MoveSelected(8, 4));
    const std::vector<RenderCall> calls = Draw();
    EXPECT_TRUE(TilesOver(calls, 3, 4).empty());
    EXPECT_EQ(TilesOver(calls, 6, 6).size(), 1u);
}

// Each case gives whether the ball is locked, whether it is pending and the freeze count, then
// whether a lock tile (grown by 2) and an ice tile (shrunk to the centre) are expected. The cases
// show ice appears only for a pending ball with a freeze count above 0, and the lock appears
// whenever the ball is locked.
TEST_F(BoardDraw, LockOverlayGrowsAndIceOverlayShrinksOnPendingBallsOfAFrozenBoard)
{
    const struct
    {
        bool locked;
        bool pending;
        int32_t freeze;
        bool lock;
        bool ice;
    } cases[] = {
        {true, false, 0, true, false},  {false, true, 2, false, true},
        {false, true, 0, false, false}, {false, false, 2, false, false},
        {true, true, 1, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.locked << c.pending << c.freeze);
        MakeDrawnBoard();
        // Put returns the new ball, so its locked flag is set before the drawing.
        Put(*m_board, 1, 5, 5, c.pending)->locked = c.locked;
        if (c.freeze > 0)
            m_board->Freeze(0, 0, c.freeze); // on an empty cell: nothing is removed
        const std::vector<RenderCall> calls = Draw();
        const std::vector<render::ITexture*> grown = TilesOver(calls, 5, 5, 2.0f);
        const std::vector<render::ITexture*> shrunk = TilesOver(calls, 5, 5, -5.0f);
        // The lock tile is the texture MakeDrawnBoard handed to the board from the texture cache.
        EXPECT_EQ(grown, c.lock ? std::vector<render::ITexture*>{render::TextureCache::Get()
                                                                     .Get("data/gfx/lock.png")
                                                                     .Get()}
                                : std::vector<render::ITexture*>{});
        EXPECT_EQ(shrunk, c.ice ? std::vector<render::ITexture*>{TextureOf(
                                      m_board->Graphics().Pictures().ice_tile)}
                                : std::vector<render::ITexture*>{});
    }
}

// Four kind-1 balls fill (1,6) to (4,6), so moving the ball on (1,2) to (5,6) completes the row.
TEST_F(BoardDraw, SuggestionSpritesStandAtTheCellsTopLeftCorners)
{
    for (int32_t x = 1; x < 5; ++x)
        Put(*m_board, 1, x, 6);
    Put(*m_board, 1, 1, 2); // its one scoring move: to (5, 6), after the row
    m_board->UpdateSuggestion();
    ASSERT_EQ(m_board->GetSuggestion(), (vodad::Suggestion{1, 2, 5, 6, 4}));
    const std::vector<RenderCall> shown = Draw();
    m_board->HideSuggestion();
    const std::vector<RenderCall> hidden = Draw();
    // The suggestion adds one tile over the starting ball and puts one tile on the empty target
    // cell.
    EXPECT_EQ(TilesOver(shown, 1, 2).size(), TilesOver(hidden, 1, 2).size() + 1) << "over the ball";
    EXPECT_EQ(TilesOver(shown, 5, 6).size(), 1u);

    // Placing an empty pointer on (4,6) breaks the row, so the next suggestion has a score of 0.
    // It is still reported as shown, but it must draw nothing.
    m_board->PlaceBall(4, 6, {});
    m_board->UpdateSuggestion();
    ASSERT_EQ(m_board->GetSuggestion().score, 0);
    ASSERT_TRUE(m_board->IsSuggestionShown());
    const size_t drawn = Draw().size();
    m_board->HideSuggestion();
    EXPECT_EQ(drawn, Draw().size()) << "no suggestion without a score";
}

// The first cell gets counter 2 and all the others 1, so only (0,0) may carry a highlight, and
// only after HighlightCells.
TEST_F(BoardDraw, HighlightsAreDrawnOnlyOnceTheFlagIsSet)
{
    m_board->ParseBoardText("!18;12;2" + std::string(215, '1') + ";" + std::string(216, '0') + ";" +
                            std::string(216, '0'));
    m_board->RebuildCellSprites();
    EXPECT_TRUE(TilesOver(Draw(), 0, 0).empty());
    m_board->Graphics().HighlightCells();
    EXPECT_EQ(TilesOver(Draw(), 0, 0).size(), 1u);
    EXPECT_TRUE(TilesOver(Draw(), 1, 0).empty()) << "a cleared cell has none";
}

// The fuse runs out before the drawing, but the drawing must still show the bomb. Only Update sets
// it off, which also removes the neighbour on (5,4).
TEST_F(BoardDraw, ABombGoesOffInTheBoardsUpdateNotWhileDrawn)
{
    const core::ptr<vodad::Ball> bomb = Put(*m_board, vodad::BallKind::Bomb, 4, 4);
    Put(*m_board, 1, 5, 4);
    bomb->OnArrive(*m_board); // burns for 100 ms
    Advance(200);
    EXPECT_EQ(TilesOver(Draw(), 4, 4).size(), 1u) << "drawn as it stands";
    EXPECT_TRUE(m_board->BallAt(4, 4));
    m_board->Update();
    EXPECT_FALSE(m_board->BallAt(4, 4));
    EXPECT_FALSE(m_board->BallAt(5, 4)) << "the blast took its neighbour";
    EXPECT_TRUE(TilesOver(Draw(), 4, 4).empty());
}

// What a drawing could change: every cell's ball, its look and flag, the play, the counters and
// the effects started and running.
std::string StateOf(const BoardState& board, size_t effectsStarted)
{
    // Balls are listed row by row with position, kind, a pending mark and the sprite's state name.
    // Any change a drawing makes to a ball's animation state therefore shows up in the string.
    std::string state;
    for (int32_t y = 0; y < board.Height(); ++y)
        for (int32_t x = 0; x < board.Width(); ++x)
            if (const core::ptr<vodad::Ball>& ball = board.BallAt(x, y))
                state += std::to_string(x) + "," + std::to_string(y) + ":" +
                         std::to_string(ball->kind) + (board.IsPending(x, y) ? "p " : " ") +
                         (ball->sprite ? ball->sprite->GetStateName() : "") + ";";
    // The phase, score, explosion chain, count of running effects and count of journalled effect
    // starts follow the balls.
    return state + " phase " + std::to_string(static_cast<int>(board.GetPhase())) + " score " +
           std::to_string(board.Counters().level_score) + " chain " +
           std::to_string(board.CurrentMove().explosion_chain) + " running " +
           std::to_string(board.Effects().GetEffects().size()) + " started " +
           std::to_string(effectsStarted);
}

// For each pattern of draws, the board's state must be identical before and after each frame's
// drawings. The frame in which the bomb goes off must also be the same for every pattern.
TEST_F(BoardDraw, DrawingChangesNothingAndTheFuseBurnsTheSameWhateverIsDrawn)
{
    // Draws per frame, frame by frame; updates come at 10, 40, 70 ... ms and the drawings 20 ms
    // later, so that the fuse (100 ms) runs out between an update and a drawing.
    const struct
    {
        const char* name;
        std::vector<int> draws;
    } cases[] = {
        {"none", std::vector<int>(8, 0)},          {"once a frame", std::vector<int>(8, 1)},
        {"twice a frame", std::vector<int>(8, 2)}, {"every other frame", {0, 1, 0, 1, 0, 1, 0, 1}},
        {"only some", {0, 0, 0, 2, 0, 0, 1, 0}},
    };
    // The first case's explosion frame becomes the reference for the others.
    int expected = -1;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_board = MakePlayingBoard();
        m_board->ParseBoardText("!18;12;" + std::string(216, '1') + ";" + std::string(216, '0') +
                                ";" + std::string(216, '0'));
        m_board->RebuildCellSprites();
        m_board->Graphics().HighlightCells();
        Put(*m_board, 2, 0, 0);
        Put(*m_board, 3, 1, 0, true);
        const core::ptr<vodad::Ball> bomb = Put(*m_board, vodad::BallKind::Bomb, 4, 4);
        Put(*m_board, 1, 5, 4);
        bomb->OnArrive(*m_board); // burns for 100 ms
        // Empties the journal so m_started counts only the effects started during the frames.
        TakeEffects();
        int explodedAt = -1;
        for (int frame = 0; frame < static_cast<int>(c.draws.size()); ++frame)
        {
            Advance(10);
            m_board->Update();
            // Records the first frame whose update found the bomb's cell empty.
            if (explodedAt < 0 && !m_board->BallAt(4, 4))
                explodedAt = frame;
            Advance(20);
            // Taken after the update and the clock advance, so only the drawings can change it.
            const std::string before = StateOf(*m_board, m_started.size());
            for (int i = 0; i < c.draws[frame]; ++i)
                Draw();
            EXPECT_EQ(StateOf(*m_board, m_started.size()), before) << "frame " << frame;
        }
        EXPECT_GE(explodedAt, 0) << "the fuse burnt out";
        if (expected < 0)
            expected = explodedAt;
        EXPECT_EQ(explodedAt, expected);
    }
}

// The sequences start their effect at (195,115): the origin (100,50), plus the board's centre
// (90,60), plus half a cell (5,5). Each piece of music is played once.
TEST_F(BoardDraw, WinAndLoseSequencesStartTheirEffectAndMusicOnce)
{
    test::ScopedFakeAudioDevice audio;
    m_dir.Write("data/music/win.ogg", "w");
    m_dir.Write("data/music/lose.ogg", "l");
    m_board->SetOrigin({100.0f, 50.0f});
    TakeEffects();
    m_board->PlayWinSequence();
    EXPECT_EQ(TakeEffects(), (std::vector<Started>{{"on_win", {195.0f, 115.0f}}}))
        << "half a cell right of and below the centre";
    m_board->PlayLoseSequence();
    EXPECT_EQ(TakeEffects(), (std::vector<Started>{{"on_lose", {195.0f, 115.0f}}}));
    std::vector<std::string> plays;
    for (const std::string& call : audio->m_calls)
        if (call.rfind("PlayMusic", 0) == 0)
            plays.push_back(call);
    EXPECT_EQ(plays, (std::vector<std::string>{"PlayMusic data/music/win.ogg once",
                                               "PlayMusic data/music/lose.ogg once"}));
}

TEST_F(BoardDraw, CellMapIsWrittenAsTextAndReadBackAsEmptiedSlots)
{
    auto small = std::make_unique<BoardState>(3, 2);
    Shape(*small, {".-.", "..-"});
    // The map writes '1' for an existing cell and '-' for a hole, one row per line, and ends with
    // a "." line.
    small->WriteCellMap("map.txt");
    EXPECT_EQ(m_dir.Read("map.txt"), "1-1\n11-\n.\n");

    // Fills the top-left 4 × 3 cells with balls of kinds 1 to 3.
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 3; ++y)
            Put(*m_board, 1 + (x + y) % 3, x, y);
    // The expected emptied cells show that '1' and '0' empty their cell, while '-' and 'x' leave
    // it. Nothing after the "." line is read.
    m_dir.Write("read.txt", "1-0\nx1\n.\n111");
    m_board->ReadCellMap("read.txt");
    const std::vector<vodad::CellPos> emptied = {{0, 0}, {2, 0}, {1, 1}};
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 3; ++y)
        {
            const bool gone =
                std::find(emptied.begin(), emptied.end(), vodad::CellPos{x, y}) != emptied.end();
            EXPECT_EQ(!m_board->BallAt(x, y), gone) << x << "," << y;
        }
}

TEST_F(BoardDraw, CellMapWithoutAnEndOrPastTheBoardStopsSafely)
{
    Put(*m_board, 1, 0, 0);
    // A 40-character first row runs past the 18-column board, and 20 blank lines run past the 12
    // rows. The read must still empty (0,0) from the first row and then stop without harm, and a
    // missing file must also be tolerated.
    m_dir.Write("long.txt", std::string(40, '1') + "\n" + std::string(20, '\n') + "1");
    m_board->ReadCellMap("long.txt");
    EXPECT_FALSE(m_board->BallAt(0, 0));
    m_board->ReadCellMap("missing.txt");
}

} // namespace
