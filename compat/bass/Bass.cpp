#include "compat/bass/Bass.h"

#include "compat/bass/Decoder.h"
#include "compat/bass/Mixer.h"
#include "compat/bass/Output.h"

#include <memory>

namespace bass
{

namespace
{
// A sample is decoded whole into memory: longer sounds are meant to be streams.
constexpr uint32_t MaxSampleSeconds = 600;

struct Library
{
    Mixer mixer;
    std::unique_ptr<Output> output; // after the mixer: its audio thread ends first
};

// Never destroyed: the audio facade and the sounds it holds are services that die at exit, and
// they may have been made before the library started, so they can call in after any static
// of this file would be gone.
Library& TheLibrary()
{
    static Library* library = new Library();
    return *library;
}

// Holds the device lock, so the audio thread never mixes half a change.
class Locked
{
public:
    Locked() : m_library(TheLibrary())
    {
        if (m_library.output)
            m_library.output->Lock();
    }
    ~Locked()
    {
        if (m_library.output)
            m_library.output->Unlock();
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

    Mixer& Get() { return m_library.mixer; }
    bool Started() const { return m_library.output != nullptr; }

private:
    Library& m_library;
};
} // namespace

bool Init(int device, uint32_t frequency)
{
    Library& library = TheLibrary();
    if (library.output || device < -1 || device > 1 || frequency < MinFrequency ||
        frequency > MaxFrequency)
        return false;
    library.mixer.Reset(frequency);
    library.output = Output::Open(library.mixer, frequency, device == 0);
    return library.output != nullptr;
}

bool Free()
{
    Library& library = TheLibrary();
    if (!library.output)
        return false;
    library.output.reset(); // the audio thread is gone after this
    library.mixer.Reset(library.mixer.Rate());
    return true;
}

const char* CurrentDriver()
{
    Library& library = TheLibrary();
    return library.output ? library.output->Driver() : "";
}

bool SetVolume(uint32_t volume)
{
    Locked lock;
    lock.Get().SetMasterVolume(volume);
    return true;
}

uint32_t GetVolume()
{
    Locked lock;
    return lock.Get().MasterVolume();
}

uint32_t GetConfig(Config option)
{
    Locked lock;
    return lock.Get().GetConfig(option);
}

bool SetConfig(Config option, uint32_t value)
{
    Locked lock;
    return lock.Get().SetConfig(option, value);
}

bool Update()
{
    Locked lock;
    return lock.Started();
}

bool Pause()
{
    Locked lock;
    if (!lock.Started())
        return false;
    lock.Get().SetPaused(true);
    TheLibrary().output->Pause(true);
    return true;
}

bool Start()
{
    Locked lock;
    if (!lock.Started())
        return false;
    lock.Get().SetPaused(false);
    TheLibrary().output->Pause(false);
    return true;
}

Handle SampleLoad(const void* data, uint32_t length, uint32_t maxPlaybacks, uint32_t flags)
{
    uint32_t rate;
    {
        Locked lock;
        if (!lock.Started() || maxPlaybacks == 0)
            return 0;
        rate = lock.Get().Rate();
    }
    // Decoding takes a while: the audio thread goes on meanwhile.
    auto decoded =
        Decoder::DecodeAll(data, length, rate, static_cast<size_t>(MaxSampleSeconds) * rate);
    if (!decoded)
        return 0;
    Locked lock;
    // Free and Init may have run meanwhile: a different rate makes the decoding worthless.
    if (!lock.Started() || lock.Get().Rate() != rate)
        return 0;
    return lock.Get().AddSample(std::move(decoded->frames), decoded->sourceFrequency,
                                decoded->sourceChannels, maxPlaybacks, flags);
}

bool SampleFree(Handle sample)
{
    Locked lock;
    return lock.Get().FreeSample(sample);
}

Handle SampleGetChannel(Handle sample)
{
    Locked lock;
    return lock.Get().GetChannel(sample);
}

Handle StreamCreate(const void* data, uint32_t length, uint32_t flags)
{
    Locked lock;
    if (!lock.Started())
        return 0;
    return lock.Get().AddStream(Decoder::Open(data, length, lock.Get().Rate()), flags);
}

bool StreamFree(Handle stream)
{
    Locked lock;
    return lock.Get().FreeStream(stream);
}

Handle MusicLoad(const void*, uint32_t, uint32_t)
{
    return 0;
}

bool MusicFree(Handle)
{
    return false;
}

bool ChannelPlay(Handle channel, bool restart)
{
    Locked lock;
    return lock.Get().Play(channel, restart);
}

bool ChannelStop(Handle channel)
{
    Locked lock;
    return lock.Get().Stop(channel);
}

ChannelState ChannelIsActive(Handle channel)
{
    Locked lock;
    return lock.Get().IsActive(channel);
}

bool ChannelSetAttributes(Handle channel, int frequency, int volume, int pan)
{
    Locked lock;
    return lock.Get().SetAttributes(channel, frequency, volume, pan);
}

bool ChannelGetAttributes(Handle channel, Attributes& attributes)
{
    Locked lock;
    return lock.Get().GetAttributes(channel, attributes);
}

bool ChannelGetInfo(Handle channel, ChannelInfo& info)
{
    Locked lock;
    return lock.Get().GetInfo(channel, info);
}

bool ChannelSetFlags(Handle channel, uint32_t flags)
{
    Locked lock;
    return lock.Get().SetFlags(channel, flags);
}

} // namespace bass
