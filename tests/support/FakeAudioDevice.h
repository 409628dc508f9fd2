#pragma once

#include "vesk/audio/IDevice.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test
{

// What a fake sound was made from. name: the byte stream's name, "" for an empty handle.
struct FakeSound
{
    std::string name;
    std::string bytes;
    bool opened = false; // the byte stream was there (it may still have been empty)
};

class FakeSample final : public audio::ISample, public FakeSound
{
public:
    FakeSample(FakeSound sound, std::shared_ptr<int> live);
    ~FakeSample() override;

private:
    std::shared_ptr<int> m_live;
};

class FakeStream final : public audio::IStream, public FakeSound
{
public:
    FakeStream(FakeSound sound, std::shared_ptr<int> live);
    ~FakeStream() override;

    bool playing = false;
    bool loop = false;
    int starts = 0; // PlayMusic and RestartMusic

private:
    std::shared_ptr<int> m_live;
};

class FakeMusic final : public audio::IMusic, public FakeSound
{
public:
    FakeMusic(FakeSound sound, std::shared_ptr<int> live);
    ~FakeMusic() override;

private:
    std::shared_ptr<int> m_live;
};

// An audio device that plays nothing and remembers what it was asked. Every call that changes
// something adds a line to m_calls, so a test can check what was played and in which order:
//   "SetVolume 0.25"  "SetSfxVolume 0.5"  "SetStreamVolume 1"  "SetMusicVolume 0"  "Update"
//   "Pause true"  "CreateSample data/sfx/click.wav"  "CreateStream data/music/a.ogg"
//   "CreateMusic x.mod"  "PlaySample click.wav -1 once"  "PlaySample data/sfx/hum.wav 0.5 loop"
//   "StopSample 3"  "SetSampleVolume 3 0.2"  "PlayMusic data/music/a.ogg loop"
//   "StopMusic data/music/a.ogg"  "RestartMusic ..."  "HaltMusic ..."
// Sounds are named by their byte stream's name, "(none)" for an empty handle (a missing file)
// and "(foreign)" for a handle the fake did not make. Volumes are kept as given, unclamped.
// Play ids count up from 0; a playback plays until stopped or ended with EndPlayback.
class FakeAudioDevice : public audio::IDevice
{
public:
    struct Playback
    {
        core::ptr<audio::ISample> sample;
        float volume = -1.0f;
        bool loop = false;
        bool playing = true;
    };

    FakeAudioDevice();

    void SetVolume(float volume) override;
    float GetVolume() override { return m_volume; }
    void SetSfxVolume(float volume) override;
    float GetSfxVolume() override { return m_sfxVolume; }
    void SetStreamVolume(float volume) override;
    float GetStreamVolume() override { return m_streamVolume; }
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override { return m_musicVolume; }
    void Update() override;
    core::ptr<audio::ISample> CreateSample(const core::ptr<io::IStream>& stream) override;
    core::ptr<audio::IStream> CreateStream(const core::ptr<io::IStream>& stream) override;
    core::ptr<audio::IMusic> CreateMusic(const core::ptr<io::IStream>& stream) override;
    int PlaySample(const core::ptr<audio::ISample>& sample, float volume, bool loop) override;
    void StopSample(int playId) override;
    void SetSampleVolume(int playId, float volume) override;
    bool IsSamplePlaying(int playId) override;
    void PlayMusic(const core::ptr<audio::IStream>& stream, bool loop) override;
    void StopMusic(const core::ptr<audio::IStream>& stream) override;
    void RestartMusic(const core::ptr<audio::IStream>& stream) override;
    void HaltMusic(const core::ptr<audio::IStream>& stream) override;
    void Pause(bool pause) override;

    // As if the playback's sound had run out: IsSamplePlaying reports false from now on.
    void EndPlayback(int playId);
    // The playback of an id, or null when the id was never handed out.
    const Playback* Find(int playId) const;
    // How many playbacks are playing.
    int PlayingCount() const;
    // How many sounds this fake made are still held somewhere.
    int LiveSounds() const { return *m_live; }
    // The last stream given to PlayMusic.
    const core::ptr<audio::IStream>& LastMusic() const { return m_lastMusic; }

    static std::string NameOf(const core::ptr<audio::ISample>& sample);
    static std::string NameOf(const core::ptr<audio::IStream>& stream);

    std::vector<std::string> m_calls;
    float m_volume = 1.0f;
    float m_sfxVolume = 1.0f;
    float m_streamVolume = 1.0f;
    float m_musicVolume = 1.0f;
    bool m_paused = false;
    std::map<int, Playback> m_playbacks;

private:
    FakeSound Read(const core::ptr<io::IStream>& stream) const;
    void Record(const std::string& line) { m_calls.push_back(line); }

    int m_nextPlayId = 0;
    core::ptr<audio::IStream> m_lastMusic;
    std::shared_ptr<int> m_live;
};

// Installs a new FakeAudioDevice in a fresh audio facade for its lifetime, with a fresh sample
// cache (so no sample made by an earlier device is handed out). The facade owns the fake; on
// destruction the facade and the sample cache are destroyed, leaving no device installed.
class ScopedFakeAudioDevice
{
public:
    ScopedFakeAudioDevice();
    ~ScopedFakeAudioDevice();
    ScopedFakeAudioDevice(const ScopedFakeAudioDevice&) = delete;
    ScopedFakeAudioDevice& operator=(const ScopedFakeAudioDevice&) = delete;

    FakeAudioDevice& operator*() const { return *m_fake; }
    FakeAudioDevice* operator->() const { return m_fake; }
    FakeAudioDevice* Get() const { return m_fake; }

private:
    FakeAudioDevice* m_fake;
};

} // namespace test
