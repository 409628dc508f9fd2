#pragma once

#include "compat/bass/ISource.h"
#include "compat/bass/SlotTable.h"
#include "compat/bass/Types.h"

#include <memory>
#include <vector>

namespace bass
{

// Samples, their playbacks and streams, mixed into interleaved stereo float. Not locked: the
// caller serialises Render against every other call (the output holds the device lock).
class Mixer
{
public:
    explicit Mixer(uint32_t rate = 44100);

    uint32_t Rate() const { return m_rate; }
    // Drops every sample, playback and stream; their handles go stale. Volumes stay.
    void Reset(uint32_t rate);

    uint32_t GetConfig(Config option) const;
    bool SetConfig(Config option, uint32_t value);
    uint32_t MasterVolume() const { return m_master; }
    void SetMasterVolume(uint32_t volume);

    // frames: interleaved stereo at Rate(); of a mono source (sourceChannels 1) both channels are
    // equal and kept once. maxPlaybacks: how many playbacks may sound at once.
    Handle AddSample(std::vector<float> frames, uint32_t sourceFrequency, uint32_t sourceChannels,
                     uint32_t maxPlaybacks, uint32_t flags);
    // Also ends every playback of the sample.
    bool FreeSample(Handle sample);
    // A new playback, not yet started; 0 when the sample's playbacks are all sounding.
    Handle GetChannel(Handle sample);

    Handle AddStream(std::unique_ptr<ISource> source, uint32_t flags);
    bool FreeStream(Handle stream);

    // Channels are sample playbacks and streams. A playback that is stopped or has ended is
    // gone (its handle is stale); a stream stays and keeps its position.
    bool Play(Handle channel, bool restart);
    bool Stop(Handle channel);
    ChannelState IsActive(Handle channel) const;
    // frequency: 0 or -1 only (no rate change); volume: negative keeps; pan: -101 keeps.
    bool SetAttributes(Handle channel, int frequency, int volume, int pan);
    bool GetAttributes(Handle channel, Attributes& attributes) const;
    bool GetInfo(Handle channel, ChannelInfo& info) const;
    bool SetFlags(Handle channel, uint32_t flags);

    // While paused, Render gives silence and nothing moves.
    void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }

    void Render(float* out, size_t frames);

    size_t PlaybackCount() const { return m_voices.Count(); }
    size_t StreamCount() const { return m_streams.Count(); }

private:
    struct Sample
    {
        std::shared_ptr<const std::vector<float>> frames;
        uint32_t channels; // of frames: 1 plays on both sides
        uint32_t sourceFrequency;
        uint32_t sourceChannels;
        uint32_t maxPlaybacks;
        uint32_t flags;
    };
    struct Controls
    {
        uint32_t volume;
        int pan = 0;
        uint32_t flags;
        bool playing = false;
    };
    struct Voice
    {
        Handle sample;
        std::shared_ptr<const std::vector<float>> frames;
        uint32_t channels;
        uint32_t sourceFrequency;
        uint32_t sourceChannels;
        Controls controls;
        size_t position = 0;
    };
    struct Stream
    {
        std::unique_ptr<ISource> source;
        Controls controls;
    };

    Controls* ControlsOf(Handle channel);
    const Controls* ControlsOf(Handle channel) const;
    float Gain(uint32_t volume) const;
    // Adds the voice's next frames; false once a one-shot has ended.
    bool MixVoice(Voice& voice, float gain, float* out, size_t frames);
    void MixStream(Stream& stream, float gain, float* out, size_t frames);

    uint32_t m_rate;
    uint32_t m_maxVolume = 100;
    uint32_t m_sampleVolume = 100;
    uint32_t m_streamVolume = 100;
    uint32_t m_master = 100;
    bool m_paused = false;
    SlotTable<Sample> m_samples{Kind::Sample};
    SlotTable<Voice> m_voices{Kind::Channel};
    SlotTable<Stream> m_streams{Kind::Stream};
    std::vector<float> m_scratch;
};

} // namespace bass
