#include "vesk/core/SingletonRegistry.h"

#include <algorithm>

namespace core
{

void SingletonRegistry::Add(Destroyer destroy)
{
    Live().push_back(destroy);
}

void SingletonRegistry::Remove(Destroyer destroy)
{
    std::vector<Destroyer>& live = Live();
    live.erase(std::remove(live.begin(), live.end(), destroy), live.end());
}

void SingletonRegistry::DestroyAll()
{
    std::vector<Destroyer>& live = Live();
    while (!live.empty())
    {
        const Destroyer destroy = live.back();
        live.pop_back();
        destroy();
    }
}

std::vector<SingletonRegistry::Destroyer>& SingletonRegistry::Live()
{
    // Built before the first service registers its at-exit handler, so it outlives them all.
    static std::vector<Destroyer> live;
    return live;
}

} // namespace core
