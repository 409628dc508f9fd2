#pragma once

#include "tools/imagegen/AssetWriter.h"

namespace imagegen
{

enum class Look
{
    Normal,
    Hover,
    Pressed,
    Disabled,
};

// The interface pictures below data/gfx/gui/: buttons in four looks, panels, the dialog frame,
// the head-up bar, check boxes, slider, progress bar, edit and list fields, and icons.
class GuiPainter
{
public:
    static void Write(AssetWriter& writer);

    // A button face; its body keeps 2 units free at the sides and 4 below for its shadow.
    static imagekit::Image Button(int width, int height, Look look);
    // A panel with a light edge and 8-unit corners: translucent, or opaque for the dialogs,
    // which cover what they open over (balls, buttons, texts).
    static imagekit::Image Panel(int width, int height, bool opaque = false);
};

} // namespace imagegen
