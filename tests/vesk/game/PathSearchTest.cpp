/*
 * Tests the path search template with MapCell, a state on a map of text rows where "#" marks
 * walls. SearchPath() places both ends on the map and calls Step() until the state leaves
 * SEARCH_STATE_SEARCHING, checking that no solution shows early. It then prints the solution as
 * "(x,y)" pairs. After success or failure, the tests check that Step() keeps returning the final
 * state and that the open and closed lists have been emptied.
 */
#include "vesk/game/PathSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A state on a small map of text rows, "#" walls; steps to the four neighbours.
struct MapCell
{
    int x = -1;
    int y = -1;
    const std::vector<std::string>* map = nullptr;

    bool IsSameState(const MapCell& o) const { return x == o.x && y == o.y; }
    // Squared straight-line distance, not a step count: from (0,1) to (4,1) it gives 16.
    float GoalDistanceEstimate(const MapCell& goal) const
    {
        return static_cast<float>((x - goal.x) * (x - goal.x) + (y - goal.y) * (y - goal.y));
    }
    float GetCost(const MapCell&) const { return 1.0f; }
    // Tries right, left, down, then up, dropping cells off the map, walls, and the parent cell.
    // The row width is taken from the first row.
    void GetSuccessors(game::PathSearch<MapCell>& search, const MapCell* parent) const
    {
        const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& step : steps)
        {
            const MapCell next{x + step[0], y + step[1], map};
            if (next.y < 0 || next.y >= static_cast<int>(map->size()) || next.x < 0 ||
                next.x >= static_cast<int>((*map)[0].size()) ||
                (*map)[static_cast<size_t>(next.y)][static_cast<size_t>(next.x)] == '#')
                continue;
            if (!parent || !parent->IsSameState(next))
                search.AddSuccessor(next);
        }
    }
};

using Search = game::PathSearch<MapCell>;

std::string SearchPath(Search& search, const std::vector<std::string>& map, MapCell from,
                       MapCell to)
{
    // The map pointer is set here so callers pass only coordinates.
    from.map = to.map = &map;
    search.SetStartAndGoalStates(from, to);
    uint32_t state;
    while ((state = search.Step()) == Search::SEARCH_STATE_SEARCHING)
        EXPECT_TRUE(search.GetSolution().empty());
    std::string cells;
    for (const MapCell& cell : search.GetSolution())
        cells += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    return cells;
}

TEST(PathSearch, FindsAGoalDirectedPathAroundWalls)
{
    const std::vector<std::string> map = {".....", ".#...", "..#..", "....."};
    Search search;
    EXPECT_EQ(SearchPath(search, map, {0, 1}, {4, 1}),
              "(0,1)(0,2)(1,2)(1,3)(2,3)(3,3)(3,2)(4,2)(4,1)");
    EXPECT_EQ(search.GetState(), Search::SEARCH_STATE_SUCCEEDED);
    EXPECT_EQ(search.Step(), Search::SEARCH_STATE_SUCCEEDED);
    EXPECT_TRUE(search.open.empty());
    EXPECT_TRUE(search.closed.empty());
}

TEST(PathSearch, StartOnTheGoalIsAOneCellPath)
{
    const std::vector<std::string> map = {"..."};
    Search search;
    EXPECT_EQ(SearchPath(search, map, {1, 0}, {1, 0}), "(1,0)");
}

TEST(PathSearch, UnreachableGoalFailsWithEmptyLists)
{
    // The wall column at x 2 cuts the map in two, so the search must exhaust its open list and
    // fail.
    const std::vector<std::string> map = {"..#..", "..#.."};
    Search search;
    EXPECT_EQ(SearchPath(search, map, {0, 0}, {4, 1}), "");
    EXPECT_EQ(search.GetState(), Search::SEARCH_STATE_FAILED);
    EXPECT_EQ(search.Step(), Search::SEARCH_STATE_FAILED);
    EXPECT_TRUE(search.open.empty());
    EXPECT_TRUE(search.closed.empty());
}

TEST(PathSearch, AFullPoolDropsSuccessorsInsteadOfFailingHard)
{
    const std::vector<std::string> map = {"........"};
    Search small(4); // start, goal and two more nodes
    // Too few nodes to reach eight cells away ends with no solution rather than an error.
    EXPECT_EQ(SearchPath(small, map, {0, 0}, {7, 0}), "");
    Search enough(20);
    // With 20 nodes, a four-cell path is found.
    EXPECT_EQ(SearchPath(enough, map, {0, 0}, {3, 0}), "(0,0)(1,0)(2,0)(3,0)");
}

} // namespace
