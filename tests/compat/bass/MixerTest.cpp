/*
 * Checks bass::Mixer, which holds samples and streams, hands out playback channels by handle, and
 * sums them into stereo float blocks through Render. The fixture wraps the usual sequence:
 * AddSample, GetChannel and Play, then Step to render into a buffer pre-filled with 99. Ramp data
 * encodes the frame number in each value, so a rendered value shows which source frame played.
 * RampSource offers the same data as a pull stream. The tests cover volume scaling, pan, looping,
 * per-sample playback limits, pause, restart, stale handles, freeing, reset and clipping.
 */
#include "compat/bass/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using bass::ChannelState;
using bass::Handle;

// Frame k of a ramp holds (k + 1) / 1000 on the left and minus that on the right, so a rendered
// value tells which frame played.
std::vector<float> Ramp(size_t frames)
{
    std::vector<float> out(2 * frames);
    for (size_t k = 0; k < frames; ++k)
    {
        // Values start at 0.001 rather than 0, so the first frame can be told from silence, and
        // the right side holds the negative so a side swap shows.
        out[2 * k] = static_cast<float>(k + 1) / 1000.0f;
        out[2 * k + 1] = -out[2 * k];
    }
    return out;
}

std::vector<float> Constant(size_t frames, float value)
{
    // Both sides get the same value, so gain and pan can be read straight off either side.
    return std::vector<float>(2 * frames, value);
}

// Hands out its Ramp from m_position, returning fewer frames than asked near the end and 0 after
// it. Rewind only resets the position.
class RampSource final : public bass::ISource
{
public:
    explicit RampSource(size_t frames) : m_frames(Ramp(frames)) {}
    size_t Read(float* out, size_t frames) override
    {
        const size_t n = std::min(frames, m_frames.size() / 2 - m_position);
        std::copy_n(m_frames.begin() + static_cast<long>(2 * m_position), 2 * n, out);
        m_position += n;
        return n;
    }
    bool Rewind() override
    {
        m_position = 0;
        return true;
    }
    // Reports 22050 Hz and one channel although its data are stereo pairs. The tests check these
    // only as the values GetInfo returns, and expect one ramp frame per rendered frame.
    uint32_t SourceFrequency() const override { return 22050; }
    uint32_t SourceChannels() const override { return 1; }

private:
    std::vector<float> m_frames;
    size_t m_position = 0;
};

class MixerTest : public ::testing::Test
{
protected:
    // Adds interleaved stereo frames at 44100 Hz with a per-sample playback limit, 10 by default,
    // and flags.
    Handle Sample(std::vector<float> frames, uint32_t limit = 10, uint32_t flags = 0)
    {
        return m_mixer.AddSample(std::move(frames), 44100, 2, limit, flags);
    }
    // Takes a channel from the sample and starts it without restart. The handle is returned even
    // if Play fails, and the EXPECT reports that failure.
    Handle Started(Handle sample)
    {
        const Handle channel = m_mixer.GetChannel(sample);
        EXPECT_TRUE(m_mixer.Play(channel, false));
        return channel;
    }
    // Renders frames and keeps them.
    const std::vector<float>& Step(size_t frames)
    {
        // The 99 fill exposes any frame Render leaves unwritten, so a silent frame compared to 0
        // proves Render wrote the silence.
        m_out.assign(2 * frames, 99.0f);
        m_mixer.Render(m_out.data(), frames);
        return m_out;
    }
    float Left(size_t frame) const { return m_out[2 * frame]; }
    float Right(size_t frame) const { return m_out[2 * frame + 1]; }

    bass::Mixer m_mixer;
    std::vector<float> m_out;
};
} // namespace

// One volume setting per row: the channel's playback volume, the global sample and stream volumes,
// the master volume, then the gain expected on the sample and on the stream.
struct GainCase
{
    int playback;
    uint32_t samples;
    uint32_t streams;
    uint32_t master;
    float sampleGain;
    float streamGain;
};

// Names a row by its four inputs in failure messages.
void PrintTo(const GainCase& c, std::ostream* out)
{
    *out << "playback " << c.playback << ", samples " << c.samples << ", streams " << c.streams
         << ", master " << c.master;
}

class MixerGains : public MixerTest, public ::testing::WithParamInterface<GainCase>
{
};

