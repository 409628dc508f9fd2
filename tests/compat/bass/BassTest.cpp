/*
 * Exercises the bass compatibility layer with real output threads. It covers start-up and driver
 * choice, sample, channel and stream handles through play, end, stop and free, volume settings and
 * rejected input. Most tests use a 0.1 s WAV made in memory, so a one-shot ends quickly and a loop
 * shows itself by still playing after a second. LibraryStart only frees the library after tests
 * that call Init themselves. Library starts device 1 at 44100 Hz and sets the global volumes back
 * to 100 afterwards.
 */
#include "compat/bass/Bass.h"

#include "tests/support/SoundFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace
{
using bass::ChannelState;
using bass::Handle;

// A tenth of a second of tone.
std::string ShortWav()
{
    // 2205 mono frames at 22050 Hz, a 440 Hz sine.
    return test::SoundFile(test::SoundFormat::Wav16, 22050, 1,
                           test::Sine(22050, 1, 2205, 440.0, 0.5));
}

// The limit is how many channels the sample may play at once; the tests expect a limit of 0 to
// refuse the load.
Handle Load(const std::string& bytes, uint32_t limit = 10, uint32_t flags = 0)
{
    return bass::SampleLoad(bytes.data(), static_cast<uint32_t>(bytes.size()), limit, flags);
}

// The output runs in real time on its own thread: wait for it, with a generous bound.
bool StopsWithin(Handle channel, std::chrono::seconds bound)
{
    // Polls every 5 ms; false means the channel was still playing when the bound ran out, which
    // the looping tests expect.
    const auto end = std::chrono::steady_clock::now() + bound;
    while (bass::ChannelIsActive(channel) == ChannelState::Playing)
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Names SDL's audio driver while it lives.
class DriverChoice
{
public:
    explicit DriverChoice(const char* driver)
    {
        // The previous value is kept so the destructor can restore it, or unset the variable if
        // there was none.
        if (const char* previous = std::getenv("SDL_AUDIODRIVER"))
            m_previous = previous;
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

// Leaves the library stopped however the test ends.
class LibraryStart : public ::testing::Test
{
protected:
    void TearDown() override { bass::Free(); }
};

class Library : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(bass::Init(1, 44100)); }
    void TearDown() override
    {
        // Volumes are put back to 100 because tests change them and they are global settings.
        bass::Free();
        bass::SetVolume(100);
        bass::SetConfig(bass::Config::SampleVolume, 100);
        bass::SetConfig(bass::Config::StreamVolume, 100);
    }
};
} // namespace

TEST_F(LibraryStart, NothingLoadsOrPlaysBeforeInit)
{
    const std::string wav = ShortWav();
    // Before Init every load, stream and output call fails and no driver is named.
    EXPECT_EQ(Load(wav), 0u);
    EXPECT_EQ(bass::StreamCreate(wav.data(), static_cast<uint32_t>(wav.size()), 0), 0u);
    EXPECT_FALSE(bass::Pause());
    EXPECT_FALSE(bass::Start());
    EXPECT_FALSE(bass::Update());
    EXPECT_FALSE(bass::Free());
    EXPECT_STREQ(bass::CurrentDriver(), "");
    // Settings need no output.
    EXPECT_EQ(bass::GetConfig(bass::Config::MaxVolume), 100u);
    EXPECT_TRUE(bass::SetConfig(bass::Config::StreamVolume, 30));
    EXPECT_EQ(bass::GetConfig(bass::Config::StreamVolume), 30u);
    // The stream volume is put back here because this fixture's TearDown does not reset it.
    EXPECT_TRUE(bass::SetConfig(bass::Config::StreamVolume, 100));
}

TEST_F(LibraryStart, RefusesUnknownDevicesAndRates)
{
    // Devices 2 and -2 and rates of 0 and 1000000 are refused, and no driver is left named.
    EXPECT_FALSE(bass::Init(2, 44100));
    EXPECT_FALSE(bass::Init(-2, 44100));
    EXPECT_FALSE(bass::Init(1, 0));
    EXPECT_FALSE(bass::Init(1, 1000000));
    EXPECT_STREQ(bass::CurrentDriver(), "");
}

TEST_F(LibraryStart, NoSoundDeviceIsSilentButKeepsTime)
{
    // Device 0 runs the dummy driver: nothing is heard, but the 0.1 s sample still ends in real
    // time.
    ASSERT_TRUE(bass::Init(0, 44100));
    EXPECT_STREQ(bass::CurrentDriver(), "dummy");
    const Handle channel = bass::SampleGetChannel(Load(ShortWav()));
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    EXPECT_TRUE(StopsWithin(channel, std::chrono::seconds(5)));
    EXPECT_TRUE(bass::Free());
}

TEST_F(LibraryStart, WithoutAWorkingDriverTheNoSoundDeviceStillOpens)
{
    const DriverChoice choice("no-such-driver");
    // Device 1 fails with an unknown driver name, yet device 0 still opens and plays.
    EXPECT_FALSE(bass::Init(1, 44100));
    EXPECT_STREQ(bass::CurrentDriver(), "");
    EXPECT_TRUE(bass::Init(0, 44100));
    EXPECT_STREQ(bass::CurrentDriver(), "dummy");
    const Handle channel = bass::SampleGetChannel(Load(ShortWav()));
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Playing);
    EXPECT_TRUE(StopsWithin(channel, std::chrono::seconds(5)));
    EXPECT_TRUE(bass::Free());
}

