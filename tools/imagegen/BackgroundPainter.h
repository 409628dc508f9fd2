#pragma once

#include "tools/imagegen/AssetWriter.h"

namespace imagegen
{

// The 800 by 600 screen backgrounds: a deep blue-violet gradient with a faint vignette, dithered
// so that it shows no bands; the title and menu screens add soft glows of the ball colours.
class BackgroundPainter
{
public:
    static void Write(AssetWriter& writer);

    // glows: how many soft coloured lights float in the picture.
    static imagekit::Image Background(int glows, uint32_t seed);
};

} // namespace imagegen
