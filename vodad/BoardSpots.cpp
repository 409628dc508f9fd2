/*
 * Derives each cell's Spot from a board text and answers two questions about a Spot grid: whether
 * no open cell remains, and whether any ball is in play.
 */
#include "vodad/BoardSpots.h"

#include "vodad/BoardTextLayers.h"

#include <algorithm>

namespace vodad
{

namespace
{

// Scans column by column and stops at the first match; an empty grid has none, so IsFull returns
// true for it.
bool Any(const game::Board<Spot>& spots, bool (*test)(Spot))
{
    for (int32_t x = 0; x < static_cast<int32_t>(spots.width); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(spots.height); ++y)
            if (test(spots.At(x, y)))
                return true;
    return false;
}

} // namespace

bool IsFull(const game::Board<Spot>& spots)
{
    return !Any(spots, IsOpen);
}

bool HasGrownBall(const game::Board<Spot>& spots)
{
    return Any(spots, [](Spot spot) { return spot == Spot::Grown; });
}

game::Board<Spot> SpotsOf(const std::string& text, uint32_t maxColumns, uint32_t maxRows)
{
    const game::Board<int32_t> kinds = BallKinds(text, maxColumns, maxRows);
    const game::Board<char> cells = LayerKeys(text, 2, maxColumns, maxRows);
    game::Board<Spot> spots(kinds.width, kinds.height);
    for (int32_t x = 0; x < static_cast<int32_t>(spots.width); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(spots.height); ++y)
        {
            const char key = cells.At(x, y);
            // Only the digits 1 to 9 make a cell, so '0' is a hole too; a cell holding a ball
            // becomes Grown, never Pending.
            if (key < '1' || key > '9')
                spots.At(x, y) = Spot::Hole;
            else
                spots.At(x, y) = kinds.At(x, y) ? Spot::Grown : Spot::Empty;
        }
    return spots;
}

} // namespace vodad
