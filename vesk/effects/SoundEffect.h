#pragma once

#include "vesk/core/Timer.h"
#include "vesk/core/ptr.h"
#include "vesk/effects/Effect.h"

#include <memory>
#include <string>

namespace audio
{
class ISample;
}

namespace effects
{

// Plays a sample when its effect tree starts; a silent start skips it. A one-shot lives while its
// playback plays, a loop until it is stopped, and a stopped loop ends its playback when destroyed.
// A volume taken from a context key is read again every 250 ms while the sound plays. Started
// again, a loop stops its earlier playback first.
class SoundEffect : public Effect
{
public:
    SoundEffect() = default;
    // "sample", "loop", "volume_key", "volume"; no position and no children.
    explicit SoundEffect(const TiXmlElement& element);
    ~SoundEffect() override;
    SoundEffect(const SoundEffect& other) = default;
    SoundEffect& operator=(const SoundEffect&) = delete;

    std::unique_ptr<Effect> Clone() const override;
    void UpdateAt(uint32_t now) override;
    void Draw() override {}
    bool IsSound() const override { return true; }
    bool IsAlive() const override { return IsRunning(); }

    const core::ptr<audio::ISample>& GetSample() const { return m_sample; }
    bool IsLooping() const { return m_loop; }
    int GetPlayId() const { return m_playId; }
    float GetVolume() const { return m_volume; }

    static std::unique_ptr<Effect> Create(const TiXmlElement& element);
    static void Register();

protected:
    void OnStart() override;

private:
    // Stops a loop's playback (a one-shot plays on) and forgets the play id.
    void StopLoop();

    core::ptr<audio::ISample> m_sample;
    bool m_loop = false;
    int m_playId = -1;
    bool m_hasVolumeKey = false;
    std::string m_volumeKey;
    float m_volume = -1.0f;
    core::Timer m_volumeTimer;
};

} // namespace effects
