#pragma once

#include <cstdint>
#include <memory>

namespace bass
{

class Mixer;

// One SDL audio device that pulls the mixer from SDL's audio thread under the device lock.
class Output
{
public:
    // Null when no device opens. silent: SDL's "dummy" driver, which keeps real time without a
    // sound card.
    static std::unique_ptr<Output> Open(Mixer& mixer, uint32_t rate, bool silent);

    explicit Output(uint32_t device); // use Open
    ~Output();
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Lock();
    void Unlock();
    void Pause(bool paused);
    const char* Driver() const;

private:
    uint32_t m_device;
};

} // namespace bass
