#include "vesk/audio/Device.h"

#include "vesk/audio/SetVolumeFunctor.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/io/Loader.h"

namespace audio
{

Device::Device()
{
    RegisterFunctors();
}

Device::~Device()
{
    // The device goes first: it ends every sound at once, so releasing the music after it is quiet.
    m_implementation.reset();
    m_musicName.clear();
    m_music.Reset();
}

void Device::RegisterFunctors()
{
    // A factory, so every spec naming the command gets an object of its own.
    core::FunctorRegistry::Get().RegisterFactory(
        SetVolumeFunctor::Name, [](const std::string&)
        { return core::ptr<core::Functor>(core::make_ptr<SetVolumeFunctor>()); });
}

void Device::SetImplementation(std::unique_ptr<IDevice> implementation)
{
    // The old device's music is released while that device still runs, so it frees cleanly.
    m_music.Reset();
    m_musicName.clear();
    m_implementation = std::move(implementation);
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
    if (m_implementation)
        m_implementation->SetVolume(volume);
}

float Device::GetVolume()
{
    return m_implementation ? m_implementation->GetVolume() : 0.0f;
}

void Device::SetSfxVolume(float volume)
{
    if (m_implementation)
        m_implementation->SetSfxVolume(volume);
}

float Device::GetSfxVolume()
{
    return m_implementation ? m_implementation->GetSfxVolume() : 0.0f;
}

void Device::SetStreamVolume(float volume)
{
    if (m_implementation)
        m_implementation->SetStreamVolume(volume);
}

float Device::GetStreamVolume()
{
    return m_implementation ? m_implementation->GetStreamVolume() : 0.0f;
}

void Device::SetMusicVolume(float volume)
{
    if (m_implementation)
        m_implementation->SetMusicVolume(volume);
}

float Device::GetMusicVolume()
{
    return m_implementation ? m_implementation->GetMusicVolume() : 0.0f;
}

void Device::Update()
{
    if (m_implementation)
        m_implementation->Update();
}

core::ptr<ISample> Device::CreateSample(const core::ptr<io::IStream>& stream)
{
    return m_implementation ? m_implementation->CreateSample(stream) : core::ptr<ISample>();
}

core::ptr<IStream> Device::CreateStream(const core::ptr<io::IStream>& stream)
{
    return m_implementation ? m_implementation->CreateStream(stream) : core::ptr<IStream>();
}

core::ptr<IMusic> Device::CreateMusic(const core::ptr<io::IStream>& stream)
{
    return m_implementation ? m_implementation->CreateMusic(stream) : core::ptr<IMusic>();
}

int Device::PlaySample(const core::ptr<ISample>& sample, float volume, bool loop)
{
    return m_implementation ? m_implementation->PlaySample(sample, volume, loop) : 0;
}

void Device::StopSample(int playId)
{
    if (m_implementation)
        m_implementation->StopSample(playId);
}

void Device::SetSampleVolume(int playId, float volume)
{
    if (m_implementation)
        m_implementation->SetSampleVolume(playId, volume);
}

bool Device::IsSamplePlaying(int playId)
{
    return m_implementation && m_implementation->IsSamplePlaying(playId);
}

void Device::PlayMusic(const core::ptr<IStream>& stream, bool loop)
{
    if (m_music)
        StopMusic(m_music);
    // An empty handle keeps the stopped stream as the current music.
    if (!stream)
        return;
    m_music = stream;
    if (m_implementation)
        m_implementation->PlayMusic(m_music, loop);
}

void Device::StopMusic(const core::ptr<IStream>& stream)
{
    if (m_implementation)
        m_implementation->StopMusic(stream);
}

void Device::RestartMusic(const core::ptr<IStream>& stream)
{
    if (m_implementation)
        m_implementation->RestartMusic(stream);
}

void Device::HaltMusic(const core::ptr<IStream>& stream)
{
    if (m_implementation)
        m_implementation->HaltMusic(stream);
}

void Device::Pause(bool pause)
{
    if (m_implementation)
        m_implementation->Pause(pause);
}

} // namespace audio
