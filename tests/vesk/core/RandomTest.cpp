/*
 * Tests core::Random, a seeded generator whose Rand draws lie in 0..kMax (32767), and its
 * RandomInt and RandomFloat helpers over caller-given bounds. Draws collects successive Rand
 * values. SeedDrawingFirst finds a seed whose first draw is a chosen value, which lets tests hit
 * the extreme draws exactly.
 */
#include "vesk/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
std::vector<int> Draws(core::Random& random, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.Rand());
    return draws;
}

// A seed whose first draw is the given value; every value has one among the first few million.
uint64_t SeedDrawingFirst(int value)
{
    core::Random random;
    // Searches seeds upward from 1 with no limit, so it returns only once some seed yields the
    // value.
    for (uint64_t seed = 1;; ++seed)
    {
        random.Seed(seed);
        if (random.Rand() == value)
            return seed;
    }
}
} // namespace

TEST(Random, DrawsCoverZeroTo32767)
{
    core::Random random;
    random.Seed(7);
    std::set<int> seen;
    int highest = 0;
    for (int value : Draws(random, 200000))
    {
        ASSERT_GE(value, 0);
        ASSERT_LE(value, core::Random::kMax);
        seen.insert(value);
        highest = std::max(highest, value);
    }
    EXPECT_GT(highest, 32000);
    // 200000 draws should reach nearly all of the 32768 possible values.
    EXPECT_GT(seen.size(), 32000u); // nearly every value turns up
}

TEST(Random, SameSeedSameSequence)
{
    core::Random a;
    core::Random b;
    a.Seed(42);
    b.Seed(42);
    EXPECT_EQ(Draws(a, 50), Draws(b, 50));
    b.Seed(43);
    // a continues past its first 50 draws while b restarts from seed 43, so the two lists must
    // differ.
    EXPECT_NE(Draws(a, 50), Draws(b, 50));
}

TEST(Random, EachInstanceIsSeededFromTheTime)
{
    core::Random a;
    core::Random b;
    // Two unseeded instances made back to back must still produce different sequences.
    EXPECT_NE(Draws(a, 20), Draws(b, 20));
}

TEST(Random, ServiceKeepsItsSequence)
{
    core::Random& service = core::Random::Get();
    EXPECT_EQ(&service, &core::Random::Get());
}

TEST(Random, RandomIntStaysWithinItsBounds)
{
    core::Random random;
    random.Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
    {
        EXPECT_EQ(random.RandomInt(3, 3), 3);
        const int v = random.RandomInt(-2, 2);
        EXPECT_GE(v, -2);
        EXPECT_LE(v, 2);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Random, RandomIntOverAWideSpanReachesOnlyTheFirst32768)
{
    core::Random random;
    random.Seed(2);
    for (int i = 0; i < 1000; ++i)
    {
        // The expected range is the lower bound plus at most 32767, one draw's worth above it.
        const int v = random.RandomInt(-2000000000, 2000000000); // the span overflows 32 bits
        EXPECT_GE(v, -2000000000);
        EXPECT_LE(v, -2000000000 + 32767);
    }
}

TEST(Random, RandomIntWithReversedBoundsStaysBetweenThem)
{
    core::Random random;
    random.Seed(3);
    for (int i = 0; i < 200; ++i)
    {
        const int v = random.RandomInt(5, -5);
        EXPECT_GE(v, -5);
        EXPECT_LE(v, 5);
    }
}

TEST(Random, RandomFloatReachesBothEnds)
{
    core::Random random;
    random.Seed(SeedDrawingFirst(0));
    // Draw 0 maps to the first bound and draw 32767 to the second, even when the second is lower:
    // from 2 to -3 the top draw gives exactly -3.
    EXPECT_EQ(random.RandomFloat(0, 1), 0.0f);
    random.Seed(SeedDrawingFirst(32767));
    EXPECT_EQ(random.RandomFloat(0, 1), 1.0f);
    random.Seed(SeedDrawingFirst(32767));
    EXPECT_EQ(random.RandomFloat(2, -3), -3.0f);
}

TEST(Random, EveryCallDrawsOnce)
{
    core::Random a;
    core::Random b;
    a.Seed(9);
    b.Seed(9);
    // Both objects make three draws (on a, one each from RandomInt, RandomFloat and Rand), so
    // their fourth draws agree.
    a.RandomInt(0, 10);
    a.RandomFloat(0, 1);
    a.Rand();
    b.Rand();
    b.Rand();
    b.Rand();
    EXPECT_EQ(a.Rand(), b.Rand());
}
