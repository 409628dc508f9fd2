#pragma once

#include "vesk/gui/CheckableWindow.h"
#include "vesk/gui/WindowType.h"

#include <cstdint>

namespace gui
{

// The check box whose looks are windows ("unicheckbox"): the containers "default", "active" and
// "pressed" described inside its element, of which its update shows the one of its pointer
// state, and "checkmark" on top while it is checked. It has no other children, updates none of
// them and has no disabled look. Clicks, the bound value and the handlers are the checkable
// window's.
class UniCheckbox : public CheckableWindow, public WindowType<UniCheckbox>
{
public:
    static constexpr const char* kTypeNames[] = {"unicheckbox"};
    using WindowType<UniCheckbox>::Register;
    using WindowType<UniCheckbox>::Create;

    explicit UniCheckbox(const TiXmlElement* element);
    explicit UniCheckbox(const TiXmlNode* node);
    // Unbound, without looks.
    UniCheckbox(const std::string& name, const math::Rect& rect);

    // The looks, "default" shown; no other child element is read.
    void Load(const TiXmlElement* element);
    // Arranges the looks when the pointer state or the checked flag changed; never updates the
    // looks nor fires "on_update".
    void Update() override;

private:
    int32_t m_appliedState = Normal;
    bool m_appliedChecked = false;
};

} // namespace gui
