#pragma once

namespace audio
{

// A tracker module; the device may be unable to play any.
class IMusic
{
public:
    virtual ~IMusic() = default;
};

} // namespace audio
