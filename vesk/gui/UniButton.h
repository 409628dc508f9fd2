#pragma once

#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>

namespace gui
{

// The push button whose looks are windows ("unibutton"): the containers "default", "active",
// "pressed" and "disabled" described inside its element, of which its update shows the one of
// its pointer state, or the disabled one while it is disabled. Its other children are drawn
// under the looks. Clicks are the clickable window's; no child receives input.
class UniButton : public ClickableWindow, public WindowType<UniButton>
{
public:
    static constexpr const char* kTypeNames[] = {"unibutton"};
    using WindowType<UniButton>::Register;
    using WindowType<UniButton>::Create;

    explicit UniButton(const TiXmlElement* element);
    explicit UniButton(const TiXmlNode* node);
    // Without looks or children.
    UniButton(const std::string& name, const math::Rect& rect);

    // The ordinary children, then the looks in front of them, "default" shown.
    void Load(const TiXmlElement* element);
    // Arranges the looks when the enabled flag or the pointer state changed, then updates the
    // visible children; never fires "on_update".
    void Update() override;

private:
    void ShowDisabled();
    void ShowState();

    bool m_appliedEnabled = true;
    int32_t m_appliedState = Normal;
};

} // namespace gui
