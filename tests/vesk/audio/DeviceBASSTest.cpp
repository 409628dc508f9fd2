/*
 * Tests DeviceBASS against the BASS compat layer running on SDL's dummy audio driver, using the
 * library's own queries to check what the device did. The helpers build short WAV and Ogg tones,
 * poll real-time playback within a time bound, and reach through a sample or stream to its library
 * handle to read volume, loop flag and state. DeviceBASSTest resets the library's global volumes
 * around each test because those settings outlive a device. Tests written with plain TEST create
 * their own devices to check start-up fallback, lifetime and exit.
 */
#include "vesk/audio/DeviceBASS.h"

#include "compat/bass/Bass.h"
#include "tests/support/FakeAudioDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFile.h"
#include "tests/support/StreamOf.h"
#include "vesk/audio/Device.h"
#include "vesk/audio/SampleBASS.h"
#include "vesk/audio/StreamBASS.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace
{
using audio::DeviceBASS;

// The exact, and only, log line expected when the device falls back to silence.
const std::string kFallbackLine = "Error: Can't initialize BASS device. Using no-sound";
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A tenth of a second of tone.
std::string ShortWav()
{
    // 2205 frames at 22050 Hz: one-shots end well within the waits, and 300 ms later a loop must
    // still be playing.
    return test::SoundFile(test::SoundFormat::Wav16, 22050, 1,
                           test::Sine(22050, 1, 2205, 440.0, 0.5));
}

std::string ShortOgg()
{
    // Same length-to-rate ratio as ShortWav, in two channels, encoded as Ogg Vorbis for the stream
    // tests.
    return test::SoundFile(test::SoundFormat::OggVorbis, 44100, 2,
                           test::Sine(44100, 2, 4410, 440.0, 0.5));
}

// The output runs in real time on its own thread (SDL's dummy driver in tests): wait for it,
// with a generous bound.
bool Within(std::chrono::seconds bound, const std::function<bool()>& done)
{
    // The condition is checked before the deadline, so one that is already true returns at once. A
    // false result means it never became true within the bound.
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bass::Handle HandleOf(const core::ptr<audio::IStream>& stream)
{
    // StaticCast takes the object to be a DeviceBASS stream; it is called only on streams from a
    // DeviceBASS.
    return stream.StaticCast<audio::StreamBASS>()->Handle();
}

bass::Handle HandleOf(const core::ptr<audio::ISample>& sample)
{
    return sample.StaticCast<audio::SampleBASS>()->Handle();
}

int VolumeOf(bass::Handle channel)
{
    bass::Attributes attributes;
    // Gives -1 when the library cannot read the channel, a value that equals no expected level.
    return bass::ChannelGetAttributes(channel, attributes) ? attributes.volume : -1;
}

bool Loops(bass::Handle channel)
{
    bass::ChannelInfo info;
    return bass::ChannelGetInfo(channel, info) && (info.flags & bass::FlagLoop) != 0;
}

bool Playing(bass::Handle channel)
{
    return bass::ChannelIsActive(channel) == bass::ChannelState::Playing;
}

// Names SDL's audio driver while it lives.
class DriverChoice
{
public:
    explicit DriverChoice(const char* driver)
    {
        // Saves the earlier value so the destructor can restore it, or unset the variable if there
        // was none.
        if (const char* previous = std::getenv("SDL_AUDIODRIVER"))
            m_previous = previous;
        // SDL reads this variable when audio starts, so the object must be created before the
        // device.
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverChoice()
    {
        if (m_previous)
            setenv("SDL_AUDIODRIVER", m_previous->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
    DriverChoice(const DriverChoice&) = delete;
    DriverChoice& operator=(const DriverChoice&) = delete;

private:
    std::optional<std::string> m_previous;
};

// The library keeps its settings across devices: every test starts from the defaults.
void ResetSettings()
{
    // A maximum of 100 makes levels read as percentages, which the expected levels below assume.
    bass::SetConfig(bass::Config::MaxVolume, 100);
    bass::SetVolume(100);
    bass::SetConfig(bass::Config::SampleVolume, 100);
    bass::SetConfig(bass::Config::StreamVolume, 100);
}

class DeviceBASSTest : public ::testing::Test
{
protected:
    // The constructor body runs after m_log and m_device are built, and the destructor body runs
    // before they are destroyed, so the resets bracket each test while the device is alive.
    DeviceBASSTest() { ResetSettings(); }
    ~DeviceBASSTest() override { ResetSettings(); }

    core::ptr<audio::ISample> Sample(const std::string& bytes)
    {
        return m_device.CreateSample(test::StreamOf(bytes, "sample"));
    }
    core::ptr<audio::IStream> Stream(const std::string& bytes)
    {
        return m_device.CreateStream(test::StreamOf(bytes, "stream"));
    }

    // Declared before the device, so the capture is in place while the device starts and stops.
    test::LogCapture m_log;
    DeviceBASS m_device;
};
} // namespace

TEST_F(DeviceBASSTest, StartsOnTheOutputWithoutALogLine)
{
    EXPECT_STREQ(bass::CurrentDriver(), "dummy"); // the tests' driver
    EXPECT_FALSE(m_log.Contains(kFallbackLine));
}

TEST(DeviceBASS, WithoutAWorkingOutputFallsBackToTheSilentDeviceWhichStillKeepsTime)
{
    // An unknown driver name makes the real output fail to open.
    const DriverChoice choice("no-such-driver");
    const test::LogCapture log;
    {
        DeviceBASS device;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{kFallbackLine});
        EXPECT_STREQ(bass::CurrentDriver(), "dummy");
        const auto sample = device.CreateSample(test::StreamOf(ShortWav()));
        const int id = device.PlaySample(sample, -1.0f, false);
        EXPECT_TRUE(device.IsSamplePlaying(id));
        // The dummy output still consumes the sound in real time, so the one-shot ends.
        EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return !device.IsSamplePlaying(id); }));
    }
    EXPECT_STREQ(bass::CurrentDriver(), ""); // the device ends the library
}

