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
// installed, so tools and tests run silent. Sounds are made and played on GetImplementation, as
// drawing goes to render::Render's. The facade itself remembers the music, so that new music stops
// the old and asking again for the same file changes nothing, and publishes the command
// "set_volume" (SetVolumeFunctor) from the moment it exists. A device replaced or released forgets
// the music it was playing.
class Device : public core::Singleton<Device>, public core::Facade<IDevice, NullDevice>
{
public:
    Device();
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Plays a music file by its data name ("data/music/title.ogg"). The name that is playing
    // already goes on as it is, loop flag included; a name that does not open stops the music.
    void PlayMusicFile(const std::string& name, bool loop);
    // Stops the current music first; an empty handle leaves nothing playing.
    void PlayMusic(const core::ptr<IStream>& stream, bool loop);
    const std::string& GetMusicName() const { return m_musicName; }
    const core::ptr<IStream>& GetMusic() const { return m_music; }

protected:
    // The old device's music is released while that device still runs, so it frees cleanly.
    void WillReplace() override;

private:
    static void RegisterFunctors();

    core::ptr<IStream> m_music;
    std::string m_musicName;
};

} // namespace audio
