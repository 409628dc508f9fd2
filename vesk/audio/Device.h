#pragma once

#include "vesk/audio/IDevice.h"
#include "vesk/audio/NullDevice.h"
#include "vesk/core/Facade.h"
#include "vesk/core/Singleton.h"

#include <memory>
#include <string>

namespace audio
{

// The one way to the installed sound output; the silent null device stands in while none is
// installed, so tools and tests run silent. It also remembers the music, so that new music stops
// the old and asking again for the same file changes nothing, and publishes the command
// "set_volume" (SetVolumeFunctor) from the moment it exists. A device replaced or released forgets
// the music it was playing.
class Device : public core::Singleton<Device>,
               public IDevice,
               public core::Facade<IDevice, NullDevice>
{
public:
    Device();
    ~Device() override;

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
    std::unique_ptr<io::PendingFile> ReadSample(const core::ptr<io::IStream>& stream) override;
    core::ptr<ISample> CreateSampleFrom(std::unique_ptr<io::PendingFile> file) override;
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

protected:
    // The old device's music is released while that device still runs, so it frees cleanly.
    void WillReplace() override;

private:
    static void RegisterFunctors();

    core::ptr<IStream> m_music;
    std::string m_musicName;
};

} // namespace audio
