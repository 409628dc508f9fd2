#pragma once

#include "tools/imagegen/AssetWriter.h"
#include "tools/imagegen/BallPainter.h"

namespace imagegen
{

// The ball pictures: one 256 by 256 sheet per ball kind of 40 by 40 frames (one board cell), six
// to a row, a row per sprite state:
//   row 0 "create"   the ball grows from a point with a small overshoot
//   row 1 "ambient"  idle: the highlight shimmers (the joker's swirl and the arrow rings turn;
//                    the bomb's fuse sparks)
//   row 2 "selected" a bounce of up to 3 units, shadow left on the ground
//   row 3 "next"     the small seed of a ball about to appear, gently pulsing
//   row 4 "fire"     the bomb only: the fuse burns down
class BallSheets
{
public:
    static constexpr int Frame = 40;
    static constexpr int Frames = 6;

    static void Write(AssetWriter& writer);
    // One frame at its final size.
    static imagekit::Image Picture(const BallLook& look, float scale, float lift);

private:
    static imagekit::Image Sheet(const BallLook& look);
};

} // namespace imagegen
