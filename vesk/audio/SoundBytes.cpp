/*
 * Copies a stream's remaining bytes into a vector in blocks of at most 2^20 bytes. It stops at the
 * reported size or at the first short read.
 */
#include "vesk/audio/SoundBytes.h"

#include <algorithm>

namespace audio
{

std::vector<uint8_t> ReadSoundBytes(const core::ptr<io::IStream>& stream)
{
    std::vector<uint8_t> bytes;
    if (!stream)
        return bytes;
    constexpr uint32_t kStep = 1u << 20;
    const uint32_t size = stream->Size();
    while (bytes.size() < size)
    {
        const size_t done = bytes.size();
        const uint32_t want = std::min<uint32_t>(kStep, size - static_cast<uint32_t>(done));
        bytes.resize(done + want);
        const uint32_t got = stream->Read(bytes.data() + done, want);
        // A count above what was asked is clamped to it; a short read trims the vector to what
        // arrived, and the break below ends the loop.
        bytes.resize(done + std::min(got, want));
        if (got < want)
            break;
    }
    return bytes;
}

} // namespace audio