TEST_P(MixerGains, MultiplyPlaybackGlobalAndMaster)
{
    const GainCase& c = GetParam();
    m_mixer.SetConfig(bass::Config::SampleVolume, c.samples);
    m_mixer.SetConfig(bass::Config::StreamVolume, c.streams);
    m_mixer.SetMasterVolume(c.master);
    const Handle voice = Started(Sample(Constant(64, 0.5f)));
    // Frequency 0 and pan -101 leave those attributes unchanged, so only the playback volume is
    // set. A volume of -1 keeps the full default, as the row with playback -1 shows.
    ASSERT_TRUE(m_mixer.SetAttributes(voice, 0, c.playback, -101));
    Step(8);
    // The sample gain is playback × sample volume × master, each out of 100. For row 50, 50, 40,
    // 50 that is 0.5 × 0.5 × 0.5 = 0.125. Playback 250 and sample volume 400 are held to 100,
    // giving 1.0.
    EXPECT_FLOAT_EQ(Left(3), 0.5f * c.sampleGain);
    EXPECT_FLOAT_EQ(Right(3), 0.5f * c.sampleGain);

    m_mixer.Stop(voice);
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(64), 0);
    ASSERT_TRUE(m_mixer.Play(stream, false));
    Step(8);
    // Streams ignore the sample volume and the voice's playback volume. Frame 3 of the ramp,
    // 0.004, is scaled by stream × master, which is 0.4 × 0.5 = 0.2 in the fourth row.
    EXPECT_FLOAT_EQ(Left(3), 0.004f * c.streamGain);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MixerGains,
                         ::testing::Values(GainCase{100, 100, 100, 100, 1.0f, 1.0f},
                                           GainCase{50, 100, 100, 100, 0.5f, 1.0f},
                                           GainCase{50, 50, 100, 100, 0.25f, 1.0f},
                                           GainCase{50, 50, 40, 50, 0.125f, 0.2f},
                                           GainCase{80, 50, 100, 25, 0.1f, 0.25f},
                                           GainCase{100, 100, 100, 0, 0.0f, 0.0f},
                                           GainCase{-1, 30, 70, 100, 0.3f, 0.7f},
                                           GainCase{250, 400, 100, 100, 1.0f, 1.0f}));

TEST_F(MixerTest, VolumesAreOnTheMaximumVolumeScale)
{
    EXPECT_EQ(m_mixer.GetConfig(bass::Config::MaxVolume), 100u);
    EXPECT_EQ(m_mixer.GetConfig(bass::Config::SampleVolume), 100u);
    EXPECT_EQ(m_mixer.GetConfig(bass::Config::StreamVolume), 100u);
    EXPECT_EQ(m_mixer.MasterVolume(), 100u);
    EXPECT_FALSE(m_mixer.SetConfig(bass::Config::MaxVolume, 0));
    // Raising the maximum to 1000 leaves the global sample volume at 100, now one tenth of the
    // maximum, while master 500 becomes one half.
    ASSERT_TRUE(m_mixer.SetConfig(bass::Config::MaxVolume, 1000));
    m_mixer.SetMasterVolume(500);
    EXPECT_EQ(m_mixer.MasterVolume(), 500u);
    Started(Sample(Constant(16, 0.5f)));
    Step(4);
    EXPECT_FLOAT_EQ(Left(0), 0.5f * 0.1f * 0.5f); // global sample volume 100 of 1000
}

TEST_F(MixerTest, PanTurnsOneSideDown)
{
    const Handle voice = Started(Sample(Constant(16, 0.5f)));
    // Pan 100 sends everything to the right: the left falls to 0 and the right keeps 0.5.
    ASSERT_TRUE(m_mixer.SetAttributes(voice, 0, -1, 100));
    Step(2);
    EXPECT_FLOAT_EQ(Left(0), 0.0f);
    EXPECT_FLOAT_EQ(Right(0), 0.5f);
    ASSERT_TRUE(m_mixer.SetAttributes(voice, -1, 50, -101)); // keeps the pan
    bass::Attributes attributes;
    // Frequency -1 and pan -101 keep their values, so only the volume changed, to 50.
    ASSERT_TRUE(m_mixer.GetAttributes(voice, attributes));
    EXPECT_EQ(attributes.frequency, 44100);
    EXPECT_EQ(attributes.volume, 50);
    EXPECT_EQ(attributes.pan, 100);
    EXPECT_FALSE(m_mixer.SetAttributes(voice, 22050, 10, 0)); // no rate change, nothing set
    ASSERT_TRUE(m_mixer.GetAttributes(voice, attributes));
    EXPECT_EQ(attributes.volume, 50);
}