TEST_F(DeviceBASSTest, PlayIdsCountUpAcrossSamplesAlsoWithoutAChannel)
{
    const auto first = Sample(ShortWav());
    const auto second = Sample(ShortWav());
    const auto broken = Sample("not a sound file");
    // A null input stream and undecodable bytes still give sample objects, each with handle 0.
    const auto empty = m_device.CreateSample({});
    ASSERT_FALSE(broken.Empty());
    ASSERT_FALSE(empty.Empty());
    EXPECT_EQ(HandleOf(broken), 0u);
    EXPECT_EQ(HandleOf(empty), 0u);

    // Every call takes the next id, even when nothing plays, so ids stay unique across samples.
    EXPECT_EQ(m_device.PlaySample(first, -1.0f, true), 0);
    EXPECT_EQ(m_device.PlaySample(second, -1.0f, true), 1);
    EXPECT_EQ(m_device.PlaySample(broken, -1.0f, true), 2);
    EXPECT_EQ(m_device.PlaySample(empty, 0.5f, false), 3);
    EXPECT_EQ(m_device.PlaySample({}, 0.5f, false), 4);
    EXPECT_EQ(m_device.PlaySample(first, -1.0f, true), 5);
    EXPECT_TRUE(m_device.IsSamplePlaying(0));
    EXPECT_TRUE(m_device.IsSamplePlaying(1));
    for (int id : {2, 3, 4})
    {
        // An id without a channel maps to channel 0, reports not playing, and may still be
        // stopped.
        EXPECT_EQ(m_device.Channel(id), 0u) << id;
        EXPECT_FALSE(m_device.IsSamplePlaying(id)) << id;
        m_device.StopSample(id);
    }
    EXPECT_FALSE(m_device.IsSamplePlaying(99));
}

