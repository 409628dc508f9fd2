#include "vesk/audio/SampleCache.h"

#include "vesk/audio/Device.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"

namespace audio
{

core::ptr<ISample> SampleCache::Load(const std::string& name)
{
    core::Log::Get().Write("Loading sample " + name);
    return Device::Get().CreateSample(io::Loader::Get().Open(m_basePath + name));
}

} // namespace audio