TEST_F(MixerTest, OneShotEndsAfterItsFrames)
{
    const Handle voice = Started(Sample(Ramp(100)));
    // Frames 0 to 59 play first, the last being 0.060, and the voice keeps playing with 40 frames
    // left.
    Step(60);
    EXPECT_FLOAT_EQ(Left(59), 0.060f);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Playing);
    Step(60);
    // The second block plays frames 60 to 99 at positions 0 to 39, then silence. The voice stops
    // within this same Render, leaving no playbacks.
    EXPECT_FLOAT_EQ(Left(39), 0.100f);
    EXPECT_FLOAT_EQ(Right(39), -0.100f);
    EXPECT_FLOAT_EQ(Left(40), 0.0f);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Stopped);
    EXPECT_EQ(m_mixer.PlaybackCount(), 0u);
}

TEST_F(MixerTest, OneShotEndingOnTheLastFrameOfABlockIsOverAtOnce)
{
    const Handle voice = Started(Sample(Ramp(100)));
    // The sample ends exactly at the end of the block, and it must already count as stopped, not
    // only after the next Render.
    Step(100);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Stopped);
}

TEST_F(MixerTest, LoopWrapsAroundItsStart)
{
    const Handle voice = Started(Sample(Ramp(10), 10, bass::FlagLoop));
    // 25 frames of a 10-frame loop wrap twice, so positions 10 and 20 return to frame 0, value
    // 0.001.
    Step(25);
    for (size_t k = 0; k < 25; ++k)
        EXPECT_FLOAT_EQ(Left(k), static_cast<float>(k % 10 + 1) / 1000.0f) << k;
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Playing);
}

// A mono source comes decoded with two equal channels; it is kept once and still sounds on both
// sides, panned and looped as any sample.
TEST_F(MixerTest, MonoSoundPlaysOnBothSides)
{
    std::vector<float> frames;
    for (int k = 1; k <= 10; ++k)
        frames.insert(frames.end(), 2, static_cast<float>(k) / 1000.0f);
    // Frames are played one per rendered frame although 22050 Hz is declared. GetInfo reports the
    // declared rate and channel count.
    const Handle voice = Started(m_mixer.AddSample(frames, 22050, 1, 10, bass::FlagLoop));
    // Pan -50 halves the right side and leaves the left whole.
    ASSERT_TRUE(m_mixer.SetAttributes(voice, 0, -1, -50));
    Step(25);
    for (size_t k = 0; k < 25; ++k)
    {
        EXPECT_FLOAT_EQ(Left(k), static_cast<float>(k % 10 + 1) / 1000.0f) << k;
        EXPECT_FLOAT_EQ(Right(k), 0.5f * static_cast<float>(k % 10 + 1) / 1000.0f) << k;
    }
    bass::ChannelInfo info;
    ASSERT_TRUE(m_mixer.GetInfo(voice, info));
    EXPECT_EQ(info.frequency, 22050u);
    EXPECT_EQ(info.channels, 1u);
}

TEST_F(MixerTest, FlippingTheLoopFlagMakesAOneShotLoop)
{
    const Handle voice = m_mixer.GetChannel(Sample(Ramp(10)));
    bass::ChannelInfo info;
    ASSERT_TRUE(m_mixer.GetInfo(voice, info));
    EXPECT_EQ(info.flags & bass::FlagLoop, 0u);
    // XOR flips only the loop bit. Frame 34 then falls at position 4 of the fourth pass, 0.005.
    ASSERT_TRUE(m_mixer.SetFlags(voice, info.flags ^ bass::FlagLoop));
    ASSERT_TRUE(m_mixer.Play(voice, false));
    Step(35);
    EXPECT_FLOAT_EQ(Left(34), 0.005f);
    ASSERT_TRUE(m_mixer.GetInfo(voice, info));
    EXPECT_EQ(info.flags, bass::FlagLoop);
    EXPECT_EQ(info.frequency, 44100u);
    EXPECT_EQ(info.channels, 2u);
}

TEST_F(MixerTest, EleventhOverlappingPlaybackOfALimitOfTenGetsNoChannel)
{
    // Ten playbacks of 0.01 sum to 0.1, and an eleventh request returns handle 0 because the limit
    // is reached.
    const Handle sample = Sample(Constant(1000, 0.01f), 10);
    std::vector<Handle> voices;
    for (int i = 0; i < 10; ++i)
        voices.push_back(Started(sample));
    EXPECT_EQ(m_mixer.GetChannel(sample), 0u);
    Step(10);
    EXPECT_FLOAT_EQ(Left(0), 0.1f);
    // Another sample is not limited by this one's playbacks.
    EXPECT_NE(m_mixer.GetChannel(Sample(Constant(10, 0.0f), 1)), 0u);

    // Stopping one playback frees exactly one place: one more channel is granted, then the limit
    // is reached again.
    m_mixer.Stop(voices[3]);
    EXPECT_NE(Started(sample), 0u);
    EXPECT_EQ(m_mixer.GetChannel(sample), 0u);
}

