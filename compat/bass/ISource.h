#pragma once

#include <cstddef>
#include <cstdint>

namespace bass
{

// Sound read as interleaved stereo float frames at the mixer's rate.
class ISource
{
public:
    virtual ~ISource() = default;
    // Fills up to frames frames; fewer only at the end of the sound.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame; false when the source cannot seek.
    virtual bool Rewind() = 0;
    virtual uint32_t SourceFrequency() const = 0;
    virtual uint32_t SourceChannels() const = 0;
};

} // namespace bass
