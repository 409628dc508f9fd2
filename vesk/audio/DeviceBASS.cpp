#include "vesk/audio/DeviceBASS.h"

#include "compat/bass/Bass.h"
#include "vesk/audio/MusicBASS.h"
#include "vesk/audio/SampleBASS.h"
#include "vesk/audio/StreamBASS.h"
#include "vesk/core/Log.h"
#include "vesk/io/DamagedData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace audio
{

namespace
{
// Ended playbacks are looked for once this many are remembered, then when twice as many are as
// after the last look: remembering stays proportional to what sounds, at a small cost per play.
constexpr size_t kFirstSweep = 64;

constexpr int kKeepPan = -101;

bass::Handle HandleOf(const core::ptr<ISample>& sample)
{
    const auto* own = dynamic_cast<const SampleBASS*>(sample.Get());
    return own ? own->Handle() : 0;
}

bass::Handle HandleOf(const core::ptr<IStream>& stream)
{
    const auto* own = dynamic_cast<const StreamBASS*>(stream.Get());
    return own ? own->Handle() : 0;
}

uint32_t MaxVolume()
{
    return bass::GetConfig(bass::Config::MaxVolume);
}
} // namespace

DeviceBASS::DeviceBASS() : m_sweepAt(kFirstSweep)
{
    m_started = bass::Init(1, Frequency);
    if (!m_started)
    {
        // The silent device still runs sounds for their length, so the game behaves the same.
        m_started = bass::Init(0, Frequency);
        core::Log::Get().Printf("Error: Can't initialize BASS device. Using no-sound");
    }
}

DeviceBASS::~DeviceBASS()
{
    m_channels.clear();
    bass::Free();
}

uint32_t DeviceBASS::ToLevel(float volume) const
{
    // Clamped first: a script may pass anything, and NaN or a huge value has no integer.
    const double clamped = volume > 0.0f ? std::min(static_cast<double>(volume), 1.0) : 0.0;
    // A volume read back from the library is k / M rounded to a float, which can fall just
    // below k / M: the small allowance makes it convert back to k, not k - 1.
    const double maxVolume = MaxVolume();
    return static_cast<uint32_t>(clamped * maxVolume + maxVolume * 1e-6);
}

float DeviceBASS::FromLevel(uint32_t level) const
{
    const uint32_t maxVolume = MaxVolume();
    return maxVolume ? static_cast<float>(level) / static_cast<float>(maxVolume) : 0.0f;
}

void DeviceBASS::SetVolume(float volume)
{
    bass::SetVolume(ToLevel(volume));
}

float DeviceBASS::GetVolume()
{
    return FromLevel(bass::GetVolume());
}

void DeviceBASS::SetSfxVolume(float volume)
{
    bass::SetConfig(bass::Config::SampleVolume, ToLevel(volume));
}

float DeviceBASS::GetSfxVolume()
{
    return FromLevel(bass::GetConfig(bass::Config::SampleVolume));
}

void DeviceBASS::SetStreamVolume(float volume)
{
    bass::SetConfig(bass::Config::StreamVolume, ToLevel(volume));
}

float DeviceBASS::GetStreamVolume()
{
    return FromLevel(bass::GetConfig(bass::Config::StreamVolume));
}

void DeviceBASS::SetMusicVolume(float volume)
{
    SetStreamVolume(volume);
}

float DeviceBASS::GetMusicVolume()
{
    return GetStreamVolume();
}

void DeviceBASS::Update()
{
    bass::Update();
}

core::ptr<ISample> DeviceBASS::CreateSample(const core::ptr<io::IStream>& stream)
{
    std::unique_ptr<io::PendingFile> file = ReadSample(stream);
    file->Decode();
    return CreateSampleFrom(std::move(file));
}

std::unique_ptr<io::PendingFile> DeviceBASS::ReadSample(const core::ptr<io::IStream>& stream)
{
    return std::make_unique<SampleBASS::Pending>(stream);
}

core::ptr<ISample> DeviceBASS::CreateSampleFrom(std::unique_ptr<io::PendingFile> file)
{
    auto* sound = dynamic_cast<SampleBASS::Pending*>(file.get());
    if (!sound) // read by another device: its bytes are still there
        return CreateSample(file->File());
    const bass::Handle handle = sound->Take();
    if (!handle && sound->Found() && m_started)
        io::DamagedData::Get().Report(sound->Name());
    return core::make_ptr<SampleBASS>(handle);
}

core::ptr<IStream> DeviceBASS::CreateStream(const core::ptr<io::IStream>& stream)
{
    auto music = core::make_ptr<StreamBASS>(stream);
    if (!music->Handle() && stream && m_started)
        io::DamagedData::Get().Report(stream->Name());
    return music;
}

core::ptr<IMusic> DeviceBASS::CreateMusic(const core::ptr<io::IStream>& stream)
{
    return core::make_ptr<MusicBASS>(stream);
}

int DeviceBASS::PlaySample(const core::ptr<ISample>& sample, float volume, bool loop)
{
    const bass::Handle channel = bass::SampleGetChannel(HandleOf(sample));
    if (channel)
    {
        bass::ChannelInfo info;
        if (loop && bass::ChannelGetInfo(channel, info))
            bass::ChannelSetFlags(channel, info.flags | bass::FlagLoop);
        if (volume >= 0.0f) // false for NaN too
            bass::ChannelSetAttributes(channel, 0, static_cast<int>(ToLevel(volume)), kKeepPan);
        bass::ChannelPlay(channel, false);
    }
    if (m_channels.size() >= m_sweepAt)
        ForgetEndedPlaybacks();
    const int id = TakePlayId();
    m_channels[id] = channel;
    return id;
}

int DeviceBASS::TakePlayId()
{
    // Ids only rise; after the last int they start again at 0, past any still remembered.
    auto next = [](int id) { return id == INT_MAX ? 0 : id + 1; };
    int id = m_nextPlayId;
    while (m_channels.count(id) != 0)
        id = next(id);
    m_nextPlayId = next(id);
    return id;
}

void DeviceBASS::ForgetEndedPlaybacks()
{
    // An ended playback's handle is stale in the library, so it reports stopped for good.
    for (auto it = m_channels.begin(); it != m_channels.end();)
    {
        if (bass::ChannelIsActive(it->second) != bass::ChannelState::Playing)
            it = m_channels.erase(it);
        else
            ++it;
    }
    m_sweepAt = std::max(kFirstSweep, m_channels.size() * 2);
}

bass::Handle DeviceBASS::Channel(int playId) const
{
    const auto found = m_channels.find(playId);
    return found == m_channels.end() ? 0 : found->second;
}

void DeviceBASS::StopSample(int playId)
{
    const auto found = m_channels.find(playId);
    if (found == m_channels.end())
        return;
    bass::ChannelStop(found->second);
    m_channels.erase(found);
}

void DeviceBASS::SetSampleVolume(int playId, float volume)
{
    const auto found = m_channels.find(playId);
    if (found != m_channels.end())
        bass::ChannelSetAttributes(found->second, 0, static_cast<int>(ToLevel(volume)), kKeepPan);
}

bool DeviceBASS::IsSamplePlaying(int playId)
{
    const auto found = m_channels.find(playId);
    return found != m_channels.end() &&
           bass::ChannelIsActive(found->second) == bass::ChannelState::Playing;
}

void DeviceBASS::PlayMusic(const core::ptr<IStream>& stream, bool loop)
{
    const bass::Handle handle = HandleOf(stream);
    if (!handle)
        return;
    // Set rather than toggled: playing the same stream twice must not undo its loop.
    bass::ChannelInfo info;
    if (bass::ChannelGetInfo(handle, info))
        bass::ChannelSetFlags(handle,
                              loop ? info.flags | bass::FlagLoop : info.flags & ~bass::FlagLoop);
    bass::ChannelPlay(handle, true);
}

void DeviceBASS::StopMusic(const core::ptr<IStream>& stream)
{
    if (const bass::Handle handle = HandleOf(stream))
        bass::ChannelStop(handle);
}

void DeviceBASS::RestartMusic(const core::ptr<IStream>& stream)
{
    if (const bass::Handle handle = HandleOf(stream))
        bass::ChannelPlay(handle, true);
}

void DeviceBASS::HaltMusic(const core::ptr<IStream>& stream)
{
    StopMusic(stream);
}

void DeviceBASS::Pause(bool pause)
{
    if (pause)
        bass::Pause();
    else
        bass::Start();
}

} // namespace audio
