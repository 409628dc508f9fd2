// A keyframe animation file evaluated across and past its duration, with its splines fitted.

#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Transform.h"
#include "vesk/io/MemoryStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    effects::AffineAnimation animation(
        core::make_ptr<io::MemoryStream>(data, static_cast<uint32_t>(size), "fuzz/animation.xml"));
    const uint32_t end = animation.GetDelay() + animation.GetDuration();
    for (const uint32_t elapsed : {0u, end / 3, end / 2, end, end + 1, 0xFFFFFFFFu})
    {
        effects::Transform transform;
        animation.Evaluate(elapsed, transform);
        animation.EvaluateMatrix(elapsed);
    }
    animation.BuildSplines();
    return 0;
}