TEST_F(MixerTest, EndedPlaybacksFreeTheirPlace)
{
    // Both playbacks end within a 10-frame render, which frees their places for a new one.
    const Handle sample = Sample(Constant(10, 0.01f), 2);
    Started(sample);
    Started(sample);
    EXPECT_EQ(m_mixer.GetChannel(sample), 0u);
    Step(10);
    EXPECT_NE(Started(sample), 0u);
}

TEST_F(MixerTest, PlaybackNeverStartedGivesUpItsPlace)
{
    const Handle sample = Sample(Constant(10, 0.01f), 1);
    // With a limit of 1, a channel that never played gives its place to the next request, and the
    // older handle can no longer play.
    const Handle idle = m_mixer.GetChannel(sample);
    const Handle next = m_mixer.GetChannel(sample);
    EXPECT_NE(next, 0u);
    EXPECT_FALSE(m_mixer.Play(idle, false));
    EXPECT_TRUE(m_mixer.Play(next, false));
    EXPECT_EQ(m_mixer.GetChannel(sample), 0u);
}

TEST_F(MixerTest, PauseThenStartResumesAtTheSamePosition)
{
    const Handle voice = Started(Sample(Ramp(1000)));
    // Pause mutes 300 frames without moving the position or changing the voice's state. On resume,
    // frame 100 (0.101) follows.
    Step(100);
    m_mixer.SetPaused(true);
    Step(300);
    EXPECT_FLOAT_EQ(Left(0), 0.0f);
    EXPECT_FLOAT_EQ(Left(299), 0.0f);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Playing);
    m_mixer.SetPaused(false);
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.101f);
}

TEST_F(MixerTest, RestartPlaysFromTheFirstFrame)
{
    const Handle voice = Started(Sample(Ramp(100)));
    Step(50);
    // Play without restart on a playing voice continues at frame 50 (0.051). With restart it
    // begins again at frame 0 (0.001).
    ASSERT_TRUE(m_mixer.Play(voice, false));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.051f);
    ASSERT_TRUE(m_mixer.Play(voice, true));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.001f);
}

TEST_F(MixerTest, StaleHandlesAreNoOps)
{
    const Handle sample = Sample(Constant(100, 0.25f), 10);
    const Handle old = Started(sample);
    ASSERT_TRUE(m_mixer.Stop(old));
    // The new channel reuses the freed slot. Its handle shares the upper 16 bits with the old one
    // but differs as a whole, so the old handle no longer matches.
    const Handle reused = Started(sample); // takes the freed slot
    ASSERT_NE(reused, old);
    EXPECT_EQ(reused & 0xFFFF0000u, old & 0xFFFF0000u);

    bass::ChannelInfo info;
    bass::Attributes attributes;
    // Each kind of invalid handle is tried: the stopped old channel, 0, a sample handle used as a
    // channel, and all bits set. Every call must fail or report the channel as stopped.
    for (Handle stale : {old, Handle{0}, sample, Handle{0xFFFFFFFFu}})
    {
        EXPECT_FALSE(m_mixer.Stop(stale));
        EXPECT_FALSE(m_mixer.Play(stale, true));
        EXPECT_FALSE(m_mixer.SetAttributes(stale, 0, 0, -101));
        EXPECT_FALSE(m_mixer.SetFlags(stale, bass::FlagLoop));
        EXPECT_FALSE(m_mixer.GetInfo(stale, info));
        EXPECT_FALSE(m_mixer.GetAttributes(stale, attributes));
        EXPECT_EQ(m_mixer.IsActive(stale), ChannelState::Stopped);
        EXPECT_FALSE(m_mixer.FreeStream(stale));
    }
    // A channel handle is not a sample, so it yields no channel and cannot be freed as one, while
    // the reused channel keeps playing.
    EXPECT_EQ(m_mixer.GetChannel(old), 0u);
    EXPECT_FALSE(m_mixer.FreeSample(old));
    EXPECT_EQ(m_mixer.IsActive(reused), ChannelState::Playing);
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.25f);
}

TEST_F(MixerTest, FreeingASampleEndsItsPlaybacksAndStalesItsHandle)
{
    const Handle sample = Sample(Constant(100, 0.25f));
    const Handle voice = Started(sample);
    // Freeing the sample stops its playbacks, so the next render is silent and a second free
    // fails.
    ASSERT_TRUE(m_mixer.FreeSample(sample));
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Stopped);
    EXPECT_EQ(m_mixer.GetChannel(sample), 0u);
    EXPECT_FALSE(m_mixer.FreeSample(sample));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.0f);
}

