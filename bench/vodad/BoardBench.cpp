#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

// An 18 by 12 board in play, every colour entered on a sprite without states.
std::unique_ptr<vodad::BoardState> MakeBoard()
{
    auto board = std::make_unique<vodad::BoardState>(18, 12);
    board->SetCellSize(40.0f, 40.0f);
    for (int32_t kind = 1; kind <= 7; ++kind)
        board->SetBallKind(kind, core::make_ptr<game::Sprite>(), 50, 0);
    board->ClearBalls();
    return board;
}

void Put(vodad::BoardState& board, int32_t kind, int32_t x, int32_t y)
{
    core::ptr<vodad::Ball> ball = board.Factory().Create(static_cast<uint32_t>(kind));
    ball->MoveTo(x, y);
    board.PlaceBall(x, y, ball);
}

// Walls down columns 2, 5, 8, 11 and 14, open alternately at the bottom and the top: the ball
// winds across the whole board.
std::unique_ptr<vodad::BoardState> Serpentine()
{
    auto board = MakeBoard();
    bool openAtBottom = true;
    for (int32_t x = 2; x < 18; x += 3, openAtBottom = !openAtBottom)
        for (int32_t y = 0; y < 12; ++y)
            if (openAtBottom ? y != 11 : y != 0)
                Put(*board, 1 + x % 7, x, y);
    return board;
}

void FindPathLongDetour(benchmark::State& state)
{
    const auto board = Serpentine();
    for (auto _ : state)
        benchmark::DoNotOptimize(board->FindPath(0, 0, 17, 0));
    state.counters["cells"] = static_cast<double>(board->FindPath(0, 0, 17, 0).size());
}
BENCHMARK(FindPathLongDetour);

void FindPathUnreachable(benchmark::State& state)
{
    const auto board = Serpentine();
    for (const vodad::CellPos cell : {vodad::CellPos{16, 5}, {17, 4}, {17, 6}})
        Put(*board, 3, cell.x, cell.y);
    for (auto _ : state)
        benchmark::DoNotOptimize(board->FindPath(0, 0, 17, 5));
}
BENCHMARK(FindPathUnreachable);

// Balls on every cell whose x + y is even: no empty cell can complete a line of five, so the
// whole board is scanned without a single path search.
void FindSuggestionCrowdedNoMove(benchmark::State& state)
{
    const auto board = MakeBoard();
    for (int32_t x = 0; x < 18; ++x)
        for (int32_t y = 0; y < 12; ++y)
            if ((x + y) % 2 == 0)
                Put(*board, 1 + (x + 2 * y) % 7, x, y);
    for (auto _ : state)
        benchmark::DoNotOptimize(board->FindSuggestion());
}
BENCHMARK(FindSuggestionCrowdedNoMove);

} // namespace
