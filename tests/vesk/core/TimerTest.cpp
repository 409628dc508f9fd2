/*
 * Tests core::Timer, a start time plus a period on a wrapping 32-bit unsigned clock. Time
 * arguments default to 0, which means the system time, supplied here by FakeClock. Tick reports
 * expiry and restarts the timer at the time it checked.
 */
#include "vesk/core/Timer.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

TEST(Timer, StartsNowWithTheGivenPeriod)
{
    test::FakeClock clock(2000);
    EXPECT_EQ(core::Timer().GetStart(), 2000u);
    EXPECT_EQ(core::Timer().GetPeriod(), 0u);
    EXPECT_EQ(core::Timer(300).GetPeriod(), 300u);
}

TEST(Timer, ZeroMeansTheSystemTime)
{
    test::FakeClock clock(2000);
    core::Timer timer(100);
    clock.Advance(60);
    EXPECT_EQ(timer.Elapsed(), 60u);
    EXPECT_EQ(timer.Remaining(), 40u);
    EXPECT_FALSE(timer.IsExpired());
    clock.Advance(40);
    // At 2100 exactly one period has passed, so Tick fires and restarts at 2100; Reset with no
    // time restarts there as well.
    EXPECT_TRUE(timer.Tick());
    EXPECT_EQ(timer.GetStart(), 2100u);
    timer.Reset(5000);
    EXPECT_EQ(timer.GetStart(), 5000u);
    timer.Reset();
    EXPECT_EQ(timer.GetStart(), 2100u);
}

TEST(Timer, ZeroPeriodIsAlwaysExpired)
{
    test::FakeClock clock(2000);
    core::Timer timer;
    for (int i = 0; i < 3; ++i)
    {
        // With period 0 the timer is expired at its very start, and restarting on Tick changes
        // nothing.
        EXPECT_TRUE(timer.IsExpired(2000));
        EXPECT_TRUE(timer.Tick(2000));
    }
}

TEST(Timer, TickRestartsAtTheTimeOfTheCheck)
{
    core::Timer timer(100);
    timer.Reset(1000);
    EXPECT_FALSE(timer.Tick(1099));
    EXPECT_EQ(timer.GetStart(), 1000u);
    EXPECT_TRUE(timer.Tick(1150)); // 1.5 periods: fires and restarts at 1150, not 1100
    EXPECT_FALSE(timer.Tick(1249));
    EXPECT_TRUE(timer.Tick(1250));
}

TEST(Timer, RemainingReachesZeroAtThePeriodAndStays)
{
    core::Timer timer(100);
    timer.Reset(1000);
    EXPECT_EQ(timer.Remaining(1000), 100u);
    EXPECT_EQ(timer.Remaining(1099), 1u);
    EXPECT_EQ(timer.Remaining(1100), 0u);
    EXPECT_EQ(timer.Remaining(5000), 0u);
    EXPECT_FALSE(timer.IsExpired(1099));
    EXPECT_TRUE(timer.IsExpired(1100));
}

TEST(Timer, TimeBeforeTheStartCountsAsNothingElapsed)
{
    // A start from the system time checked with a frame time a little behind it.
    core::Timer timer(100);
    timer.Reset(1000);
    // 990 is 10 before the start; it counts as no time passed rather than as a huge unsigned
    // difference.
    EXPECT_EQ(timer.Elapsed(990), 0u);
    EXPECT_FALSE(timer.Tick(990));
    EXPECT_EQ(timer.Remaining(990), 100u);
}

TEST(Timer, CountsAcrossTheWrap)
{
    core::Timer timer(100);
    timer.Reset(0xFFFFFFC0u);
    // From 0xFFFFFFC0 the clock wraps past zero: 0x20 is 0x60 (96) later, under the period, and
    // 0x24 is 0x64 (100) later, so Tick fires there.
    EXPECT_EQ(timer.Elapsed(0x20u), 0x60u);
    EXPECT_FALSE(timer.Tick(0x20u));
    EXPECT_TRUE(timer.Tick(0x24u));
}

TEST(Timer, PeriodCanBeChanged)
{
    core::Timer timer(100);
    timer.Reset(1000);
    timer.SetPeriod(10);
    // The new period applies to the running start: 1000 + 10 = 1010.
    EXPECT_TRUE(timer.IsExpired(1010));
}