TEST_F(DeviceBASSTest, PlaybackVolumeIsScaledCutAndClamped)
{
    struct Case
    {
        float volume;
        int level; // on the default maximum of 100
    };
    const Case cases[] = {
        {-1.0f, 100}, {kNaN, 100},  {-kInfinity, 100}, // none set: the sample's own, full
        {0.5f, 50},   {0.999f, 99}, {0.0f, 0},         {1.0f, 100}, {2.0f, 100}, {kInfinity, 100},
    };
    for (const Case& c : cases)
    {
        // A fresh sample each time: ten playbacks of one may sound at once.
        const auto sample = Sample(ShortWav());
        const int id = m_device.PlaySample(sample, c.volume, true);
        EXPECT_EQ(VolumeOf(m_device.Channel(id)), c.level) << c.volume;
        EXPECT_TRUE(Loops(m_device.Channel(id)));
    }
}

TEST_F(DeviceBASSTest, ChangingAPlaybackVolumeClampsAndUnknownIdsDoNothing)
{
    const auto sample = Sample(ShortWav());
    const int id = m_device.PlaySample(sample, 0.5f, true);
    const std::pair<float, int> cases[] = {
        {0.25f, 25}, {-0.5f, 0}, {1.5f, 100}, {kNaN, 0}, {0.7f, 70},
    };
    for (const auto& c : cases)
    {
        m_device.SetSampleVolume(id, c.first);
        EXPECT_EQ(VolumeOf(m_device.Channel(id)), c.second) << c.first;
    }
    // Neither the next id nor -1 belongs to a playback, so the level stays at the last value set,
    // 70.
    m_device.SetSampleVolume(id + 1, 0.1f);
    m_device.SetSampleVolume(-1, 0.1f);
    EXPECT_EQ(VolumeOf(m_device.Channel(id)), 70);
}

TEST_F(DeviceBASSTest, GlobalVolumesReadBackAndAreClamped)
{
    struct Setting
    {
        const char* name;
        void (DeviceBASS::*set)(float);
        float (DeviceBASS::*get)();
        // Reads the level straight from the library, for comparison with the device's view.
        std::function<uint32_t()> level;
    };
    const Setting settings[] = {
        {"master", &DeviceBASS::SetVolume, &DeviceBASS::GetVolume,
         [] { return bass::GetVolume(); }},
        {"samples", &DeviceBASS::SetSfxVolume, &DeviceBASS::GetSfxVolume,
         [] { return bass::GetConfig(bass::Config::SampleVolume); }},
        {"streams", &DeviceBASS::SetStreamVolume, &DeviceBASS::GetStreamVolume,
         [] { return bass::GetConfig(bass::Config::StreamVolume); }},
        // The music is a stream: it shares the stream volume.
        {"music", &DeviceBASS::SetMusicVolume, &DeviceBASS::GetStreamVolume,
         [] { return bass::GetConfig(bass::Config::StreamVolume); }},
    };
    const std::pair<float, uint32_t> cases[] = {
        {0.3f, 30}, {0.999f, 99}, {-1.0f, 0}, {7.0f, 100}, {kNaN, 0}, {kInfinity, 100}, {0.0f, 0},
    };
    // Each setter is checked against the library level and against its getter, which must read
    // exactly level / 100: 0.3 gives 30 and reads back as 0.3.
    for (const Setting& s : settings)
        for (const auto& c : cases)
        {
            (m_device.*s.set)(c.first);
            EXPECT_EQ(s.level(), c.second) << s.name << " " << c.first;
            EXPECT_EQ((m_device.*s.get)(), static_cast<float>(c.second) / 100.0f) << s.name;
        }
    // The music volume keeps its own value for GetMusicVolume while also setting the stream
    // volume.
    m_device.SetMusicVolume(0.3f);
    EXPECT_EQ(m_device.GetMusicVolume(), 0.3f);
    EXPECT_EQ(m_device.GetStreamVolume(), 0.3f);
}

