#pragma once

#include <cstdint>

namespace bass
{

// 32 bits: kind (2), slot (14), generation (16). 0 is never a live handle.
using Handle = uint32_t;

// Option numbers as the engine passes them. Volumes are integers from 0 to the maximum volume.
enum class Config : uint32_t
{
    MaxVolume = 3,
    SampleVolume = 4,
    StreamVolume = 5,
};

// The sample rates (Hz) the library mixes at and decodes from; a sound file outside them does
// not load.
constexpr uint32_t MinFrequency = 8000;
constexpr uint32_t MaxFrequency = 192000;

// The only channel flag with an effect: the channel starts over when it reaches its end.
constexpr uint32_t FlagLoop = 4;

enum class ChannelState : uint32_t
{
    Stopped = 0,
    Playing = 1,
};

struct ChannelInfo
{
    uint32_t frequency = 0; // of the source file
    uint32_t channels = 0;  // of the source file
    uint32_t flags = 0;
};

struct Attributes
{
    int frequency = 0;
    int volume = 0; // 0 to the maximum volume
    int pan = 0;    // -100 left to 100 right
};

} // namespace bass
