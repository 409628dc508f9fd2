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
    PlayMusic(GetImplementation().CreateStream(io::Loader::Get().Open(name)), loop);
}

void Device::PlayMusic(const core::ptr<IStream>& stream, bool loop)
{
    if (m_music)
        GetImplementation().StopMusic(m_music);
    // An empty handle keeps the stopped stream as the current music.
    if (!stream)
        return;
    m_music = stream;
    GetImplementation().PlayMusic(m_music, loop);
}

} // namespace audio
