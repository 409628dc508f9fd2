#include "vesk/audio/StreamBASS.h"

#include "compat/bass/Bass.h"
#include "vesk/audio/SoundBytes.h"

namespace audio
{

StreamBASS::StreamBASS(const core::ptr<io::IStream>& stream) : m_data(ReadSoundBytes(stream))
{
    if (!m_data.empty())
        m_handle = bass::StreamCreate(m_data.data(), static_cast<uint32_t>(m_data.size()), 0);
}

StreamBASS::~StreamBASS()
{
    // Every change of music drops a stream: keeping its decoder until shutdown would pile them up.
    if (m_handle)
        bass::StreamFree(m_handle);
}

} // namespace audio
