#include "vodad/BallFactory.h"

#include "vesk/core/Random.h"
#include "vesk/game/Sprite.h"
#include "vodad/Bad.h"
#include "vodad/Bomb.h"
#include "vodad/Freeze.h"
#include "vodad/Hameleon.h"
#include "vodad/RemoveColor.h"

namespace vodad
{
namespace
{

std::unique_ptr<Ball> MakeBall(const core::ptr<game::Sprite>& sprite, float width, float height,
                               int32_t kind)
{
    switch (kind)
    {
    case kHameleon:
        return std::make_unique<Hameleon>(sprite, width, height, kind);
    case kBomb:
        return std::make_unique<Bomb>(sprite, width, height, kind);
    case kBad:
        return std::make_unique<Bad>(sprite, width, height, kind);
    case kFreeze:
        return std::make_unique<Freeze>(sprite, width, height, kind);
    default:
        if (kind >= kFirstRemover && kind <= kLastKind)
            return std::make_unique<RemoveColor>(sprite, width, height, kind,
                                                 kind - kFirstRemover + 1);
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
    kinds[kind] = Kind{delay, weight, sprite};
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
    const int last = static_cast<int>(bag.size()) - 1;
    const int index = core::Random::Get().RandomInt(0, last);
    return Create(bag[static_cast<size_t>(index)]);
}

void BallFactory::Rebuild()
{
    bag.clear();
    for (const auto& [kind, entry] : kinds)
        if (entry.delay <= turn)
            bag.insert(bag.end(), entry.weight, kind);
}

void BallFactory::NextTurn()
{
    ++turn;
    Rebuild();
}

} // namespace vodad
