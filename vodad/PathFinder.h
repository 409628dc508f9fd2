#pragma once

#include "vesk/game/PathSearch.h"
#include "vodad/BoardSpots.h"
#include "vodad/CellPos.h"
#include "vodad/PathCell.h"

#include <vector>

namespace vodad
{

// The paths of a moving ball over one grid of spots, one search after another on one pool of
// nodes. The start cell is never tested (it holds the ball that moves); the target must be open,
// unless it is the start: then the path is the start alone.
class PathFinder
{
public:
    // Nodes of one search: every cell of the 18 by 12 board at most once, with room to spare.
    static constexpr size_t kPoolSize = 1000;

    // The grid must outlive the finder.
    explicit PathFinder(const game::Board<Spot>& spots);

    // The path from one cell to another, both included, start first; empty when the target is
    // out of reach.
    std::vector<CellPos> Find(const CellPos& from, const CellPos& to);

private:
    const game::Board<Spot>& m_spots;
    game::PathSearch<PathCell> m_search;
};

// One search on a finder of its own.
std::vector<CellPos> FindPath(const game::Board<Spot>& spots, const CellPos& from,
                              const CellPos& to);

} // namespace vodad
