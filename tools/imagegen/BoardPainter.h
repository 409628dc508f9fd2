#pragma once

#include "tools/imagegen/AssetWriter.h"

namespace imagegen
{

// The board's pictures: the cell tile and its counter looks, the selection marker and the
// selected cell's glow, the path pointers, the lock and ice overlays, the highlight of cells
// still to clear, the move suggestion and the frame around the board.
class BoardPainter
{
public:
    static void Write(AssetWriter& writer);

    // One 40 by 40 cell; step 0 is the plain (cleared) look, steps 1 to 3 ever brighter.
    static imagekit::Image Cell(int step);
};

} // namespace imagegen
