#include "vesk/core/FrameCounter.h"

#include "tests/support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class FrameCounterTest : public testing::Test
{
protected:
    test::FakeClock m_clock{100000};
};
} // namespace

TEST_F(FrameCounterTest, LimiterHoldsThePeriodForShortFrames)
{
    core::FrameCounter counter;
    counter.SetPeriod(20);
    std::vector<uint32_t> sleeps;
    for (int frame = 0; frame < 6; ++frame)
    {
        m_clock.ClearSleeps();
        counter.Tick();
        sleeps.push_back(m_clock.Sleeps().empty() ? 0 : m_clock.Sleeps().front());
        m_clock.Advance(5); // the frame's work
    }
    // The first tick counts from 0 and never sleeps; after it every frame is paced to the period.
    EXPECT_EQ(sleeps, (std::vector<uint32_t>{0, 15, 15, 15, 15, 15}));
    EXPECT_EQ(m_clock.Now(), 100000u + 6 * 5 + 5 * 15);
}

TEST_F(FrameCounterTest, NoPeriodNeverSleeps)
{
    core::FrameCounter counter;
    for (int frame = 0; frame < 10; ++frame)
        counter.Tick();
    EXPECT_TRUE(m_clock.Sleeps().empty());
    EXPECT_EQ(counter.GetFrames(), 10u);
}

TEST_F(FrameCounterTest, SlowFramesAreNotDelayed)
{
    core::FrameCounter counter;
    counter.SetPeriod(20);
    EXPECT_EQ(counter.GetPeriod(), 20u);
    for (int frame = 0; frame < 5; ++frame)
    {
        counter.Tick();
        m_clock.Advance(25);
    }
    EXPECT_TRUE(m_clock.Sleeps().empty());
}

TEST_F(FrameCounterTest, RatesOverTheSampleAndSinceTheFirstTick)
{
    core::FrameCounter counter;
    m_clock.Advance(1000); // before the first tick: in the sample, not in the average
    counter.Tick();
    EXPECT_EQ(counter.GetAverageFps(), 0.0f); // one reading only
    for (int frame = 1; frame < 100; ++frame)
    {
        m_clock.Advance(10);
        counter.Tick();
        if (frame == 98)
        {
            EXPECT_EQ(counter.GetFps(), 0.0f);
        }
    }
    // The 100th tick samples over the time since construction: 100 frames in 1990 ms.
    EXPECT_FLOAT_EQ(counter.GetFps(), 100 * 1000.0f / 1990);
    EXPECT_FLOAT_EQ(counter.GetAverageFps(), 100 * 1000.0f / 990);

    counter.RestartAverage();
    m_clock.Advance(50);
    counter.Tick();
    EXPECT_FLOAT_EQ(counter.GetAverageFps(), 20);
}

TEST(FrameCounter, TheLimiterSleepsThroughTheClockWithoutAnyPlatform)
{
    test::FakeClock clock;
    core::FrameCounter counter;
    counter.SetPeriod(1000);
    counter.Tick();
    counter.Tick(); // no time has passed: the whole period is slept
    EXPECT_EQ(clock.Sleeps(), std::vector<uint32_t>{1000});
    EXPECT_EQ(clock.Now(), 101000u);
}
