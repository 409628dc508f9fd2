/*
 * Default two-step loading: ReadSample only wraps the stream; CreateSampleFrom decodes through
 * CreateSample.
 */
#include "vesk/audio/IDevice.h"

namespace audio
{

std::unique_ptr<io::PendingFile> IDevice::ReadSample(const core::ptr<io::IStream>& stream)
{
    return std::make_unique<io::PendingFile>(stream);
}

core::ptr<ISample> IDevice::CreateSampleFrom(std::unique_ptr<io::PendingFile> file)
{
    return CreateSample(file->File());
}

} // namespace audio
