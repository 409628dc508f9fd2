/*
 * Keeps samples, their playbacks (voices) and streams in handle tables and mixes the playing ones
 * into interleaved stereo float. A sample's decoded frames sit behind a shared pointer that each
 * voice copies, so a voice can read them without looking up its sample. Render clears the output,
 * gives silence while paused, scales each voice by its own volume times the sample volume times
 * the master, and each stream by its volume times the stream volume times the master. Every volume
 * is a fraction of m_maxVolume. Stop removes a voice but only halts a stream, which keeps its
 * position.
 */
#include "compat/bass/Mixer.h"

#include <algorithm>

namespace bass
{

namespace
{
// Highest value SetConfig accepts for MaxVolume.
constexpr uint32_t MaxVolumeLimit = 10000;
// Pan value SetAttributes takes as "leave the pan as it is".
constexpr int PanKeep = -101;
constexpr int FrequencyKeep = -1;

// Linear balance: pan 40 gives left 0.6 and right 1.0, pan -40 gives left 1.0 and right 0.6; at 0
// both sides stay at full.
float LeftPan(int pan)
{
    return pan > 0 ? static_cast<float>(100 - pan) / 100.0f : 1.0f;
}
float RightPan(int pan)
{
    return pan < 0 ? static_cast<float>(100 + pan) / 100.0f : 1.0f;
}

// in holds channels (1 or 2) per frame; one channel plays on both sides.
void AddScaled(const float* in, uint32_t channels, float* out, size_t frames, float left,
               float right)
{
    // For one channel both sides read the same float.
    const size_t second = channels > 1 ? 1 : 0;
    for (size_t i = 0; i < frames; ++i)
    {
        out[2 * i] += in[channels * i] * left;
        out[2 * i + 1] += in[channels * i + second] * right;
    }
}

// The left channel of stereo frames alone.
std::vector<float> LeftChannel(const std::vector<float>& stereo)
{
    // One float per stereo frame; an odd trailing float is dropped.
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = stereo[2 * i];
    return left;
}
} // namespace

Mixer::Mixer(uint32_t rate) : m_rate(rate) {}

// Samples are cleared after their voices, and the volume settings are not touched.
void Mixer::Reset(uint32_t rate)
{
    m_voices.Clear();
    m_streams.Clear();
    m_samples.Clear();
    m_rate = rate;
    m_paused = false;
}

uint32_t Mixer::GetConfig(Config option) const
{
    switch (option)
    {
    case Config::MaxVolume:
        return m_maxVolume;
    case Config::SampleVolume:
        return m_sampleVolume;
    case Config::StreamVolume:
        return m_streamVolume;
    }
    // Option values outside the three cases read as 0.
    return 0;
}

bool Mixer::SetConfig(Config option, uint32_t value)
{
    switch (option)
    {
    case Config::MaxVolume:
        // Zero is refused because Gain divides by the maximum.
        if (value == 0 || value > MaxVolumeLimit)
            return false;
        m_maxVolume = value;
        return true;
    case Config::SampleVolume:
        // Capped at the current maximum; should the maximum later drop, Gain caps again when
        // mixing.
        m_sampleVolume = std::min(value, m_maxVolume);
        return true;
    case Config::StreamVolume:
        m_streamVolume = std::min(value, m_maxVolume);
        return true;
    }
    return false;
}

void Mixer::SetMasterVolume(uint32_t volume)
{
    m_master = std::min(volume, m_maxVolume);
}

Handle Mixer::AddSample(std::vector<float> frames, uint32_t sourceFrequency,
                        uint32_t sourceChannels, uint32_t maxPlaybacks, uint32_t flags)
{
    // With no playback allowed GetChannel could never give one, so the sample is refused.
    if (maxPlaybacks == 0)
        return 0;
    // Sounds of the game are mostly mono: kept once, a mono sound takes half the memory.
    const uint32_t channels = sourceChannels == 1 ? 1 : 2;
    if (channels == 1)
        frames = LeftChannel(frames);
    Sample sample{std::make_shared<const std::vector<float>>(std::move(frames)),
                  channels,
                  sourceFrequency,
                  sourceChannels,
                  maxPlaybacks,
                  flags & FlagLoop};
    return m_samples.Add(std::move(sample));
}

bool Mixer::FreeSample(Handle sample)
{
    if (!m_samples.Find(sample))
        return false;
    // The callback's false drops the voice, so every playback of this sample goes before the
    // sample itself.
    m_voices.ForEach([sample](Handle, Voice& voice) { return voice.sample != sample; });
    return m_samples.Remove(sample);
}

Handle Mixer::GetChannel(Handle sampleHandle)
{
    const Sample* sample = m_samples.Find(sampleHandle);
    if (!sample)
        return 0;
    // Counts every playback of the sample, started or not, and remembers the first one not
    // started.
    uint32_t count = 0;
    Handle unstarted = 0;
    m_voices.ForEach(
        [&](Handle handle, Voice& voice)
        {
            if (voice.sample == sampleHandle)
            {
                ++count;
                if (!voice.controls.playing && !unstarted)
                    unstarted = handle;
            }
            return true;
        });
    if (count >= sample->maxPlaybacks)
    {
        // A playback that was never started gives its place up, so idle handles cannot block
        // the sample for good.
        if (!unstarted)
            return 0;
        m_voices.Remove(unstarted);
    }
    // A new voice starts at full volume, centred, not playing and at frame 0, with its own
    // reference to the sample's frames.
    Voice voice{sampleHandle,
                sample->frames,
                sample->channels,
                sample->sourceFrequency,
                sample->sourceChannels,
                Controls{m_maxVolume, 0, sample->flags, false},
                0};
    return m_voices.Add(std::move(voice));
}

Handle Mixer::AddStream(std::unique_ptr<ISource> source, uint32_t flags)
{
    if (!source)
        return 0;
    // Streams start like voices: full volume, centred, not playing, with only the loop flag kept.
    return m_streams.Add(Stream{std::move(source), Controls{m_maxVolume, 0, flags & FlagLoop}});
}

bool Mixer::FreeStream(Handle stream)
{
    return m_streams.Remove(stream);
}

// Voices are looked up before streams; a stale handle gives null, which every caller treats as
// failure.
Mixer::Controls* Mixer::ControlsOf(Handle channel)
{
    if (Voice* voice = m_voices.Find(channel))
        return &voice->controls;
    if (Stream* stream = m_streams.Find(channel))
        return &stream->controls;
    return nullptr;
}

const Mixer::Controls* Mixer::ControlsOf(Handle channel) const
{
    // Shares the lookup; nothing is changed through the non-const path.
    return const_cast<Mixer*>(this)->ControlsOf(channel);
}

bool Mixer::Play(Handle channel, bool restart)
{
    Controls* controls = ControlsOf(channel);
    if (!controls)
        return false;
    // Restarting puts a voice back at frame 0 and rewinds a stream; here the handle is a stream,
    // since ControlsOf found it and it is no voice. A failed rewind leaves the playing flag
    // unchanged.
    if (restart)
    {
        if (Voice* voice = m_voices.Find(channel))
            voice->position = 0;
        else if (!m_streams.Find(channel)->source->Rewind())
            return false;
    }
    // Without restart the channel resumes where it was.
    controls->playing = true;
    return true;
}

bool Mixer::Stop(Handle channel)
{
    // Removing the voice is what makes its handle stale.
    if (m_voices.Remove(channel))
        return true;
    if (Stream* stream = m_streams.Find(channel))
    {
        stream->controls.playing = false;
        return true;
    }
    return false;
}

ChannelState Mixer::IsActive(Handle channel) const
{
    const Controls* controls = ControlsOf(channel);
    // Stale handles report Stopped.
    return controls && controls->playing ? ChannelState::Playing : ChannelState::Stopped;
}

bool Mixer::SetAttributes(Handle channel, int frequency, int volume, int pan)
{
    Controls* controls = ControlsOf(channel);
    // Playing at another rate than the source's is not supported.
    if (!controls || (frequency != 0 && frequency != FrequencyKeep))
        return false;
    // Negative volume keeps the old one; larger values are capped at the maximum, and the pan is
    // clamped to -100..100.
    if (volume >= 0)
        controls->volume = std::min(static_cast<uint32_t>(volume), m_maxVolume);
    if (pan != PanKeep)
        controls->pan = std::clamp(pan, -100, 100);
    return true;
}

bool Mixer::GetAttributes(Handle channel, Attributes& attributes) const
{
    ChannelInfo info;
    if (!GetInfo(channel, info))
        return false;
    const Controls* controls = ControlsOf(channel);
    // The frequency reported is always the source's.
    attributes.frequency = static_cast<int>(info.frequency);
    // Capped again, since the maximum may have dropped after this volume was set.
    attributes.volume = static_cast<int>(std::min(controls->volume, m_maxVolume));
    attributes.pan = controls->pan;
    return true;
}

bool Mixer::GetInfo(Handle channel, ChannelInfo& info) const
{
    if (const Voice* voice = m_voices.Find(channel))
    {
        info = {voice->sourceFrequency, voice->sourceChannels, voice->controls.flags};
        return true;
    }
    if (const Stream* stream = m_streams.Find(channel))
    {
        info = {stream->source->SourceFrequency(), stream->source->SourceChannels(),
                stream->controls.flags};
        return true;
    }
    return false;
}

bool Mixer::SetFlags(Handle channel, uint32_t flags)
{
    Controls* controls = ControlsOf(channel);
    if (!controls)
        return false;
    controls->flags = flags & FlagLoop;
    return true;
}

// With a maximum of 100, volume 50 gives 0.5, and any volume above the maximum gives 1.0.
float Mixer::Gain(uint32_t volume) const
{
    return static_cast<float>(std::min(volume, m_maxVolume)) / static_cast<float>(m_maxVolume);
}

void Mixer::Render(float* out, size_t frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    if (m_paused)
        return;
    // Products of fractions: master 80, sample volume 50 and voice volume 100 give 0.8 * 0.5 * 1.0
    // = 0.4.
    const float master = Gain(m_master);
    const float samples = Gain(m_sampleVolume) * master;
    const float streams = Gain(m_streamVolume) * master;
    m_voices.ForEach(
        [&](Handle, Voice& voice)
        {
            // A stopped voice is kept; a playing one is dropped once MixVoice reports its end.
            return !voice.controls.playing ||
                   MixVoice(voice, Gain(voice.controls.volume) * samples, out, frames);
        });
    m_streams.ForEach(
        [&](Handle, Stream& stream)
        {
            if (stream.controls.playing)
                MixStream(stream, Gain(stream.controls.volume) * streams, out, frames);
            return true;
        });
    // Clamped only after all channels are summed.
    for (size_t i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

bool Mixer::MixVoice(Voice& voice, float gain, float* out, size_t frames)
{
    const std::vector<float>& data = *voice.frames;
    // Length in frames: floats per frame equal the stored channel count.
    const size_t length = data.size() / voice.channels;
    const float left = gain * LeftPan(voice.controls.pan);
    const float right = gain * RightPan(voice.controls.pan);
    size_t done = 0;
    while (done < frames)
    {
        if (voice.position >= length)
        {
            // An empty sample stops even when looping, so the loop cannot spin on zero frames.
            if (!(voice.controls.flags & FlagLoop) || length == 0)
                return false;
            voice.position = 0;
        }
        const size_t n = std::min(frames - done, length - voice.position);
        AddScaled(data.data() + voice.channels * voice.position, voice.channels, out + 2 * done, n,
                  left, right);
        voice.position += n;
        done += n;
    }
    // A one-shot that has just played its last frame is over now, not one callback later.
    return voice.position < length || (voice.controls.flags & FlagLoop);
}

void Mixer::MixStream(Stream& stream, float gain, float* out, size_t frames)
{
    // One scratch buffer, grown to the largest request and shared by every stream.
    if (m_scratch.size() < 2 * frames)
        m_scratch.resize(2 * frames);
    const float left = gain * LeftPan(stream.controls.pan);
    const float right = gain * RightPan(stream.controls.pan);
    size_t done = 0;
    bool rewound = false;
    while (done < frames)
    {
        const size_t n = stream.source->Read(m_scratch.data(), frames - done);
        AddScaled(m_scratch.data(), 2, out + 2 * done, n, left, right);
        done += n;
        // Any frame read re-arms the rewind, so a looping stream may start over at each end.
        if (n > 0)
            rewound = false;
        if (done == frames)
            break;
        // At the end: a looping stream starts over, unless it gives nothing even from the start.
        if (!(stream.controls.flags & FlagLoop) || rewound || !stream.source->Rewind())
        {
            stream.controls.playing = false;
            return;
        }
        rewound = true;
    }
}

} // namespace bass
