#include "vesk/audio/Device.h"

#include "vesk/audio/SetVolumeFunctor.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/io/Loader.h"

#include <utility>

namespace audio
{

Device::Device()
{
    RegisterFunctors();
}

Device::~Device()
{
    // The device goes first: it ends every sound at once, so the music released after it (the
    // local copy outlives the device) goes quietly.
    const core::ptr<IStream> music = m_music;
    const std::unique_ptr<IDevice> device = ReleaseImplementation();
}

void Device::RegisterFunctors()
{
    // A factory, so every command text naming the command gets an object of its own.
    core::FunctorRegistry::Get().RegisterFactory(
        SetVolumeFunctor::Name, [](const std::string&)
        { return core::ptr<core::Functor>(core::make_ptr<SetVolumeFunctor>()); });
}

void Device::WillReplace()
{
    m_music.Reset();
    m_musicName.clear();
}

void Device::PlayMusicFile(const std::string& name, bool loop)
{
    if (name == m_musicName)
        return;
    m_musicName = name;
    PlayMusic(CreateStream(io::Loader::Get().Open(name)), loop);
}

void Device::SetVolume(float volume)
{
    GetImplementation().SetVolume(volume);
}

float Device::GetVolume()
{
    return GetImplementation().GetVolume();
}

void Device::SetSfxVolume(float volume)
{
    GetImplementation().SetSfxVolume(volume);
}

float Device::GetSfxVolume()
{
    return GetImplementation().GetSfxVolume();
}

void Device::SetStreamVolume(float volume)
{
    GetImplementation().SetStreamVolume(volume);
}

float Device::GetStreamVolume()
{
    return GetImplementation().GetStreamVolume();
}

void Device::SetMusicVolume(float volume)
{
    GetImplementation().SetMusicVolume(volume);
}

float Device::GetMusicVolume()
{
    return GetImplementation().GetMusicVolume();
}

void Device::Update()
{
    GetImplementation().Update();
}

core::ptr<ISample> Device::CreateSample(const core::ptr<io::IStream>& stream)
{
    return GetImplementation().CreateSample(stream);
}

std::unique_ptr<io::PendingFile> Device::ReadSample(const core::ptr<io::IStream>& stream)
{
    return GetImplementation().ReadSample(stream);
}

core::ptr<ISample> Device::CreateSampleFrom(std::unique_ptr<io::PendingFile> file)
{
    return GetImplementation().CreateSampleFrom(std::move(file));
}

core::ptr<IStream> Device::CreateStream(const core::ptr<io::IStream>& stream)
{
    return GetImplementation().CreateStream(stream);
}

core::ptr<IMusic> Device::CreateMusic(const core::ptr<io::IStream>& stream)
{
    return GetImplementation().CreateMusic(stream);
}

int Device::PlaySample(const core::ptr<ISample>& sample, float volume, bool loop)
{
    return GetImplementation().PlaySample(sample, volume, loop);
}

void Device::StopSample(int playId)
{
    GetImplementation().StopSample(playId);
}

void Device::SetSampleVolume(int playId, float volume)
{
    GetImplementation().SetSampleVolume(playId, volume);
}

bool Device::IsSamplePlaying(int playId)
{
    return GetImplementation().IsSamplePlaying(playId);
}

void Device::PlayMusic(const core::ptr<IStream>& stream, bool loop)
{
    if (m_music)
        StopMusic(m_music);
    // An empty handle keeps the stopped stream as the current music.
    if (!stream)
        return;
    m_music = stream;
    GetImplementation().PlayMusic(m_music, loop);
}

void Device::StopMusic(const core::ptr<IStream>& stream)
{
    GetImplementation().StopMusic(stream);
}

void Device::RestartMusic(const core::ptr<IStream>& stream)
{
    GetImplementation().RestartMusic(stream);
}

void Device::HaltMusic(const core::ptr<IStream>& stream)
{
    GetImplementation().HaltMusic(stream);
}

void Device::Pause(bool pause)
{
    GetImplementation().Pause(pause);
}

} // namespace audio
