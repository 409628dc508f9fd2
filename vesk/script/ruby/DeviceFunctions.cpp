/*
 * Implements the sound and display script functions. The volume setters and getters share two
 * helpers that take a pointer to the IDevice member to call, so each script function only picks
 * that member. Each number argument is read with Number before Guarded starts. Music goes through
 * audio::Device's PlayMusicFile, samples come from audio::SampleCache, and full screen goes
 * through platform::Platform.
 */
#include "vesk/script/ruby/DeviceFunctions.h"

#include "vesk/audio/Device.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/platform/Platform.h"
#include "vesk/script/ruby/Binding.h"

namespace script
{

namespace
{

using VolumeSetter = void (audio::IDevice::*)(float);
using VolumeGetter = float (audio::IDevice::*)();

VALUE SetVolume(VALUE volume, VolumeSetter set)
{
    // The number is read before Guarded because Number may raise TypeError, and that raise must
    // not unwind past C++ objects the body creates.
    const float value = Number(volume);
    return Guarded([&] { (audio::Device::Get().GetImplementation().*set)(value); });
}

VALUE GetVolume(VolumeGetter get)
{
    return Guarded([&] { return (audio::Device::Get().GetImplementation().*get)(); });
}

VALUE PlayMusic(VALUE file, bool loop)
{
    CheckText(file);
    return Guarded([&] { audio::Device::Get().PlayMusicFile(Text(file), loop); });
}

void PlaySound(const std::string& name, float volume)
{
    // The lookup and the playback both run inside the caller's Guarded, so an exception from
    // either reaches the script as a RuntimeError.
    const core::ptr<audio::ISample> sample = audio::SampleCache::Get().Get(name);
    audio::Device::Get().GetImplementation().PlaySample(sample, volume, false);
}

} // namespace

VALUE SndSetVolume(VALUE /*self*/, VALUE volume)
{
    return SetVolume(volume, &audio::IDevice::SetVolume);
}

VALUE SndGetVolume(VALUE /*self*/)
{
    return GetVolume(&audio::IDevice::GetVolume);
}

VALUE SndMute(VALUE /*self*/)
{
    return Guarded([] { audio::Device::Get().GetImplementation().Pause(true); });
}

VALUE SndUnmute(VALUE /*self*/)
{
    return Guarded([] { audio::Device::Get().GetImplementation().Pause(false); });
}

VALUE SfxSetVolume(VALUE /*self*/, VALUE volume)
{
    return SetVolume(volume, &audio::IDevice::SetSfxVolume);
}

VALUE SfxGetVolume(VALUE /*self*/)
{
    return GetVolume(&audio::IDevice::GetSfxVolume);
}

VALUE MusicSetVolume(VALUE /*self*/, VALUE volume)
{
    return SetVolume(volume, &audio::IDevice::SetMusicVolume);
}

VALUE MusicGetVolume(VALUE /*self*/)
{
    return GetVolume(&audio::IDevice::GetMusicVolume);
}

VALUE MusicPlay(VALUE /*self*/, VALUE file)
{
    return PlayMusic(file, true);
}

VALUE MusicPlayNl(VALUE /*self*/, VALUE file)
{
    return PlayMusic(file, false);
}

VALUE SoundPlay(VALUE /*self*/, VALUE name)
{
    CheckText(name);
    // SoundPlay passes -1.0f where SoundPlayV passes the script's number, so both share PlaySound.
    return Guarded([&] { PlaySound(Text(name), -1.0f); });
}

VALUE SoundPlayV(VALUE /*self*/, VALUE name, VALUE volume)
{
    CheckText(name);
    // The name is checked and the volume read, in that order, before any C++ string exists. A bad
    // volume therefore raises with nothing to clean up.
    const float value = Number(volume);
    return Guarded([&] { PlaySound(Text(name), value); });
}

VALUE VideoSetFullscreen(VALUE /*self*/, VALUE flag)
{
    // Flag cannot raise, but it is still read outside Guarded, like every other argument.
    const bool fullscreen = Flag(flag);
    return Guarded([&] { platform::Platform::Get().SetFullscreen(fullscreen); });
}

} // namespace script
