#pragma once

#include "tools/imagegen/AssetWriter.h"

namespace imagegen
{

// White particles (tinted by their emitters): spark, star, smoke, ring and a soft glow; and the
// mouse cursor.
class ParticlePainter
{
public:
    static void Write(AssetWriter& writer);

    static imagekit::Image Cursor();
};

} // namespace imagegen
