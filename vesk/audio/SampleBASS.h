#pragma once

#include "compat/bass/Types.h"
#include "vesk/audio/ISample.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"
#include "vesk/io/PendingFile.h"

namespace audio
{

// A sound file decoded whole by the sound library; handle 0 when it did not load.
class SampleBASS final : public ISample
{
public:
    // At most this many playbacks of one sample sound at once.
    static constexpr uint32_t MaxPlaybacks = 10;

    // A sound file on its way to a sample; the library decodes it in Decode, on whichever thread
    // runs that.
    class Pending final : public io::PendingFile
    {
    public:
        explicit Pending(const core::ptr<io::IStream>& stream) : io::PendingFile(stream) {}
        ~Pending() override;
        void Decode() override;
        // The decoded sound, now the caller's; 0 when it did not decode.
        bass::Handle Take();

    private:
        bass::Handle m_handle = 0;
    };

    // Takes over the library's sample (0 for none).
    explicit SampleBASS(bass::Handle handle) : m_handle(handle) {}
    ~SampleBASS() override;
    SampleBASS(const SampleBASS&) = delete;
    SampleBASS& operator=(const SampleBASS&) = delete;

    bass::Handle Handle() const { return m_handle; }

private:
    bass::Handle m_handle = 0;
};

} // namespace audio