TEST_F(DeviceBASSTest, AVolumeReadBackSetsTheSameLevelOnAnyScale)
{
    // Reading k / M back as a float can land just below it: a slider that reads and writes the
    // volume must not creep down a step.
    for (uint32_t maxVolume : {100u, 255u, 1000u, 10000u})
    {
        ASSERT_TRUE(bass::SetConfig(bass::Config::MaxVolume, maxVolume));
        // Tries every level of each scale, up to 10001 steps on the largest; the ASSERT stops at
        // the first level that moves.
        for (uint32_t level = 0; level <= maxVolume; ++level)
        {
            bass::SetVolume(level);
            m_device.SetVolume(m_device.GetVolume());
            ASSERT_EQ(bass::GetVolume(), level) << maxVolume;
        }
    }
    // The cut stays a cut: 0.999 of 100 is 99.
    bass::SetConfig(bass::Config::MaxVolume, 100);
    m_device.SetVolume(0.999f);
    EXPECT_EQ(bass::GetVolume(), 99u);
}

TEST_F(DeviceBASSTest, AOneShotEndsByItselfAndALoopPlaysUntilStopped)
{
    const auto sample = Sample(ShortWav());
    const int once = m_device.PlaySample(sample, -1.0f, false);
    const int loop = m_device.PlaySample(sample, -1.0f, true);
    // Only the looping playback carries the loop flag.
    EXPECT_FALSE(Loops(m_device.Channel(once)));
    EXPECT_TRUE(m_device.IsSamplePlaying(once));
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return !m_device.IsSamplePlaying(once); }));
    // The loop is as long as the one-shot and started with it.
    EXPECT_TRUE(m_device.IsSamplePlaying(loop));
    // 300 ms is three lengths of the tone, so a loop that did not repeat would already be over.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(m_device.IsSamplePlaying(loop));
    m_device.StopSample(loop);
    EXPECT_FALSE(m_device.IsSamplePlaying(loop));
    // A stopped id loses its channel.
    EXPECT_EQ(m_device.Channel(loop), 0u);
    m_device.StopSample(loop); // a second stop does nothing
    EXPECT_FALSE(m_device.IsSamplePlaying(loop));
}

TEST_F(DeviceBASSTest, PauseHoldsPlaybacksAndResumeLetsThemFinish)
{
    const auto sample = Sample(ShortWav());
    const int id = m_device.PlaySample(sample, -1.0f, false);
    m_device.Pause(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // three times its length
    // A paused playback still counts as playing.
    EXPECT_TRUE(m_device.IsSamplePlaying(id));
    m_device.Pause(false);
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return !m_device.IsSamplePlaying(id); }));
}

TEST_F(DeviceBASSTest, TheEleventhPlaybackOfASampleGetsAnIdButNoChannel)
{
    const auto sample = Sample(ShortWav());
    // Ten looping playbacks of one sample each get a channel.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(m_device.IsSamplePlaying(m_device.PlaySample(sample, -1.0f, true))) << i;
    const int eleventh = m_device.PlaySample(sample, -1.0f, true);
    // Ids 0 to 9 went to the first ten playbacks.
    EXPECT_EQ(eleventh, 10);
    EXPECT_EQ(m_device.Channel(eleventh), 0u);
    EXPECT_FALSE(m_device.IsSamplePlaying(eleventh));
    // Stopping one makes room.
    m_device.StopSample(0);
    // The freed place serves the next playback at once.
    EXPECT_TRUE(m_device.IsSamplePlaying(m_device.PlaySample(sample, -1.0f, true)));
}

TEST_F(DeviceBASSTest, ALateCallWithAFinishedIdNeverReachesANewerPlayback)
{
    const auto sample = Sample(ShortWav());
    const int old = m_device.PlaySample(sample, -1.0f, false);
    ASSERT_TRUE(Within(std::chrono::seconds(5), [&] { return !m_device.IsSamplePlaying(old); }));
    // The library hands the finished playback's place to the next one.
    const int fresh = m_device.PlaySample(sample, 0.5f, true);
    // Volume and stop calls through the old id must be ignored, so the fresh playback keeps
    // playing at its level of 50.
    m_device.SetSampleVolume(old, 0.0f);
    m_device.StopSample(old);
    EXPECT_FALSE(m_device.IsSamplePlaying(old));
    EXPECT_TRUE(m_device.IsSamplePlaying(fresh));
    EXPECT_EQ(VolumeOf(m_device.Channel(fresh)), 50);
}

