/*
 * Tests core::ResourceCache through ThingCache, which supplies the Load the cache calls. Get calls
 * Load on the first request for a name and keeps the result, an empty one included, for later
 * requests. Names added as exceptions are loaded on every request and never kept, and Clear drops
 * kept entries but not exceptions. Each cache type is also a singleton service. g_alive counts
 * live Things across the file, so the lifetime test needs every earlier test's Things to be gone.
 */
#include "vesk/core/ResourceCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
int g_alive = 0;

struct Thing
{
    explicit Thing(std::string thingName) : name(std::move(thingName)) { ++g_alive; }
    ~Thing() { --g_alive; }
    std::string name;
};

// Loads every name except those in `missing`, and records every load.
class ThingCache final : public core::ResourceCache<ThingCache, Thing>
{
public:
    // Called by the cache on a miss: records the name, runs onLoad before deciding, and returns an
    // empty handle for names in missing.
    core::ptr<Thing> Load(const std::string& name)
    {
        loads.push_back(name);
        if (onLoad)
            onLoad(name);
        if (missing.count(name))
            return {};
        return core::make_ptr<Thing>(name);
    }

    std::vector<std::string> loads;
    std::set<std::string> missing;
    std::function<void(const std::string&)> onLoad;
};
} // namespace

TEST(ResourceCache, MissLoadsOnceAndLaterRequestsShareTheObject)
{
    ThingCache cache;
    const core::ptr<Thing> first = cache.Get("a.xml");
    const core::ptr<Thing> second = cache.Get("a.xml");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "a.xml");
    EXPECT_EQ(first, second);
    EXPECT_EQ(cache.loads, std::vector<std::string>{"a.xml"});
    EXPECT_TRUE(cache.Contains("a.xml"));
}

TEST(ResourceCache, NamesMatchExactly)
{
    ThingCache cache;
    // Case and a trailing space make distinct names; the repeated "a.xml" is a hit, so only three
    // loads happen, and Names lists them in byte order.
    EXPECT_NE(cache.Get("a.xml"), cache.Get("A.xml"));
    EXPECT_NE(cache.Get("a.xml"), cache.Get("a.xml "));
    EXPECT_EQ(cache.loads.size(), 3u);
    EXPECT_EQ(cache.Names(), (std::vector<std::string>{"A.xml", "a.xml", "a.xml "}));
}

TEST(ResourceCache, FailedLoadIsRememberedAndNotRetried)
{
    ThingCache cache;
    cache.missing = {"gone.xml"};
    EXPECT_FALSE(cache.Get("gone.xml"));
    // The empty result is kept as an entry, so the name is not loaded again.
    cache.missing.clear(); // even once the file would be there
    EXPECT_FALSE(cache.Get("gone.xml"));
    EXPECT_EQ(cache.loads, std::vector<std::string>{"gone.xml"});
    EXPECT_TRUE(cache.Contains("gone.xml"));
}

TEST(ResourceCache, ExceptionLoadsAnewOnEveryRequestAndIsNeverKept)
{
    ThingCache cache;
    cache.AddException("fresh.png");
    const core::ptr<Thing> a = cache.Get("fresh.png");
    const core::ptr<Thing> b = cache.Get("fresh.png");
    const core::ptr<Thing> c = cache.Get("fresh.png");
    EXPECT_EQ(cache.loads.size(), 3u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_FALSE(cache.Contains("fresh.png"));
    EXPECT_EQ(cache.Size(), 0u);
}

TEST(ResourceCache, ExceptionFailureIsRetried)
{
    ThingCache cache;
    cache.AddException("late.png");
    cache.missing = {"late.png"};
    EXPECT_FALSE(cache.Get("late.png"));
    cache.missing.clear();
    EXPECT_TRUE(cache.Get("late.png"));
    EXPECT_EQ(cache.loads.size(), 2u);
}

TEST(ResourceCache, ExceptionAfterTheFirstRequestChangesNothing)
{
    ThingCache cache;
    const core::ptr<Thing> first = cache.Get("kept.png");
    // Making a kept name an exception neither drops it nor forces a reload.
    cache.AddException("kept.png");
    EXPECT_TRUE(cache.HasException("kept.png"));
    EXPECT_EQ(cache.Get("kept.png"), first);
    EXPECT_EQ(cache.loads.size(), 1u);
}

TEST(ResourceCache, ObjectsLiveWhileTheCacheOrAHolderDoes)
{
    core::ptr<Thing> held;
    {
        ThingCache cache;
        held = cache.Get("held");
        cache.Get("dropped");
        // The cache keeps both Things alive; once it dies, only the one held outside survives.
        EXPECT_EQ(g_alive, 2);
    }
    EXPECT_EQ(g_alive, 1);
    EXPECT_EQ(held->name, "held");
    held.Reset();
    EXPECT_EQ(g_alive, 0);
}

TEST(ResourceCache, ClearForgetsHeldNamesButKeepsExceptions)
{
    ThingCache cache;
    cache.missing = {"gone"};
    cache.Get("gone");
    cache.AddException("ex");
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_TRUE(cache.HasException("ex"));
    // Clear forgot the failed "gone", so it loads a second time.
    cache.Get("gone");
    EXPECT_EQ(cache.loads.size(), 2u);
}

TEST(ResourceCache, LoadMayRequestOtherNamesButNotItself)
{
    ThingCache cache;
    core::ptr<Thing> inner;
    core::ptr<Thing> self;
    cache.onLoad = [&](const std::string& name)
    {
        if (name == "outer")
        {
            inner = cache.Get("inner");
            // Asking for the name being loaded returns empty without a second load; the finished
            // outer load is what the cache keeps.
            self = cache.Get("outer");
        }
    };
    const core::ptr<Thing> outer = cache.Get("outer");
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
    EXPECT_FALSE(self);
    EXPECT_EQ(cache.Get("outer"), outer);
    EXPECT_EQ(cache.Get("inner"), inner);
    EXPECT_EQ(cache.loads, (std::vector<std::string>{"outer", "inner"}));
}

TEST(ResourceCache, EachCacheIsAServiceOfItsOwn)
{
    // ThingCache::Get() and Instance() reach the same cache, so the second request is a hit;
    // Destroy leaves later tests no shared instance.
    const core::ptr<Thing> thing = ThingCache::Get().Get("shared");
    EXPECT_EQ(ThingCache::Instance()->Get("shared"), thing);
    EXPECT_EQ(ThingCache::Get().loads.size(), 1u);
    ThingCache::Destroy();
    EXPECT_FALSE(ThingCache::Exists());
}
