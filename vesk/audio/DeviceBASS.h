#pragma once

#include "compat/bass/Types.h"
#include "vesk/audio/IDevice.h"

#include <cstddef>
#include <map>

namespace audio
{

// The sound output on the sound library: 44100 Hz on the default output, or silent when none
// opens. Only one may live at a time: it starts and ends the library.
class DeviceBASS final : public IDevice
{
public:
    static constexpr uint32_t Frequency = 44100;

    DeviceBASS();
    ~DeviceBASS() override;
    DeviceBASS(const DeviceBASS&) = delete;
    DeviceBASS& operator=(const DeviceBASS&) = delete;

    // Volumes outside 0..1 are clamped; one that is not a number counts as 0.
    void SetVolume(float volume) override;
    float GetVolume() override;
    void SetSfxVolume(float volume) override;
    float GetSfxVolume() override;
    void SetStreamVolume(float volume) override;
    float GetStreamVolume() override;
    // The music plays as a stream, so this is the stream volume.
    void SetMusicVolume(float volume) override;
    float GetMusicVolume() override;
    void Update() override;

    // Never empty: a file that does not load gives an object that plays nothing.
    core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& stream) override;
    std::unique_ptr<io::PendingFile> ReadSample(const core::ptr<io::IStream>& stream) override;
    core::ptr<ISample> CreateSampleFrom(std::unique_ptr<io::PendingFile> file) override;
    core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& stream) override;
    core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& stream) override;

    // Hands out a new id even when the sample gets no channel (more than its limit sounding, or
    // it did not load); such a playback is simply never playing. A volume below 0 or not a
    // number sets none.
    int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) override;
    // Ids of ended or stopped playbacks are forgotten; calls with them do nothing.
    void StopSample(int playId) override;
    void SetSampleVolume(int playId, float volume) override;
    bool IsSamplePlaying(int playId) override;

    // Plays the stream from its start, looping exactly when loop is set.
    void PlayMusic(const core::ptr<IStream>& stream, bool loop) override;
    // The stream keeps its place: RestartMusic starts it over.
    void StopMusic(const core::ptr<IStream>& stream) override;
    void RestartMusic(const core::ptr<IStream>& stream) override;
    void HaltMusic(const core::ptr<IStream>& stream) override;
    void Pause(bool pause) override;

    // How many playbacks are remembered (the ended ones are dropped from time to time).
    size_t RememberedPlaybacks() const { return m_channels.size(); }
    // The library channel of a remembered playback; 0 for any other id.
    bass::Handle Channel(int playId) const;

private:
    uint32_t ToLevel(float volume) const;
    float FromLevel(uint32_t level) const;
    int TakePlayId();
    void ForgetEndedPlaybacks();

    int m_nextPlayId = 0;
    std::map<int, bass::Handle> m_channels;
    size_t m_sweepAt;
    // A library that never started decodes nothing: no sound file is then damaged for that.
    bool m_started = false;
};

} // namespace audio
