#pragma once

#include <vector>

namespace core
{

// The live services of every core::Singleton in order of creation, so that all of them can be
// reset at once (a test's clean slate) in reverse order of creation: a service built on another
// dies before it, as at exit. Services register and unregister themselves.
class SingletonRegistry
{
public:
    using Destroyer = void (*)();

    static void Add(Destroyer destroy);
    // Forgets a service destroyed on its own; unknown ones are ignored.
    static void Remove(Destroyer destroy);
    // Destroys every live service, the latest created first; one that a dying service creates
    // meanwhile is destroyed too.
    static void DestroyAll();

private:
    static std::vector<Destroyer>& Live();
};

} // namespace core
