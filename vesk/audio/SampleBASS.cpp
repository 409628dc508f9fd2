#include "vesk/audio/SampleBASS.h"

#include "compat/bass/Bass.h"
#include "vesk/audio/SoundBytes.h"

namespace audio
{

SampleBASS::SampleBASS(const core::ptr<io::IStream>& stream)
{
    // The library decodes during the call, so the bytes need not outlive it.
    const std::vector<uint8_t> bytes = ReadSoundBytes(stream);
    if (!bytes.empty())
        m_handle =
            bass::SampleLoad(bytes.data(), static_cast<uint32_t>(bytes.size()), MaxPlaybacks, 0);
}

SampleBASS::~SampleBASS()
{
    if (m_handle)
        bass::SampleFree(m_handle);
}

} // namespace audio
