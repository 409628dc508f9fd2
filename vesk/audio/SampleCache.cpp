/*
 * Loads a sample in two halves through the installed device. Read logs the name, opens the base
 * path plus the name and lets the device read the file. Make turns the decoded file into a sample.
 */
#include "vesk/audio/SampleCache.h"

#include "vesk/audio/Device.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"

#include <utility>

namespace audio
{

core::ptr<ISample> SampleCache::Load(const std::string& name)
{
    std::unique_ptr<io::PendingFile> file = Read(name);
    // Load decodes on the calling thread, between Read and Make.
    file->Decode();
    return Make(std::move(file));
}

std::unique_ptr<io::PendingFile> SampleCache::Read(const std::string& name)
{
    core::Log::Get().Write("Loading sample " + name);
    return Device::Get().GetImplementation().ReadSample(io::Loader::Get().Open(m_basePath + name));
}

core::ptr<ISample> SampleCache::Make(std::unique_ptr<io::PendingFile> file)
{
    return Device::Get().GetImplementation().CreateSampleFrom(std::move(file));
}

} // namespace audio
