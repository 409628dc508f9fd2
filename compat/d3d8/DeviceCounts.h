#pragma once

#include <cstdint>

namespace d3d8
{

// What a device has done so far, for tests and benchmarks to compare before and after.
struct DeviceCounts
{
    // Frames presented, of them those drawn only where they changed, and frames left out as
    // unchanged or unseen.
    uint64_t presentedFrames = 0;
    uint64_t partlyDrawnFrames = 0;
    uint64_t skippedFrames = 0;
    // OpenGL draw calls: one per batch or unbatched draw.
    uint64_t drawCalls = 0;
};

} // namespace d3d8
