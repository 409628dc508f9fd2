#pragma once

#include "compat/bass/Types.h"
#include "vesk/audio/ISample.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

namespace audio
{

// A sound file decoded whole by the sound library; handle 0 when it did not load.
class SampleBASS final : public ISample
{
public:
    // At most this many playbacks of one sample sound at once.
    static constexpr uint32_t MaxPlaybacks = 10;

    explicit SampleBASS(const core::ptr<io::IStream>& stream);
    ~SampleBASS() override;
    SampleBASS(const SampleBASS&) = delete;
    SampleBASS& operator=(const SampleBASS&) = delete;

    bass::Handle Handle() const { return m_handle; }

private:
    bass::Handle m_handle = 0;
};

} // namespace audio
