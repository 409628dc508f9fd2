#include "vesk/core/Random.h"
#include "vodad/BoardState.h"
#include "vodad/SpawnRules.h"

#include <algorithm>

namespace vodad
{

void BoardState::SpawnBalls(uint32_t count)
{
    if (demo)
        return; // playback places its balls from the log
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::vector<CellPos> free = GetFreeCells();
        if (free.empty())
            return;
        const core::ptr<Ball> ball = factory.CreateRandom(); // the kind is drawn first
        if (!ball)
            return;
        ball->PlayNext();
        const CellPos cell = rules::PickCell(free, [] { return core::Random::Get().Rand(); });
        balls.At(cell.x, cell.y) = ball;
        ball->SetPosition(cell);
        pending.At(cell.x, cell.y) = true;
        moves.push_back({MoveRecord::NewBall, cell.x, cell.y, ball->kind});
    }
}

void BoardState::UpdateBallStates()
{
    for (int32_t x = 0; x < Width(); ++x)
        for (int32_t y = 0; y < Height(); ++y)
        {
            const core::ptr<Ball>& ball = balls.At(x, y);
            if (!pending.At(x, y) || !ball)
                continue;
            ball->PlayCreate();
            pending.At(x, y) = false;
            if (!demo)
                appeared_balls.push_back(ball->Clone());
        }
}

void BoardState::NewGame()
{
    factory.turn = 0;
    factory.cell_width = cell_width;
    factory.cell_height = cell_height;
    SpawnBalls(static_cast<uint32_t>(std::max(initial_balls, 0)));
    UpdateBallStates();
    SpawnBalls(static_cast<uint32_t>(std::max(balls_per_turn, 0)));
    RebuildCellSprites();
    level_score = 0;
    move_count = 0;
    cascade = 1;
    explosion_chain = 0;
    freeze_turns = 0;
    suggestion_shown = false;
}

core::ptr<Ball> BoardState::TakeNextBall()
{
    if (appeared_balls.empty())
        return {};
    core::ptr<Ball> ball = appeared_balls.front();
    appeared_balls.pop_front();
    return ball;
}

} // namespace vodad
