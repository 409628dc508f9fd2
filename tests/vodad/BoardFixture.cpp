/*
 * Builds the shared setup of the board tests. The constructor registers the effect types, empties
 * the shared effect table and writes every file a board loads into the temporary working
 * directory, so that boards created later find them; the destructor empties the table again.
 * MakeBoard creates an 18-by-12 board with 10-unit cells, one sprite per ball kind, and an
 * observer that journals each started effect in m_started, which TakeEffects hands out and clears.
 * The other helpers place balls, play moves, shape cells from text and drive the fake clock.
 */
#include "tests/vodad/BoardFixture.h"

#include "tests/support/ImageOf.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"

namespace test
{
namespace
{

// States the rules ask for; "fire" lasts 100 ms, the others loop so that they stay current.
const char* const kBallSprite = R"(<sprite w="10" h="10">
  <animation name="ambient" default="1" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="selected" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="create" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="next" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="fire"><frame texture="data/gfx/balls.png" length="100"/></animation>
</sprite>)";

// Used for the suggestion and highlight sprites, which start in the default state "def".
const char* const kPlainSprite = R"(<sprite w="10" h="10">
  <animation name="def" default="1" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
  <animation name="other" loop="1"><frame texture="data/gfx/balls.png" length="100"/></animation>
</sprite>)";

} // namespace

std::string BallSpriteName(int32_t kind)
{
    // Kind 3 gives "data/sprites/ball3.xml".
    return "data/sprites/ball" + std::to_string(kind) + ".xml";
}

BoardFixture::BoardFixture()
{
    effects::RegisterEffects();
    // Empties the effect table left by an earlier test, so the first board of this test loads the
    // effects from this test's directory.
    vodad::BoardState::ReleaseEffects();
    for (const char* texture :
         {"data/gfx/balls.png", "data/gfx/backgrounds/grid_blocks.png",
          "data/gfx/balls/ice_lock.png", "data/gfx/backgrounds/selected_marker.png",
          "data/gfx/mouse/cursor1.png"})
        m_dir.Write(texture, PngOf(4, 4));
    for (const std::string& name : vodad::BoardState::EffectNames())
        m_dir.Write("data/effects/" + name + ".xml", "<effect/>");
    // A two-key animation with no transform, replaced by tests that need real movement.
    m_dir.Write("data/effects/end/default.xml",
                R"(<animation><key tm="0"/><key tm="1000"/></animation>)");
    // Every kind up to LastKind gets the same sprite file, special kinds included.
    for (int32_t kind = 1; kind <= vodad::BallKind::LastKind; ++kind)
        m_dir.Write(BallSpriteName(kind), kBallSprite);
    for (const char* sprite : {"data/sprites/start_suggest.xml", "data/sprites/end_suggest.xml",
                               "data/sprites/highlight.xml"})
        m_dir.Write(sprite, kPlainSprite);
}

BoardFixture::~BoardFixture()
{
    vodad::BoardState::ReleaseEffects();
}

std::unique_ptr<vodad::BoardState> BoardFixture::MakeBoard(int colors)
{
    auto board = std::make_unique<vodad::BoardState>(18, 12);
    board->SetCellSize(10.0f, 10.0f);
    for (int32_t kind = 1; kind <= vodad::BallKind::LastKind; ++kind)
    {
        // Only colour kinds up to `colors` can be drawn at random; every other kind gets weight 0.
        const uint32_t weight = kind <= vodad::BallKind::LastColor && kind <= colors ? 50u : 0u;
        board->SetBallKind(kind, core::make_ptr<game::Sprite>(BallSpriteName(kind)), weight, 0);
    }
    // Ensures the board starts with no balls placed.
    board->ClearBalls();
    board->SetEffectObserver(
        [this](const std::string& name, const math::Vec2& at) {
            m_started.push_back({name, at});
        });
    return board;
}

void BoardFixture::PlayMove(vodad::BoardState& board, int32_t fx, int32_t fy, int32_t tx,
                            int32_t ty)
{
    // An ASSERT here returns only from this helper, so the calling test goes on after a failed
    // step.
    ASSERT_TRUE(board.SelectBall(fx, fy));
    ASSERT_TRUE(board.MoveSelected(tx, ty));
    board.EndMove();
}

std::unique_ptr<vodad::BoardState> BoardFixture::MakePlayingBoard()
{
    auto board = MakeBoard();
    board->SetInPlay(true);
    // With no balls spawned per turn, a board in play never adds balls unless a test puts them.
    test::SetRule(*board, &vodad::RuleSettings::balls_per_turn, 0);
    return board;
}

int32_t BoardFixture::CountBalls(const vodad::BoardState& board)
{
    int32_t count = 0;
    for (int32_t x = 0; x < board.Width(); ++x)
        for (int32_t y = 0; y < board.Height(); ++y)
            count += board.BallAt(x, y) ? 1 : 0;
    return count;
}

core::ptr<vodad::Ball> BoardFixture::Put(vodad::BoardState& board, int32_t kind, int32_t x,
                                         int32_t y, bool pending)
{
    core::ptr<vodad::Ball> ball = board.Factory().Create(static_cast<uint32_t>(kind));
    // Names the kind in the failure message; a returning function cannot use ASSERT.
    EXPECT_TRUE(ball) << "kind " << kind;
    // Gives the ball its own position before it is placed on the same cell.
    ball->MoveTo(x, y);
    board.PlaceBall(x, y, ball, pending);
    return ball;
}

void BoardFixture::Shape(vodad::BoardState& board, const std::vector<std::string>& rows)
{
    const auto width = static_cast<size_t>(board.Width());
    const auto height = static_cast<size_t>(board.Height());
    // Cells not covered by the rows default to '1', a cleared cell.
    std::string cells(width * height, '1');
    for (size_t y = 0; y < rows.size() && y < height; ++y)
        for (size_t x = 0; x < rows[y].size() && x < width; ++x)
        {
            const char key = rows[y][x];
            // Row "..2-" becomes "1120". Any other character, such as a counter digit, is copied
            // as it is.
            cells[y * width + x] = key == '-' ? '0' : key == '.' ? '1' : key;
        }
    const std::string none(width * height, '0');
    // The other two layers are all '0', as in the board texts of the tests.
    board.ParseBoardText("!" + std::to_string(width) + ";" + std::to_string(height) + ";" + cells +
                         ";" + none + ";" + none);
}

std::vector<BoardFixture::Started> BoardFixture::TakeEffects()
{
    std::vector<Started> taken;
    // Swapping hands the journal out and leaves m_started empty in one step.
    taken.swap(m_started);
    return taken;
}

std::vector<std::string> BoardFixture::TakeEffectNames()
{
    std::vector<std::string> names;
    for (const Started& started : TakeEffects())
        names.push_back(started.name);
    return names;
}

void BoardFixture::Advance(uint32_t milliseconds)
{
    m_clock.Advance(milliseconds);
    // The shared clock is updated after the fake one advances, so it reads the new time.
    core::Clock::Get().Update();
}

void BoardFixture::ScoreLines(vodad::BoardState& board, int32_t moves)
{
    for (int32_t i = 0; i < moves; ++i)
    {
        // Four kind-7 balls on (13,11) to (16,11) plus one on (17,10). Moving that one down to
        // (17,11) makes five in a row.
        for (int32_t x = 13; x <= 16; ++x)
            Put(board, 7, x, 11);
        Put(board, 7, 17, 10);
        PlayMove(board, 17, 10, 17, 11);
    }
}

} // namespace test
