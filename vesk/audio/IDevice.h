#pragma once

#include "vesk/audio/IMusic.h"
#include "vesk/audio/ISample.h"
#include "vesk/audio/IStream.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"
#include "vesk/io/PendingFile.h"

#include <memory>

namespace audio
{

// Everything the engine asks of the sound output. Volumes are 0 (silent) to 1 (full); the master,
// sample and stream volumes and a playback's own volume multiply.
class IDevice
{
public:
    virtual ~IDevice() = default;

    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() = 0;
    virtual void SetSfxVolume(float volume) = 0;
    virtual float GetSfxVolume() = 0;
    virtual void SetStreamVolume(float volume) = 0;
    virtual float GetStreamVolume() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float GetMusicVolume() = 0;
    virtual void Update() = 0;

    // From a byte stream holding a whole sound file.
    virtual core::ptr<ISample> CreateSample(const core::ptr<io::IStream>& stream) = 0;
    // The same in steps (io::PendingFile), so that the file decodes on another thread meanwhile:
    // ReadSample reads it, CreateSampleFrom makes the sample of it as CreateSample would have.
    // This base decodes while it makes the sample.
    virtual std::unique_ptr<io::PendingFile> ReadSample(const core::ptr<io::IStream>& stream);
    virtual core::ptr<ISample> CreateSampleFrom(std::unique_ptr<io::PendingFile> file);
    virtual core::ptr<IStream> CreateStream(const core::ptr<io::IStream>& stream) = 0;
    virtual core::ptr<IMusic> CreateMusic(const core::ptr<io::IStream>& stream) = 0;

    // A new playback of the sample; the play id names it in the calls below. A negative volume
    // leaves the playback at the sample's own volume.
    virtual int PlaySample(const core::ptr<ISample>& sample, float volume, bool loop) = 0;
    virtual void StopSample(int playId) = 0;
    virtual void SetSampleVolume(int playId, float volume) = 0;
    virtual bool IsSamplePlaying(int /*playId*/) { return false; }

    // Plays the stream from its start.
    virtual void PlayMusic(const core::ptr<IStream>& stream, bool loop) = 0;
    virtual void StopMusic(const core::ptr<IStream>& stream) = 0;
    virtual void RestartMusic(const core::ptr<IStream>& stream) = 0;
    virtual void HaltMusic(const core::ptr<IStream>& stream) = 0;

    // True pauses all output (playbacks keep their place), false resumes it.
    virtual void Pause(bool pause) = 0;
};

} // namespace audio
