#pragma once

#include "vesk/game/PathSearch.h"
#include "vodad/BoardSpots.h"

#include <cstdint>

namespace vodad
{

// A cell of one board as a state of the path search: steps of cost 1 to the four neighbours a
// ball may enter, estimated by the squared straight-line distance (so the search heads for the
// goal and may take detours).
struct PathCell
{
    int32_t x = -1;
    int32_t y = -1;
    const game::Board<vodad::Spot>* board = nullptr; // not owned, not compared

    bool IsSameState(const PathCell& other) const { return x == other.x && y == other.y; }
    float GoalDistanceEstimate(const PathCell& goal) const;
    float GetCost(const PathCell& /*successor*/) const { return 1.0f; }
    // Right, left, down, up: the neighbours on the board that a ball may enter, except the cell
    // it came from.
    void GetSuccessors(game::PathSearch<PathCell>& search, const PathCell* parent) const;
};

} // namespace vodad
