/*
 * Chooses spawn places and kinds. FreeCells lists the empty spots column by column, PickCell and
 * PickKind turn one draw each into a cell and a kind, and KindOfDraw maps a draw onto the bag's
 * cumulative shares.
 */
#include "vodad/SpawnRules.h"

#include <algorithm>

namespace vodad
{

std::vector<CellPos> FreeCells(const game::Board<Spot>& spots)
{
    std::vector<CellPos> free;
    // Column-major order decides which cell each draw picks. On an empty 2 by 2 grid the order is
    // (0,0), (0,1), (1,0), (1,1).
    for (int32_t x = 0; x < static_cast<int32_t>(spots.width); ++x)
        for (int32_t y = 0; y < static_cast<int32_t>(spots.height); ++y)
            if (spots.At(x, y) == Spot::Empty)
                free.push_back({x, y});
    return free;
}

CellPos PickCell(const std::vector<CellPos>& free, const RandomDraw& rand)
{
    // A single cell costs no draw, so the random sequence is not advanced.
    if (free.size() == 1)
        return free.front();
    // For example, a draw of 7 with 3 free cells picks index 1.
    return free[static_cast<size_t>(rand()) % free.size()];
}

uint32_t KindOfDraw(const std::vector<BallFactory::Share>& bag, uint32_t draw)
{
    // upper_bound needs the shares sorted by end. With ends {3, 5}, draws 0 to 2 give the first
    // share and draws 3 and 4 give the second.
    const auto share =
        std::upper_bound(bag.begin(), bag.end(), draw,
                         [](uint32_t d, const BallFactory::Share& s) { return d < s.end; });
    return share == bag.end() ? 0 : share->kind;
}

// The draw is taken as core::Random::RandomInt takes it over 0 to the bag's size less one.
uint32_t PickKind(const std::vector<BallFactory::Share>& bag, const RandomDraw& rand)
{
    if (bag.empty())
        return 0;
    // The last share's end is the bag's total size. With a span of 5, a draw of 12 becomes 2.
    const int64_t span = bag.back().end;
    return KindOfDraw(bag, static_cast<uint32_t>(static_cast<int>(rand() % span)));
}

} // namespace vodad
