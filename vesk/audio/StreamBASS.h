#pragma once

#include "compat/bass/Types.h"
#include "vesk/audio/IStream.h"
#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <cstdint>
#include <vector>

namespace audio
{

// A sound file the library decodes as it plays, from this object's own copy of the file.
// Handle 0 when it did not open.
class StreamBASS final : public IStream
{
public:
    explicit StreamBASS(const core::ptr<io::IStream>& stream);
    // Stops the stream and frees its decoder before the bytes it reads from.
    ~StreamBASS() override;
    StreamBASS(const StreamBASS&) = delete;
    StreamBASS& operator=(const StreamBASS&) = delete;

    bass::Handle Handle() const { return m_handle; }

private:
    std::vector<uint8_t> m_data;
    bass::Handle m_handle = 0;
};

} // namespace audio
