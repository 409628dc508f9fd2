#pragma once

#include "vesk/audio/IDevice.h"

namespace audio
{

// The sound output while none is installed: silent. Volumes read 0, nothing is made or plays.
class NullDevice final : public IDevice
{
public:
    void SetVolume(float /*volume*/) override {}
    float GetVolume() override { return 0.0f; }
    void SetSfxVolume(float /*volume*/) override {}
    float GetSfxVolume() override { return 0.0f; }
    void SetStreamVolume(float /*volume*/) override {}
    float GetStreamVolume() override { return 0.0f; }
    void SetMusicVolume(float /*volume*/) override {}
    float GetMusicVolume() override { return 0.0f; }
    void Update() override {}
    core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& /*stream*/) override
    {
        return {};
    }
    core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& /*stream*/) override
    {
        return {};
    }
    core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& /*stream*/) override { return {}; }
    int PlaySample(const core::ptr<ISample>& /*sample*/, float /*volume*/, bool /*loop*/) override
    {
        return 0;
    }
    void StopSample(int /*playId*/) override {}
    void SetSampleVolume(int /*playId*/, float /*volume*/) override {}
    bool IsSamplePlaying(int /*playId*/) override { return false; }
    void PlayMusic(const core::ptr<IStream>& /*stream*/, bool /*loop*/) override {}
    void StopMusic(const core::ptr<IStream>& /*stream*/) override {}
    void RestartMusic(const core::ptr<IStream>& /*stream*/) override {}
    void HaltMusic(const core::ptr<IStream>& /*stream*/) override {}
    void Pause(bool /*pause*/) override {}
};

} // namespace audio
