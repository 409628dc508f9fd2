#pragma once

namespace audio
{

// Audio decoded as it plays: the music. Dropping the last handle stops and frees it.
class IStream
{
public:
    virtual ~IStream() = default;
};

} // namespace audio
