// A frame animation file loaded through the XML cache, its frames picked across and past its
// total length.

#include "fuzz/support/LoaderInput.h"
#include "vesk/game/FrameAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::LoaderInput input("fuzz/animation.xml", data, size);
    const game::FrameAnimation animation("fuzz/animation.xml");
    const uint32_t total = animation.GetTotal();
    for (const uint32_t elapsed : {0u, total / 2, total, total + 1, 0xFFFFFFFFu})
        animation.FrameAt(elapsed);
    return 0;
}
