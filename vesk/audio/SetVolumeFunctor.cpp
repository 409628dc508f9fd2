/*
 * Passes the float read from context key "$" to the device's master volume.
 */
#include "vesk/audio/SetVolumeFunctor.h"

#include "vesk/audio/Device.h"
#include "vesk/core/Context.h"

namespace audio
{

void SetVolumeFunctor::Call()
{
    Device::Get().GetImplementation().SetVolume(core::Context::Get().Get("$").AsFloat());
}

} // namespace audio
