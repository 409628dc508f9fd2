/*
 * Opens an SDL audio device that pulls interleaved stereo float from a Mixer through a callback
 * running on SDL's audio thread. Open starts SDL's audio, with the silent driver when asked, opens
 * the device at the given rate and unpauses it. Lock and Unlock hold SDL's device lock, keeping
 * the callback from running while other threads change the mixer. The destructor closes the device
 * and stops the audio subsystem Open started.
 */
#include "compat/bass/Output.h"

#include "compat/bass/Mixer.h"

#include <SDL.h>

#include <cstring>

namespace bass
{

namespace
{
// Buffer size asked of SDL, in frames per callback.
constexpr Uint16 BufferFrames = 1024;
const char* const SilentDriver = "dummy";

void Pull(void* mixer, Uint8* stream, int length)
{
    // SDL gives bytes; eight per stereo float frame, since the format cannot change.
    static_cast<Mixer*>(mixer)->Render(reinterpret_cast<float*>(stream),
                                       static_cast<size_t>(length) / (2 * sizeof(float)));
}

bool IsSilentDriver()
{
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, SilentDriver) == 0;
}

// Starts SDL's audio with the silent driver even when SDL_AUDIODRIVER names another.
bool InitSilent()
{
    // The override priority beats the environment variable; the hint is reset right after, so
    // later starts are not forced.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, SilentDriver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started)
        return false;
    // Someone else had started audio on a real driver: switch it over.
    if (!IsSilentDriver() && SDL_AudioInit(SilentDriver) != 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}
} // namespace

std::unique_ptr<Output> Output::Open(Mixer& mixer, uint32_t rate, bool silent)
{
    if (silent ? !InitSilent() : SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BufferFrames;
    want.callback = Pull;
    want.userdata = &mixer;
    // No changes allowed: SDL converts to whatever the hardware takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Unpausing starts the callbacks, so the mixer must be ready before Open.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<Output>(device);
}

Output::Output(uint32_t device) : m_device(device) {}

Output::~Output()
{
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Output::Lock()
{
    SDL_LockAudioDevice(m_device);
}

void Output::Unlock()
{
    SDL_UnlockAudioDevice(m_device);
}

void Output::Pause(bool paused)
{
    SDL_PauseAudioDevice(m_device, paused ? 1 : 0);
}

const char* Output::Driver() const
{
    const char* driver = SDL_GetCurrentAudioDriver();
    // "" when no driver is running.
    return driver ? driver : "";
}

} // namespace bass