TEST_F(DeviceBASSTest, FinishedPlaybacksAreForgottenWhileLoopsAreKept)
{
    const auto humming = Sample(ShortWav());
    const int hum = m_device.PlaySample(humming, -1.0f, true);
    const auto click = Sample(ShortWav());
    int last = hum;
    // Most of these get no channel (ten sound at most), so they are finished at once.
    for (int i = 0; i < 5000; ++i)
        last = m_device.PlaySample(click, -1.0f, false);
    // hum took id 0, so the 5000 one-shots end at id 5000.
    EXPECT_EQ(last, 5000);
    // Records of finished playbacks are dropped, keeping at most 128 however many ids were handed
    // out.
    EXPECT_LE(m_device.RememberedPlaybacks(), 128u);
    // The loop's record survives, still bound to its channel.
    EXPECT_TRUE(m_device.IsSamplePlaying(hum));
    EXPECT_NE(m_device.Channel(hum), 0u);
}

TEST_F(DeviceBASSTest, MusicLoopsAsAskedAlsoWhenPlayedAgain)
{
    const auto stream = Stream(ShortOgg());
    const bass::Handle handle = HandleOf(stream);
    ASSERT_NE(handle, 0u);
    // Each pair holds the loop argument and the flag expected after the call. Every replay sets
    // the flag anew, including when it clears it.
    const std::pair<bool, bool> plays[] = {{true, true}, {true, true}, {false, false}};
    for (const auto& play : plays)
    {
        m_device.PlayMusic(stream, play.first);
        EXPECT_EQ(Loops(handle), play.second);
        EXPECT_TRUE(Playing(handle));
    }
    // Without the loop it ends by itself.
    EXPECT_TRUE(Within(std::chrono::seconds(5), [&] { return !Playing(handle); }));
    m_device.PlayMusic(stream, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Playing again with the loop after the stream ended restarts it, and it outlasts its own
    // length.
    EXPECT_TRUE(Playing(handle));
}

TEST_F(DeviceBASSTest, StopAndHaltStopMusicAndRestartPlaysItAgain)
{
    const auto stream = Stream(ShortOgg());
    const bass::Handle handle = HandleOf(stream);
    m_device.PlayMusic(stream, true);
    m_device.StopMusic(stream);
    EXPECT_FALSE(Playing(handle));
    // Restart plays the stream again with the loop flag that PlayMusic set.
    m_device.RestartMusic(stream);
    EXPECT_TRUE(Playing(handle));
    EXPECT_TRUE(Loops(handle));
    // Halt stops the music as well.
    m_device.HaltMusic(stream);
    EXPECT_FALSE(Playing(handle));
}

TEST_F(DeviceBASSTest, ReleasingAStreamStopsItAndFreesItsDecoder)
{
    auto stream = Stream(ShortOgg());
    const bass::Handle handle = HandleOf(stream);
    m_device.PlayMusic(stream, true);
    // Dropping the last reference ends the stream while it is playing.
    stream.Reset();
    bass::ChannelInfo info;
    EXPECT_FALSE(bass::ChannelGetInfo(handle, info)); // the handle is gone from the library
    EXPECT_FALSE(Playing(handle));
}

TEST_F(DeviceBASSTest, ReleasingASampleEndsItsPlaybacks)
{
    auto sample = Sample(ShortWav());
    const int id = m_device.PlaySample(sample, -1.0f, true);
    // Dropping the sample while its loop plays must end that playback.
    sample.Reset();
    EXPECT_FALSE(m_device.IsSamplePlaying(id));
}

TEST_F(DeviceBASSTest, SoundsThatDoNotLoadAreObjectsThatPlayNothing)
{
    const auto ogg = ShortOgg();
    // A null stream, no bytes, junk, and an Ogg file cut to 40 bytes must all give objects with
    // handle 0.
    const core::ptr<audio::IStream> streams[] = {m_device.CreateStream({}), Stream(""),
                                                 Stream("not a sound file"),
                                                 Stream(ogg.substr(0, 40))};
    for (const auto& stream : streams)
    {
        ASSERT_FALSE(stream.Empty());
        EXPECT_EQ(HandleOf(stream), 0u);
        // Each music call on them must do nothing.
        m_device.PlayMusic(stream, true);
        m_device.RestartMusic(stream);
        m_device.StopMusic(stream);
    }
    // Tracker modules are not played.
    const auto music = m_device.CreateMusic(test::StreamOf(ogg));
    // CreateMusic still returns an object, for a null input stream too.
    EXPECT_FALSE(music.Empty());
    EXPECT_TRUE(m_device.CreateMusic({}));
}

TEST_F(DeviceBASSTest, SoundsOfAnotherDeviceAreIgnored)
{
    test::FakeAudioDevice other;
    const auto sample = other.CreateSample(test::StreamOf(ShortWav(), "click.wav"));
    const auto stream = other.CreateStream(test::StreamOf(ShortOgg(), "song.ogg"));
    // A sample from the fake device still takes an id, but nothing plays.
    const int id = m_device.PlaySample(sample, 0.5f, false);
    EXPECT_FALSE(m_device.IsSamplePlaying(id));
    // Music calls with the other device's stream must be ignored.
    m_device.PlayMusic(stream, true);
    m_device.StopMusic(stream);
}

TEST_F(DeviceBASSTest, ASampleReadsItsFileFromTheStreamPosition)
{
    const std::string wav = ShortWav();
    const auto source = test::StreamOf("junk" + wav);
    // Skipping the four junk bytes leaves the WAV data at the stream's current position.
    source->Seek(4);
    const auto sample = m_device.CreateSample(source);
    EXPECT_NE(HandleOf(sample), 0u);
    EXPECT_TRUE(m_device.IsSamplePlaying(m_device.PlaySample(sample, -1.0f, false)));
}

TEST(DeviceBASS, SoundsMayOutliveTheirDevice)
{
    core::ptr<audio::ISample> sample;
    core::ptr<audio::IStream> stream;
    {
        DeviceBASS device;
        sample = device.CreateSample(test::StreamOf(ShortWav()));
        stream = device.CreateStream(test::StreamOf(ShortOgg()));
        // The first device's sounds are left playing when that device goes.
        device.PlayMusic(stream, true);
        device.PlaySample(sample, -1.0f, true);
    }
    // A new device must not be disturbed by the old one's sounds going.
    DeviceBASS device;
    const auto fresh = device.CreateSample(test::StreamOf(ShortWav()));
    const int id = device.PlaySample(fresh, -1.0f, true);
    sample.Reset();
    stream.Reset();
    // Releasing the old sample and stream afterwards must not end the new device's playback.
    EXPECT_TRUE(device.IsSamplePlaying(id));
}

// EXPECT_EXIT runs the body in a child process. Exiting while music and a looping sample still
// play must end with code 0, and the empty pattern accepts any error output.
TEST(DeviceBASSDeathTest, MusicStillPlayingAtExitEndsQuietly)
{
    // The facade is made before the library starts, so it outlives the library's own statics
    // at exit; its device and the music still call into the library then.
    EXPECT_EXIT(
        {
            audio::Device& device = audio::Device::Get();
            device.SetImplementation(std::make_unique<DeviceBASS>());
            const auto sample = device.GetImplementation().CreateSample(test::StreamOf(ShortWav()));
            device.GetImplementation().PlaySample(sample, -1.0f, true);
            device.PlayMusic(device.GetImplementation().CreateStream(test::StreamOf(ShortOgg())),
                             true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
