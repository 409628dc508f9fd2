/*
 * Gives the path search its view of a board cell: neighbour generation and a distance estimate for
 * each state.
 */
#include "vodad/PathCell.h"

namespace vodad
{

float PathCell::GoalDistanceEstimate(const PathCell& goal) const
{
    const int32_t dx = x - goal.x;
    const int32_t dy = y - goal.y;
    // For example, from (0, 0) to a goal at (3, 4) this gives 25, not 7.
    return static_cast<float>(dx * dx + dy * dy);
}

void PathCell::GetSuccessors(game::PathSearch<PathCell>& search, const PathCell* parent) const
{
    const int32_t steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps)
    {
        const PathCell next{x + step[0], y + step[1], board};
        // Contains is tested first, so off-board neighbours are never read.
        if (!board->Contains(next.x, next.y) || !vodad::IsOpen(board->At(next.x, next.y)))
            continue;
        // Skips stepping straight back into the parent state.
        if (parent && parent->IsSameState(next))
            continue;
        search.AddSuccessor(next); // a full pool drops the neighbour
    }
}

} // namespace vodad
