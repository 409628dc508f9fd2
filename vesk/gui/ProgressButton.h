#pragma once

#include "vesk/gui/Button.h"
#include "vesk/gui/WindowType.h"

namespace gui
{

// The picture button of the progress screens ("progress_button"): the push button's pictures,
// fade and caption, except that a change without a fade time, pressing included, shows the new
// picture in the frame of the change. It also lays out its caption in the style's disabled
// colour, which it never draws.
class ProgressButton : public Button, public WindowType<ProgressButton>
{
public:
    static constexpr const char* kTypeNames[] = {"progress_button"};
    using WindowType<ProgressButton>::Register;
    using WindowType<ProgressButton>::Create;

    explicit ProgressButton(const TiXmlElement* element);
    explicit ProgressButton(const TiXmlNode* node);
    // Without pictures, caption or fade times.
    ProgressButton(const std::string& name, const math::Rect& rect);
};

} // namespace gui
