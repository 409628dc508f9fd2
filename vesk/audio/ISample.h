#pragma once

namespace audio
{

// A short sound held whole, which may sound several times at once. Only its device knows what
// is inside; dropping the last handle frees it and ends its playbacks (the sample cache holds
// every sample the game plays).
class ISample
{
public:
    virtual ~ISample() = default;
};

} // namespace audio
