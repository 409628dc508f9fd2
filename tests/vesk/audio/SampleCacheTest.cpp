/*
 * Tests the audio::SampleCache singleton. On the first Get of a name, it logs two lines and builds
 * a sample from the base path plus that name through the installed device's CreateSample. Later
 * Gets of that name return the same handle without logging or loading again. Most tests run
 * against a fake device and a captured log in a temporary working folder. SilentSampleCache tests
 * run with no device, and the last one installs DeviceBASS.
 */
#include "vesk/audio/SampleCache.h"

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFile.h"
#include "tests/support/TempDir.h"
#include "vesk/audio/Device.h"
#include "vesk/audio/DeviceBASS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Lines = std::vector<std::string>;

class SampleCacheTest : public ::testing::Test
{
protected:
    audio::SampleCache& Cache() { return audio::SampleCache::Get(); }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::ScopedFakeAudioDevice m_fake;
    test::LogCapture m_log;
};

// No device installed, and no cache left behind.
class SilentSampleCache : public ::testing::Test
{
protected:
};

// The unchecked cast is only valid for samples made by the fake device.
const test::FakeSample& AsFake(const core::ptr<audio::ISample>& sample)
{
    return *sample.StaticCast<test::FakeSample>();
}
} // namespace

TEST_F(SampleCacheTest, LoadsBelowTheBasePathOnceAndKeepsTheNameAsAsked)
{
    m_dir.Write("data/sfx/click.wav", "RIFF click");
    Cache().SetBasePath("data/sfx/");
    const auto sample = Cache().Get("click.wav");
    ASSERT_FALSE(sample.Empty());
    EXPECT_EQ(AsFake(sample).bytes, "RIFF click");
    // The first log line uses the name as asked, and the second uses the joined path.
    EXPECT_EQ(m_log.Lines(), (Lines{"Loading sample click.wav", "LOAD: data/sfx/click.wav"}));
    EXPECT_EQ(m_fake->m_calls, Lines{"CreateSample data/sfx/click.wav"});

    // A second Get of the same name adds no log line and makes no device call.
    EXPECT_EQ(Cache().Get("click.wav"), sample);
    EXPECT_EQ(m_log.Lines().size(), 2u);
    EXPECT_EQ(m_fake->m_calls.size(), 1u);
    // Names lists the keys as asked, without the base path.
    EXPECT_EQ(Cache().Names(), Lines{"click.wav"});
}

// A missing file still reaches CreateSample as an unopened stream, and the result is cached like
// any other.
TEST_F(SampleCacheTest, AMissingFileGivesTheDeviceAnEmptyStreamOnce)
{
    Cache().SetBasePath("data/sfx/");
    const auto sample = Cache().Get("gone.wav");
    ASSERT_FALSE(sample.Empty()); // the device still makes a sample, which plays nothing
    EXPECT_FALSE(AsFake(sample).opened);
    EXPECT_EQ(m_log.Lines(), (Lines{"Loading sample gone.wav", "LOAD: data/sfx/gone.wav"}));
    EXPECT_EQ(m_fake->m_calls, Lines{"CreateSample (none)"});
    EXPECT_EQ(Cache().Get("gone.wav"), sample);
    EXPECT_EQ(m_log.Lines().size(), 2u);
}

// The base path is applied when a sample loads, so an already-cached a.wav keeps the bytes from
// first/.
TEST_F(SampleCacheTest, TheBasePathAppliesToLaterLoadsOnly)
{
    m_dir.Write("first/a.wav", "first a");
    m_dir.Write("second/a.wav", "second a");
    m_dir.Write("second/b.wav", "second b");
    // The base path starts out empty.
    EXPECT_EQ(Cache().GetBasePath(), "");
    Cache().SetBasePath("first/");
    const auto a = Cache().Get("a.wav");
    Cache().SetBasePath("second/");
    EXPECT_EQ(Cache().Get("a.wav"), a);
    EXPECT_EQ(AsFake(a).bytes, "first a");
    EXPECT_EQ(AsFake(Cache().Get("b.wav")).bytes, "second b");
}

TEST_F(SilentSampleCache, WithoutADeviceSamplesAreEmptyAndRemembered)
{
    const test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    dir.Write("click.wav", "RIFF");
    const test::LogCapture log;
    EXPECT_TRUE(audio::SampleCache::Get().Get("click.wav").Empty());
    EXPECT_TRUE(audio::SampleCache::Get().Get("click.wav").Empty());
    // Only one pair of log lines appears, so the empty result was cached as well.
    EXPECT_EQ(log.Lines(), (Lines{"Loading sample click.wav", "LOAD: click.wav"}));
}

TEST_F(SilentSampleCache, CachedSamplesPlayOnTheSoundLibrary)
{
    const test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    dir.Write("data/sfx/tone.wav", test::SoundFile(test::SoundFormat::Wav16, 44100, 1,
                                                   test::Sine(44100, 1, 44100, 440.0, 0.5)));
    audio::Device& device = audio::Device::Get();
    // Once DeviceBASS is installed on the facade, the cache loads through it.
    device.SetImplementation(std::make_unique<audio::DeviceBASS>());
    audio::SampleCache::Get().SetBasePath("data/sfx/");
    const int id = device.GetImplementation().PlaySample(audio::SampleCache::Get().Get("tone.wav"),
                                                         0.5f, false);
    // The sample from the cache has real audio, so DeviceBASS reports it as playing until it is
    // stopped.
    EXPECT_TRUE(device.GetImplementation().IsSamplePlaying(id));
    device.GetImplementation().StopSample(id);
    EXPECT_FALSE(device.GetImplementation().IsSamplePlaying(id));
}
