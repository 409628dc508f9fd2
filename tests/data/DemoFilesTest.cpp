#include "tests/data/DataTree.h"
#include "vesk/core/Convert.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"
#include "vodad/BoardState.h"

#include <gmock/gmock.h>

namespace test
{
namespace
{

using DemoFiles = DataTree;

std::vector<std::string> DemoNames()
{
    const core::ptr<io::IStream> list = io::Loader::Get().Open("data/demos/demo.list");
    std::vector<std::string> names;
    if (!list || !list->IsOpen())
        return names;
    for (const std::string& line : core::Split(io::ReadAll(*list), "\n"))
        if (const std::string name = core::RemoveAll(line, "\r"); !name.empty())
            names.push_back("data/demos/" + name);
    return names;
}

// A board as the demo window sets it up: every kind with its sprite, the demo loaded and flagged.
std::unique_ptr<vodad::BoardState> DemoBoard(const std::string& demo)
{
    auto board = std::make_unique<vodad::BoardState>(18, 12);
    board->SetCellSize(40.0f, 40.0f);
    const char* const sprites[] = {"ball0", "ball1",    "ball2", "ball3", "ball4",  "ball5",
                                   "ball6", "hameleon", "bomb",  "bad",   "freeze", "rc0",
                                   "rc1",   "rc2",      "rc3",   "rc4",   "rc5"};
    for (int32_t kind = 1; kind <= vodad::BallKind::LastKind; ++kind)
    {
        const std::string file = std::string("data/sprites/") + sprites[kind - 1] + ".xml";
        board->SetBallKind(kind, core::make_ptr<game::Sprite>(file), kind <= 7 ? 50u : 0u, 0u);
    }
    board->LoadGameLog(demo);
    board->SetDemo(true);
    board->SetInPlay(true);
    board->NewGame();
    return board;
}

// Every demo of the list replays to its end: no step is refused, and the game is over once the
// log is played. Moves end as soon as they start (the window would animate them).
TEST_F(DemoFiles, EveryDemoReplaysToItsEnd)
{
    const std::vector<std::string> demos = DemoNames();
    ASSERT_FALSE(demos.empty());
    for (const std::string& demo : demos)
    {
        SCOPED_TRACE(demo);
        const std::unique_ptr<vodad::BoardState> board = DemoBoard(demo);
        ASSERT_GT(board->GameLog().moves.size(), 2u);
        for (int step = 0; step < 10000 && !board->IsGameOver(); ++step)
        {
            const uint32_t before = board->GameLog().playback_index;
            board->DemoStep();
            ASSERT_GT(board->GameLog().playback_index, before) << "refused at record " << before;
            Advance(50);
            board->Update();
            if (board->GetPhase() == vodad::Phase::Moving)
                board->EndMove();
            while (board->GetPhase() == vodad::Phase::BombFired ||
                   board->GetPhase() == vodad::Phase::ColorRemoval)
            {
                Advance(100);
                board->Update();
            }
        }
        EXPECT_TRUE(board->IsGameOver());
        EXPECT_GT(board->Counters().level_score, 0);
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
