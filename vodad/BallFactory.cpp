/*
 * Builds the balls of a board from a table of kinds, each with a weight, a first turn and a
 * sprite. Rebuild turns the kinds whose delay has passed into a bag of cumulative shares, and
 * NextTurn advances the turn and rebuilds. CreateRandom draws a kind from that bag through
 * PickKind, rebuilding first when the bag is empty. Create clones the kind's sprite and picks the
 * ball class by kind number.
 */
#include "vodad/BallFactory.h"

#include "vesk/core/Log.h"
#include "vesk/core/Random.h"
#include "vesk/game/Sprite.h"
#include "vodad/Bad.h"
#include "vodad/Bomb.h"
#include "vodad/Freeze.h"
#include "vodad/Hameleon.h"
#include "vodad/RemoveColor.h"
#include "vodad/SpawnRules.h"

#include <algorithm>

namespace vodad
{
namespace
{

std::unique_ptr<Ball> MakeBall(const core::ptr<game::Sprite>& sprite, float width, float height,
                               int32_t kind)
{
    switch (kind)
    {
    case BallKind::Hameleon:
        return std::make_unique<Hameleon>(sprite, width, height, kind);
    case BallKind::Bomb:
        return std::make_unique<Bomb>(sprite, width, height, kind);
    case BallKind::Bad:
        return std::make_unique<Bad>(sprite, width, height, kind);
    case BallKind::Freeze:
        return std::make_unique<Freeze>(sprite, width, height, kind);
    default:
        // Kinds 12 to 17 remove a colour, which is the kind minus 11; kind 14, for example, gives
        // colour 3.
        if (kind >= BallKind::FirstRemover && kind <= BallKind::LastKind)
            return std::make_unique<RemoveColor>(sprite, width, height, kind,
                                                 kind - BallKind::FirstRemover + 1);
        return std::make_unique<Ball>(sprite, width, height, kind);
    }
}

} // namespace

BallFactory::BallFactory()
{
    Rebuild();
}

void BallFactory::SetKind(uint32_t kind, const core::ptr<game::Sprite>& sprite, uint32_t weight,
                          uint32_t delay)
{
    uint64_t before = 0;
    for (const auto& other : kinds)
        before += other.second.weight;
    auto& entry = kinds[kind];
    // The entry's old weight is taken out of the sum, so replacing a kind counts it once. A new
    // kind's default entry has weight 0.
    const uint64_t total = before - entry.weight + weight;
    entry = Kind{delay, weight, sprite};
    // Warned once, when the total first passes the cut.
    if (total > kMaxBagSize && before <= kMaxBagSize)
        core::Log::Get().Printf("Warning: ball weights add up to %llu, more than %u; cut there",
                                static_cast<unsigned long long>(total), kMaxBagSize);
}

core::ptr<Ball> BallFactory::Create(uint32_t kind) const
{
    const auto entry = kinds.find(kind);
    if (entry == kinds.end() || !entry->second.sprite)
        return {};
    core::ptr<game::Sprite> sprite(entry->second.sprite->Clone());
    return MakeBall(sprite, cell_width, cell_height, static_cast<int32_t>(kind));
}

core::ptr<Ball> BallFactory::CreateRandom()
{
    if (bag.empty())
        Rebuild();
    if (bag.empty())
        return {};
    return Create(vodad::PickKind(bag, [] { return core::Random::Get().Rand(); }));
}

void BallFactory::Rebuild()
{
    bag.clear();
    uint32_t end = 0;
    for (const auto& [kind, entry] : kinds)
    {
        // Shares hold running ends: weights 3 and 5 for kinds 1 and 2 give {1, 3} and {2, 8}. Once
        // the end reaches kMaxBagSize, later kinds are skipped, and the min caps the last share
        // there.
        if (entry.delay > turn || entry.weight == 0 || end == kMaxBagSize)
            continue;
        end += std::min(entry.weight, kMaxBagSize - end);
        bag.push_back({kind, end});
    }
}

void BallFactory::NextTurn()
{
    ++turn;
    Rebuild();
}

} // namespace vodad
