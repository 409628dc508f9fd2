#include "vesk/effects/SoundEffect.h"

#include "vesk/audio/Device.h"
#include "vesk/audio/ISample.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{
namespace
{
constexpr uint32_t kVolumePeriod = 250;
} // namespace

SoundEffect::SoundEffect(const TiXmlElement& element) : m_volumeTimer(kVolumePeriod)
{
    if (const char* sample = element.Attribute("sample"))
        m_sample = audio::SampleCache::Get().Get(sample);
    if (const char* loop = element.Attribute("loop"))
        m_loop = core::ParseBool(loop);
    if (const char* key = element.Attribute("volume_key"))
    {
        m_hasVolumeKey = true;
        m_volumeKey = key;
    }
    if (const char* volume = element.Attribute("volume"))
        m_volume = core::ParseFloat(volume);
}

SoundEffect::~SoundEffect()
{
    if (audio::Device::Exists())
        StopLoop();
}

void SoundEffect::StopLoop()
{
    // A one-shot plays on to its end; a loop would never end.
    if (m_playId >= 0 && m_loop)
        audio::Device::Get().GetImplementation().StopSample(m_playId);
    m_playId = -1;
}

std::unique_ptr<Effect> SoundEffect::Clone() const
{
    return std::make_unique<SoundEffect>(*this);
}

void SoundEffect::OnStart()
{
    // Started again (played twice, a start notified anew, a spawner restarted with it alive): the
    // loop playing so far would otherwise lose its only handle and never stop.
    StopLoop();
    if (m_hasVolumeKey)
    {
        m_volumeTimer.Reset(0);
        m_volume = core::Context::Get().Get(m_volumeKey).AsFloat();
    }
    // Without a sample there is nothing to play; the effect ends at its first update.
    if (m_sample.Empty())
        return;
    m_playId = audio::Device::Get().GetImplementation().PlaySample(m_sample, m_volume, m_loop);
}

void SoundEffect::UpdateAt(uint32_t /*now*/)
{
    if (m_hasVolumeKey && m_playId >= 0 && m_volumeTimer.Tick(0))
    {
        m_volume = core::Context::Get().Get(m_volumeKey).AsFloat();
        audio::Device::Get().GetImplementation().SetSampleVolume(m_playId, m_volume);
    }
    if (!m_loop)
        SetRunning(m_playId >= 0 &&
                   audio::Device::Get().GetImplementation().IsSamplePlaying(m_playId));
}

std::unique_ptr<Effect> SoundEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<SoundEffect>(element);
}

void SoundEffect::Register()
{
    EffectFactory::Get().Register("sound", &SoundEffect::Create);
}

} // namespace effects
