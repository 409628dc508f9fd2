#include "vesk/core/Clock.h"
#include "vesk/game/PathSearch.h"
#include "vesk/game/Sprite.h"
#include "vodad/BoardState.h"
#include "vodad/PathCell.h"

namespace vodad
{
namespace
{
// Nodes of one search: every cell of the 18 by 12 board at most once, with room to spare.
constexpr size_t kSearchPool = 1000;
// The suggestion stops with what it has once this much system time has passed (ms).
constexpr uint32_t kSuggestionBudget = 20;

using Search = game::PathSearch<PathCell>;

std::vector<CellPos> FindPathWith(Search& search, const BoardState* board, int32_t from_x,
                                  int32_t from_y, int32_t to_x, int32_t to_y)
{
    search.Reset();
    search.SetStartAndGoalStates({from_x, from_y, board}, {to_x, to_y, board});
    while (search.Step() == Search::SEARCH_STATE_SEARCHING)
    {
    }
    std::vector<CellPos> cellsOnPath;
    for (const PathCell& cell : search.GetSolution())
        cellsOnPath.push_back({cell.x, cell.y});
    return cellsOnPath;
}

} // namespace

std::vector<CellPos> BoardState::FindPath(int32_t from_x, int32_t from_y, int32_t to_x,
                                          int32_t to_y) const
{
    Search search(kSearchPool);
    return FindPathWith(search, this, from_x, from_y, to_x, to_y);
}

bool BoardState::HasPath(int32_t x, int32_t y) const
{
    return phase == kPhaseSelected && !FindPath(selected_x, selected_y, x, y).empty();
}

bool BoardState::MoveSelected(int32_t x, int32_t y)
{
    if (phase != kPhaseSelected)
        return false;
    std::vector<CellPos> found = FindPath(selected_x, selected_y, x, y);
    if (found.empty())
    {
        PlayEffectOnCell("move_wrong", x, y);
        return false;
    }
    target_x = x;
    target_y = y;
    path = std::move(found);
    ++move_count;
    phase = kPhaseMoving;
    PlayEffectOnCell("move_setdest", x, y);
    return true;
}

// The last scoring, reachable move in row order, or the last found when the budget runs out; the
// budget is checked after every path search, found or not.
Suggestion BoardState::FindSuggestion() const
{
    Suggestion result = Suggestion::None();
    Search search(kSearchPool);
    const uint32_t start = core::Clock::SystemTime();
    for (int32_t sy = 0; sy < Height(); ++sy)
        for (int32_t sx = 0; sx < Width(); ++sx)
        {
            const core::ptr<Ball>& ball = balls.At(sx, sy);
            if (!ball || ball->kind < kFirstColor || ball->kind > kHameleon || pending.At(sx, sy) ||
                ball->locked)
                continue;
            for (int32_t ty = 0; ty < Height(); ++ty)
                for (int32_t tx = 0; tx < Width(); ++tx)
                {
                    if (balls.At(tx, ty) && !pending.At(tx, ty))
                        continue;
                    const uint32_t score = LineScore(ball, tx, ty);
                    if (score == 0)
                        continue;
                    if (!FindPathWith(search, this, sx, sy, tx, ty).empty())
                        result = {sx, sy, tx, ty, static_cast<int32_t>(score)};
                    if (core::Clock::SystemTime() - start > kSuggestionBudget)
                        return result;
                }
        }
    return result;
}

void BoardState::UpdateSuggestion()
{
    suggestion = FindSuggestion();
    suggestion_shown = true;
    if (suggest_start_sprite && suggest_end_sprite)
    {
        suggest_start_sprite->SetState("def");
        suggest_end_sprite->SetState("def");
    }
}

} // namespace vodad