TEST_F(Library, StartsOnceOnTheTestDriver)
{
    EXPECT_STREQ(bass::CurrentDriver(), "dummy");
    // A second Init while the library runs fails.
    EXPECT_FALSE(bass::Init(1, 44100));
    EXPECT_TRUE(bass::Update());
}

TEST_F(Library, OneShotPlaysToItsEndThenItsHandleIsStale)
{
    const Handle sample = Load(ShortWav());
    ASSERT_NE(sample, 0u);
    const Handle channel = bass::SampleGetChannel(sample);
    ASSERT_NE(channel, 0u);
    bass::ChannelInfo info;
    ASSERT_TRUE(bass::ChannelGetInfo(channel, info));
    EXPECT_EQ(info.frequency, 22050u);
    EXPECT_EQ(info.channels, 1u);
    EXPECT_EQ(info.flags, 0u);
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Stopped); // not started yet
    ASSERT_TRUE(bass::ChannelSetAttributes(channel, 0, 50, -101));
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Playing);
    ASSERT_TRUE(StopsWithin(channel, std::chrono::seconds(5)));
    // Once the sample has ended its channel handle is stale, so stop and attribute calls fail,
    // while the sample itself stays valid until freed once.
    EXPECT_FALSE(bass::ChannelStop(channel));
    EXPECT_FALSE(bass::ChannelSetAttributes(channel, 0, 10, -101));
    EXPECT_TRUE(bass::SampleFree(sample));
    EXPECT_FALSE(bass::SampleFree(sample));
}

TEST_F(Library, LoopingPlaybackGoesOnUntilStopped)
{
    const Handle channel = bass::SampleGetChannel(Load(ShortWav()));
    bass::ChannelInfo info;
    ASSERT_TRUE(bass::ChannelGetInfo(channel, info));
    // Load gave the sample flags 0, so the XOR turns looping on.
    ASSERT_TRUE(bass::ChannelSetFlags(channel, info.flags ^ bass::FlagLoop));
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    // Still playing after 1 s, ten times its length.
    EXPECT_FALSE(StopsWithin(channel, std::chrono::seconds(1)));
    EXPECT_TRUE(bass::ChannelStop(channel));
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Stopped);
}

TEST_F(Library, EleventhPlaybackOfALimitOfTenGetsNoChannel)
{
    // Looping keeps all ten channels busy, so the eleventh request finds none free.
    const Handle sample = Load(ShortWav(), 10, bass::FlagLoop);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(bass::ChannelPlay(bass::SampleGetChannel(sample), false)) << i;
    EXPECT_EQ(bass::SampleGetChannel(sample), 0u);
}

TEST_F(Library, PausedOutputHoldsItsPlaybacks)
{
    const Handle channel = bass::SampleGetChannel(Load(ShortWav()));
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    ASSERT_TRUE(bass::Pause());
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // three times its length
    // A paused channel keeps reporting Playing and only finishes once Start resumes output.
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Playing);
    ASSERT_TRUE(bass::Start());
    EXPECT_TRUE(StopsWithin(channel, std::chrono::seconds(5)));
}

TEST_F(Library, VolumesReadBackAsSet)
{
    EXPECT_TRUE(bass::SetVolume(40));
    EXPECT_EQ(bass::GetVolume(), 40u);
    EXPECT_TRUE(bass::SetVolume(1000)); // beyond the maximum
    // Reads back clamped to the maximum volume of 100.
    EXPECT_EQ(bass::GetVolume(), 100u);
    EXPECT_TRUE(bass::SetConfig(bass::Config::SampleVolume, 25));
    EXPECT_EQ(bass::GetConfig(bass::Config::SampleVolume), 25u);
    EXPECT_TRUE(bass::SetConfig(bass::Config::StreamVolume, 30));
    EXPECT_EQ(bass::GetConfig(bass::Config::StreamVolume), 30u);

    const Handle channel = bass::SampleGetChannel(Load(ShortWav()));
    bass::Attributes attributes;
    ASSERT_TRUE(bass::ChannelGetAttributes(channel, attributes));
    EXPECT_EQ(attributes.volume, 100);
    // Volume -1 keeps the 99 set before, and pan still reads 0 after -101, so these values leave
    // their attribute unchanged.
    ASSERT_TRUE(bass::ChannelSetAttributes(channel, 0, 99, -101));
    ASSERT_TRUE(bass::ChannelSetAttributes(channel, 0, -1, -101));
    ASSERT_TRUE(bass::ChannelGetAttributes(channel, attributes));
    EXPECT_EQ(attributes.volume, 99);
    EXPECT_EQ(attributes.pan, 0);
}

