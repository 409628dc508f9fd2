#pragma once

#include "vesk/core/ptr.h"
#include "vesk/io/IStream.h"

#include <cstdint>
#include <vector>

namespace audio
{

// The rest of a sound file from the stream's position: up to its Size, read in steps so a false
// size cannot ask for a huge block at once. Empty for an empty handle.
std::vector<uint8_t> ReadSoundBytes(const core::ptr<io::IStream>& stream);

} // namespace audio
