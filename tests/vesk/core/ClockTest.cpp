#include "vesk/core/Clock.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs one update per entry, with the system time advanced by that entry first.
std::vector<uint32_t> Frames(test::FakeClock& clock, const std::vector<uint32_t>& advances)
{
    std::vector<uint32_t> frames;
    for (uint32_t advance : advances)
    {
        clock.Advance(advance);
        core::Clock::Get().Update();
        frames.push_back(core::Clock::Get().Now());
    }
    return frames;
}
} // namespace

TEST(Clock, StartsAtTheSystemTimeItWasCreatedAt)
{
    test::FakeClock clock(5000);
    EXPECT_EQ(core::Clock::SystemTime(), 5000u);
    EXPECT_EQ(core::Clock::Get().Now(), 5000u);
    clock.Advance(7);
    EXPECT_EQ(core::Clock::Get().Now(), 5000u); // only Update moves it
    EXPECT_EQ(core::Clock::SystemTime(), 5007u);
}

TEST(Clock, UpdatesWithinOneMillisecondStepFromThere)
{
    test::FakeClock clock(5000);
    EXPECT_EQ(Frames(clock, {0, 0, 0}), (std::vector<uint32_t>{5000, 5001, 5002}));
}

TEST(Clock, StepMovesByOneTowardsTheMeasuredRate)
{
    test::FakeClock clock(5000);
    // Three updates in one coarse tick, then a jump of 100 ms: the step becomes 2, not 33.
    EXPECT_EQ(Frames(clock, {0, 0, 0, 100, 0}),
              (std::vector<uint32_t>{5000, 5001, 5002, 5100, 5102}));
}

TEST(Clock, InterpolatesACoarseTimerSmoothly)
{
    test::FakeClock clock(1000);
    std::vector<uint32_t> advances;
    for (int tick = 0; tick < 30; ++tick)
        advances.insert(advances.end(), {10, 0, 0, 0});
    const std::vector<uint32_t> frames = Frames(clock, advances);
    // Settled: four updates per 10 ms step read T, T + 2, T + 4, T + 6.
    const std::vector<uint32_t> last(frames.end() - 4, frames.end());
    EXPECT_EQ(last, (std::vector<uint32_t>{1300, 1302, 1304, 1306}));
}

TEST(Clock, HoldsWhenInterpolationRanAhead)
{
    test::FakeClock clock(1000);
    Frames(clock, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}); // ran ahead to 1009
    EXPECT_EQ(Frames(clock, {3, 0}), (std::vector<uint32_t>{1009, 1009}));
}

TEST(Clock, NeverRunsBackwards)
{
    test::FakeClock clock(1000);
    Frames(clock, {0, 50});
    clock.Set(900);
    EXPECT_EQ(Frames(clock, {0}), (std::vector<uint32_t>{1050}));
}

TEST(Clock, KeepsRunningAcrossTheWrap)
{
    test::FakeClock clock(0xFFFFFFF0u);
    const std::vector<uint32_t> frames = Frames(clock, {0, 8, 8, 8, 8});
    EXPECT_EQ(frames, (std::vector<uint32_t>{0xFFFFFFF0u, 0xFFFFFFF8u, 0u, 8u, 16u}));
}

TEST(Clock, SystemTimeIsMonotonicAndLeavesZeroUnused)
{
    const uint32_t first = core::Clock::SystemTime();
    EXPECT_GE(first, 65536u);
    EXPECT_GE(core::Clock::SystemTime(), first);
}

TEST(Clock, TimeAfterReadsDistancesAcrossTheWrap)
{
    EXPECT_TRUE(core::TimeAfter(5, 0xFFFFFFFBu));
    EXPECT_FALSE(core::TimeAfter(0xFFFFFFFBu, 5));
    EXPECT_FALSE(core::TimeAfter(7, 7));
}

TEST(Clock, SleepGoesToTheSleeperSetAndElseToTheThread)
{
    std::vector<uint32_t> asked;
    const core::Clock::Sleeper previous =
        core::Clock::SetSleeper([&asked](uint32_t milliseconds) { asked.push_back(milliseconds); });
    core::Clock::Sleep(15);
    EXPECT_EQ(asked, std::vector<uint32_t>{15});
    EXPECT_TRUE(core::Clock::SetSleeper(previous)); // hands back the one it replaced

    // Without a sleeper the thread itself waits (a steady clock, not the fake one, measures it).
    const uint32_t before = core::Clock::SystemTime();
    core::Clock::Sleep(20);
    EXPECT_GE(core::Clock::SystemTime() - before, 20u);
    EXPECT_EQ(asked.size(), 1u);
}

TEST(Clock, FakeClockTimeMovesOnByWhatIsSlept)
{
    test::FakeClock clock(5000);
    core::Clock::Sleep(40);
    EXPECT_EQ(core::Clock::SystemTime(), 5040u);
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{40});
}