TEST_F(Library, StreamPlaysFromItsBytesEndsAndRestarts)
{
    const std::string wav = ShortWav();
    const Handle stream = bass::StreamCreate(wav.data(), static_cast<uint32_t>(wav.size()), 0);
    ASSERT_NE(stream, 0u);
    // A stream may be played again after it ends; after StreamFree its handle is stale.
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    ASSERT_TRUE(StopsWithin(stream, std::chrono::seconds(5)));
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    EXPECT_EQ(bass::ChannelIsActive(stream), ChannelState::Playing);
    EXPECT_TRUE(bass::ChannelStop(stream));
    EXPECT_EQ(bass::ChannelIsActive(stream), ChannelState::Stopped);
    EXPECT_TRUE(bass::StreamFree(stream));
    EXPECT_FALSE(bass::ChannelPlay(stream, true));
    EXPECT_FALSE(bass::StreamFree(stream));
}

TEST_F(Library, OggStreamLoops)
{
    // 4410 stereo frames at 44100 Hz, again 0.1 s.
    const std::string ogg = test::SoundFile(test::SoundFormat::OggVorbis, 44100, 2,
                                            test::Sine(44100, 2, 4410, 440.0, 0.5));
    const Handle stream = bass::StreamCreate(ogg.data(), static_cast<uint32_t>(ogg.size()), 0);
    bass::ChannelInfo info;
    ASSERT_TRUE(bass::ChannelGetInfo(stream, info));
    ASSERT_TRUE(bass::ChannelSetFlags(stream, info.flags ^ bass::FlagLoop));
    ASSERT_TRUE(bass::ChannelPlay(stream, true));
    EXPECT_FALSE(StopsWithin(stream, std::chrono::seconds(1)));
    EXPECT_TRUE(bass::StreamFree(stream));
}

TEST_F(Library, BadBytesAndTrackerModulesGiveNoHandle)
{
    const std::string junk(500, 'j');
    EXPECT_EQ(Load(junk), 0u);
    // A sample limit of 0 is refused as well, and so is a null stream source.
    EXPECT_EQ(Load(ShortWav(), 0), 0u);
    EXPECT_EQ(bass::StreamCreate(junk.data(), static_cast<uint32_t>(junk.size()), 0), 0u);
    EXPECT_EQ(bass::StreamCreate(nullptr, 0, 0), 0u);
    // Mono, 16-bit, no frames, at 1 Hz: a rate outside the accepted range.
    const std::string oneHertz("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x01\0\0\0\x02\0\0\0"
                               "\x02\0\x10\0data\0\0\0\0",
                               44);
    EXPECT_EQ(Load(oneHertz), 0u);
    EXPECT_EQ(bass::StreamCreate(oneHertz.data(), static_cast<uint32_t>(oneHertz.size()), 0), 0u);
    EXPECT_EQ(bass::MusicLoad(junk.data(), static_cast<uint32_t>(junk.size()), bass::FlagLoop), 0u);
    // Handle 0 is never valid: each call on it fails or reports Stopped.
    EXPECT_FALSE(bass::MusicFree(0));
    EXPECT_EQ(bass::SampleGetChannel(0), 0u);
    EXPECT_FALSE(bass::ChannelPlay(0, false));
    EXPECT_EQ(bass::ChannelIsActive(0), ChannelState::Stopped);
}

TEST_F(Library, FreeStalesEveryHandle)
{
    const std::string wav = ShortWav();
    const Handle sample = Load(wav, 10, bass::FlagLoop);
    const Handle channel = bass::SampleGetChannel(sample);
    ASSERT_TRUE(bass::ChannelPlay(channel, false));
    const Handle stream = bass::StreamCreate(wav.data(), static_cast<uint32_t>(wav.size()), 0);
    // After Free and a new Init, every handle from before is stale, even the looping channel that
    // was playing.
    ASSERT_TRUE(bass::Free());
    ASSERT_TRUE(bass::Init(1, 44100));
    EXPECT_EQ(bass::ChannelIsActive(channel), ChannelState::Stopped);
    EXPECT_FALSE(bass::SampleFree(sample));
    EXPECT_FALSE(bass::StreamFree(stream));
    EXPECT_EQ(bass::SampleGetChannel(sample), 0u);
}
