#pragma once

#include "vesk/audio/IDevice.h"
#include "vesk/core/Singleton.h"

#include <memory>
#include <string>

namespace audio
{

// The one way to the installed sound output. Without one every call does nothing and gives a
// neutral result (0, false, an empty handle), so tools and tests run silent. It also remembers
// the music, so that new music stops the old and asking again for the same file changes nothing,
// and publishes the command "set_volume" (SetVolumeFunctor) from the moment it exists.
class Device : public core::Singleton<Device>, public IDevice
{
public:
    Device();
    ~Device() override;

    // Owns the device. A device installed before is destroyed, and the music it was playing is
    // forgotten with it.
    void SetImplementation(std::unique_ptr<IDevice> implementation);
    IDevice* GetImplementation() const { return m_implementation.get(); }

    // Plays a music file by its data name ("data/music/title.ogg"). The name that is playing
    // already goes on as it is, loop flag included; a name that does not open stops the music.
    void PlayMusicFile(const std::string& name, bool loop);
    const std::string& GetMusicName() const { return m_musicName; }
    const core::ptr<IStream>& GetMusic() const { return m_music; }

    void SetVolume(float volume) override;
    float GetVolume() override;
    void SetSfxVolume(float volume) override;
    float GetSfxVolume() override;
    void SetStreamVolume(float volume) override;
    float GetStreamVolume() override;
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override;
    void Update() override;
    core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& stream) override;
    core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& stream) override;
    core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& stream) override;
    int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) override;
    void StopSample(int playId) override;
    void SetSampleVolume(int playId, float volume) override;
    bool IsSamplePlaying(int playId) override;
    // Stops the current music first; an empty handle leaves nothing playing.
    void PlayMusic(const core::ptr<IStream>& stream, bool loop) override;
    void StopMusic(const core::ptr<IStream>& stream) override;
    void RestartMusic(const core::ptr<IStream>& stream) override;
    void HaltMusic(const core::ptr<IStream>& stream) override;
    void Pause(bool pause) override;

private:
    static void RegisterFunctors();

    std::unique_ptr<IDevice> m_implementation;
    core::ptr<IStream> m_music;
    std::string m_musicName;
};

} // namespace audio
