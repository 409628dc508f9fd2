/*
 * Runs a path search on one reusable node pool and turns its solution into cell positions.
 */
#include "vodad/PathFinder.h"

namespace vodad
{

PathFinder::PathFinder(const game::Board<Spot>& spots) : m_spots(spots), m_search(kPoolSize) {}

std::vector<CellPos> PathFinder::Find(const CellPos& from, const CellPos& to)
{
    using Search = game::PathSearch<PathCell>;
    // Clears the previous search's nodes so the pool can be used again.
    m_search.Reset();
    m_search.SetStartAndGoalStates({from.x, from.y, &m_spots}, {to.x, to.y, &m_spots});
    // Steps until the state leaves searching, whether the search succeeded or failed.
    while (m_search.Step() == Search::SEARCH_STATE_SEARCHING)
    {
    }
    std::vector<CellPos> cells;
    for (const PathCell& cell : m_search.GetSolution())
        cells.push_back({cell.x, cell.y});
    return cells;
}

// Builds a new finder, with its own pool of kPoolSize nodes, on every call.
std::vector<CellPos> FindPath(const game::Board<Spot>& spots, const CellPos& from,
                              const CellPos& to)
{
    PathFinder finder(spots);
    return finder.Find(from, to);
}

} // namespace vodad
