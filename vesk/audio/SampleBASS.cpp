#include "vesk/audio/SampleBASS.h"

#include "compat/bass/Bass.h"

#include <utility>

namespace audio
{

SampleBASS::Pending::~Pending()
{
    if (m_handle)
        bass::SampleFree(m_handle);
}

void SampleBASS::Pending::Decode()
{
    // The library decodes during the call, so the bytes need not outlive it.
    if (!m_bytes.empty())
        m_handle = bass::SampleLoad(m_bytes.data(), static_cast<uint32_t>(m_bytes.size()),
                                    MaxPlaybacks, 0);
    DropBytes();
}

bass::Handle SampleBASS::Pending::Take()
{
    return std::exchange(m_handle, 0);
}

SampleBASS::~SampleBASS()
{
    if (m_handle)
        bass::SampleFree(m_handle);
}

} // namespace audio
