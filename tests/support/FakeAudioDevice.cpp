/*
 * Implements the recording fake. Each call that changes state appends a line to m_calls, built
 * from Volume, Flag and the sound names that NameOfSound gives. Each Create call reads the whole
 * byte stream into a FakeSound and wraps it in a sample, stream or music object. That object
 * shares the device's live counter, raising it when built and lowering it when destroyed, so
 * LiveSounds counts the sounds still held. Sample playbacks sit in m_playbacks under ids from
 * m_nextPlayId, while music state is kept on each FakeStream itself.
 */
#include "tests/support/FakeAudioDevice.h"

#include "vesk/audio/Device.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Convert.h"

#include <utility>

namespace test
{

namespace
{
std::string Volume(float volume)
{
    return core::FloatToString(volume);
}

std::string Flag(bool loop)
{
    return loop ? "loop" : "once";
}

// Names a handle: "(none)" when it is empty or its byte stream was missing, "(foreign)" when it is
// not a Fake, and otherwise the stream's name.
template <class Fake, class Interface> std::string NameOfSound(const core::ptr<Interface>& sound)
{
    if (!sound)
        return "(none)";
    const auto* fake = dynamic_cast<const Fake*>(sound.Get());
    if (!fake)
        return "(foreign)";
    return fake->opened ? fake->name : "(none)";
}
} // namespace

FakeSample::FakeSample(FakeSound sound, std::shared_ptr<int> live)
    : FakeSound(std::move(sound)), m_live(std::move(live))
{
    // The counter is shared, so a sound released after the device is gone still updates memory
    // that exists.
    ++*m_live;
}

FakeSample::~FakeSample()
{
    --*m_live;
}

FakeStream::FakeStream(FakeSound sound, std::shared_ptr<int> live)
    : FakeSound(std::move(sound)), m_live(std::move(live))
{
    ++*m_live;
}

FakeStream::~FakeStream()
{
    --*m_live;
}

FakeMusic::FakeMusic(FakeSound sound, std::shared_ptr<int> live)
    : FakeSound(std::move(sound)), m_live(std::move(live))
{
    ++*m_live;
}

FakeMusic::~FakeMusic()
{
    --*m_live;
}

FakeAudioDevice::FakeAudioDevice() : m_live(std::make_shared<int>(0)) {}

void FakeAudioDevice::SetVolume(float volume)
{
    m_volume = volume;
    Record("SetVolume " + Volume(volume));
}

void FakeAudioDevice::SetSfxVolume(float volume)
{
    m_sfxVolume = volume;
    Record("SetSfxVolume " + Volume(volume));
}

void FakeAudioDevice::SetStreamVolume(float volume)
{
    m_streamVolume = volume;
    Record("SetStreamVolume " + Volume(volume));
}

void FakeAudioDevice::SetMusicVolume(float volume)
{
    m_musicVolume = volume;
    Record("SetMusicVolume " + Volume(volume));
}

void FakeAudioDevice::Update()
{
    Record("Update");
}

FakeSound FakeAudioDevice::Read(const core::ptr<io::IStream>& stream) const
{
    FakeSound sound;
    if (!stream)
        return sound;
    sound.opened = true;
    sound.name = stream->Name();
    char buffer[4096];
    // Reads in 4096-byte chunks until Read returns 0; if each read fills the buffer, a 10000-byte
    // stream takes reads of 4096, 4096 and 1808, then one of 0.
    while (const uint32_t got = stream->Read(buffer, sizeof buffer))
        sound.bytes.append(buffer, got);
    return sound;
}

core::ptr<audio::ISample> FakeAudioDevice::CreateSample(const core::ptr<io::IStream>& stream)
{
    auto sample = core::make_ptr<FakeSample>(Read(stream), m_live);
    // The name is taken through the interface pointer, so NameOf applies the same dynamic_cast it
    // uses on handles from callers.
    Record("CreateSample " + NameOf(core::ptr<audio::ISample>(sample)));
    return sample;
}

core::ptr<audio::IStream> FakeAudioDevice::CreateStream(const core::ptr<io::IStream>& stream)
{
    auto music = core::make_ptr<FakeStream>(Read(stream), m_live);
    Record("CreateStream " + NameOf(core::ptr<audio::IStream>(music)));
    return music;
}

core::ptr<audio::IMusic> FakeAudioDevice::CreateMusic(const core::ptr<io::IStream>& stream)
{
    auto music = core::make_ptr<FakeMusic>(Read(stream), m_live);
    Record("CreateMusic " + NameOfSound<FakeMusic>(core::ptr<audio::IMusic>(music)));
    return music;
}

int FakeAudioDevice::PlaySample(const core::ptr<audio::ISample>& sample, float volume, bool loop)
{
    Record("PlaySample " + NameOf(sample) + " " + Volume(volume) + " " + Flag(loop));
    // Ids count up from 0 and are never reused, so an id stays unique after its playback stops.
    const int id = m_nextPlayId++;
    m_playbacks[id] = Playback{sample, volume, loop, true};
    return id;
}

void FakeAudioDevice::StopSample(int playId)
{
    Record("StopSample " + core::IntToString(playId));
    // An unknown id is still recorded but changes nothing.
    const auto found = m_playbacks.find(playId);
    if (found != m_playbacks.end())
        found->second.playing = false;
}

void FakeAudioDevice::SetSampleVolume(int playId, float volume)
{
    Record("SetSampleVolume " + core::IntToString(playId) + " " + Volume(volume));
    const auto found = m_playbacks.find(playId);
    if (found != m_playbacks.end())
        found->second.volume = volume;
}

bool FakeAudioDevice::IsSamplePlaying(int playId)
{
    const Playback* playback = Find(playId);
    return playback && playback->playing;
}

void FakeAudioDevice::PlayMusic(const core::ptr<audio::IStream>& stream, bool loop)
{
    Record("PlayMusic " + NameOf(stream) + " " + Flag(loop));
    m_lastMusic = stream;
    // Only streams made by this fake carry playing state; any other stream is recorded and
    // otherwise ignored.
    if (auto* fake = dynamic_cast<FakeStream*>(stream.Get()))
    {
        fake->playing = true;
        fake->loop = loop;
        // starts counts every PlayMusic and RestartMusic, so a test can tell a restart from a
        // first play.
        ++fake->starts;
    }
}

void FakeAudioDevice::StopMusic(const core::ptr<audio::IStream>& stream)
{
    Record("StopMusic " + NameOf(stream));
    if (auto* fake = dynamic_cast<FakeStream*>(stream.Get()))
        fake->playing = false;
}

void FakeAudioDevice::RestartMusic(const core::ptr<audio::IStream>& stream)
{
    Record("RestartMusic " + NameOf(stream));
    if (auto* fake = dynamic_cast<FakeStream*>(stream.Get()))
    {
        fake->playing = true;
        ++fake->starts;
    }
}

void FakeAudioDevice::HaltMusic(const core::ptr<audio::IStream>& stream)
{
    Record("HaltMusic " + NameOf(stream));
    if (auto* fake = dynamic_cast<FakeStream*>(stream.Get()))
        fake->playing = false;
}

void FakeAudioDevice::Pause(bool pause)
{
    m_paused = pause;
    Record(std::string("Pause ") + (pause ? "true" : "false"));
}

// Unlike StopSample, this writes no line to m_calls.
void FakeAudioDevice::EndPlayback(int playId)
{
    const auto found = m_playbacks.find(playId);
    if (found != m_playbacks.end())
        found->second.playing = false;
}

const FakeAudioDevice::Playback* FakeAudioDevice::Find(int playId) const
{
    const auto found = m_playbacks.find(playId);
    return found == m_playbacks.end() ? nullptr : &found->second;
}

int FakeAudioDevice::PlayingCount() const
{
    int count = 0;
    // Stopped playbacks stay in the map, so each entry's flag has to be checked.
    for (const auto& entry : m_playbacks)
        count += entry.second.playing ? 1 : 0;
    return count;
}

std::string FakeAudioDevice::NameOf(const core::ptr<audio::ISample>& sample)
{
    return NameOfSound<FakeSample>(sample);
}

std::string FakeAudioDevice::NameOf(const core::ptr<audio::IStream>& stream)
{
    return NameOfSound<FakeStream>(stream);
}

ScopedFakeAudioDevice::ScopedFakeAudioDevice()
{
    // Both singletons are destroyed first, so Get builds a fresh facade that takes ownership of
    // the fake, and m_fake is only a plain pointer into it.
    audio::SampleCache::Destroy();
    audio::Device::Destroy();
    auto fake = std::make_unique<FakeAudioDevice>();
    m_fake = fake.get();
    audio::Device::Get().SetImplementation(std::move(fake));
}

ScopedFakeAudioDevice::~ScopedFakeAudioDevice()
{
    // After this m_fake dangles, since the fake dies with the facade.
    audio::SampleCache::Destroy();
    audio::Device::Destroy();
}

} // namespace test