TEST_F(MixerTest, ResetStalesEveryHandleButKeepsVolumes)
{
    m_mixer.SetConfig(bass::Config::StreamVolume, 40);
    const Handle sample = Sample(Constant(100, 0.25f));
    const Handle voice = Started(sample);
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(10), 0);
    // Reset sets the new rate and invalidates every handle, but the stream volume of 40 set
    // beforehand survives.
    m_mixer.Reset(48000);
    EXPECT_EQ(m_mixer.Rate(), 48000u);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Stopped);
    EXPECT_FALSE(m_mixer.FreeSample(sample));
    EXPECT_FALSE(m_mixer.FreeStream(stream));
    EXPECT_EQ(m_mixer.GetConfig(bass::Config::StreamVolume), 40u);
}

TEST_F(MixerTest, LoudMixIsClipped)
{
    // 0.75 - 0.75 + 0.75 = 0.75 passes unchanged. A fourth 0.75 takes the sum to 1.5, which is
    // clipped to 1.0, so clipping applies to the total, not to each voice.
    Started(Sample(Constant(10, 0.75f)));
    Started(Sample(Constant(10, -0.75f)));
    Started(Sample(Constant(10, 0.75f)));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.75f);
    Started(Sample(Constant(10, 0.75f)));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 1.0f);
}

TEST_F(MixerTest, StreamEndsButStaysAndRestarts)
{
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(30), 0);
    EXPECT_EQ(m_mixer.IsActive(stream), ChannelState::Stopped);
    // A 30-frame stream in a 40-frame block: frame 29 is the last sound, 0.030, then silence. At
    // its end the stream stops but stays registered, and Play with restart rewinds it.
    ASSERT_TRUE(m_mixer.Play(stream, true));
    Step(40);
    EXPECT_FLOAT_EQ(Left(29), 0.030f);
    EXPECT_FLOAT_EQ(Left(30), 0.0f);
    EXPECT_EQ(m_mixer.IsActive(stream), ChannelState::Stopped);
    ASSERT_TRUE(m_mixer.Play(stream, true));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.001f);
    EXPECT_EQ(m_mixer.StreamCount(), 1u);
    // Only FreeStream removes the stream; after that its handle no longer plays.
    ASSERT_TRUE(m_mixer.FreeStream(stream));
    EXPECT_EQ(m_mixer.StreamCount(), 0u);
    EXPECT_FALSE(m_mixer.Play(stream, true));
}

TEST_F(MixerTest, StoppedStreamKeepsItsPosition)
{
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(30), 0);
    ASSERT_TRUE(m_mixer.Play(stream, false));
    Step(10);
    // Stop keeps the stream's position. After 10 frames played, Play resumes at frame 10 (0.011),
    // and the blocks rendered while stopped are silent.
    ASSERT_TRUE(m_mixer.Stop(stream));
    Step(5);
    EXPECT_FLOAT_EQ(Left(0), 0.0f);
    ASSERT_TRUE(m_mixer.Play(stream, false));
    Step(1);
    EXPECT_FLOAT_EQ(Left(0), 0.011f);
}

TEST_F(MixerTest, LoopingStreamWrapsWithinOneBlock)
{
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(7), 0);
    bass::ChannelInfo info;
    ASSERT_TRUE(m_mixer.GetInfo(stream, info));
    EXPECT_EQ(info.frequency, 22050u);
    EXPECT_EQ(info.channels, 1u);
    // A 7-frame stream looped through a 20-frame block wraps twice within one Render, at positions
    // 7 and 14.
    ASSERT_TRUE(m_mixer.SetFlags(stream, info.flags ^ bass::FlagLoop));
    ASSERT_TRUE(m_mixer.Play(stream, true));
    Step(20);
    for (size_t k = 0; k < 20; ++k)
        EXPECT_FLOAT_EQ(Left(k), static_cast<float>(k % 7 + 1) / 1000.0f) << k;
    EXPECT_EQ(m_mixer.IsActive(stream), ChannelState::Playing);
}

TEST_F(MixerTest, EmptyLoopingSoundsEnd)
{
    // A loop with no frames to play must still end, both for a sample and for a stream.
    const Handle voice = Started(Sample({}, 10, bass::FlagLoop));
    const Handle stream = m_mixer.AddStream(std::make_unique<RampSource>(0), bass::FlagLoop);
    ASSERT_TRUE(m_mixer.Play(stream, true));
    Step(10);
    EXPECT_EQ(m_mixer.IsActive(voice), ChannelState::Stopped);
    EXPECT_EQ(m_mixer.IsActive(stream), ChannelState::Stopped);
}
