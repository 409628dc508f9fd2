#pragma once

#include "vesk/core/Context.h"
#include "vesk/gui/ClickableWindow.h"

namespace gui
{

// A clickable window with an on/off state kept in the context store under its "value_key"
// (unbound without one). Every click flips the stored value and fires "on_check" or
// "on_uncheck"; which one is decided by the stored value, not by the window's own checked field,
// which is written only at construction and by its own clicks.
class CheckableWindow : public ClickableWindow, public core::Context::Link
{
public:
    CheckableWindow(const std::string& name, const math::Rect& rect);
    explicit CheckableWindow(const TiXmlElement* element);
    explicit CheckableWindow(const TiXmlNode* node);

    // Checked when the bound value reads as true; the element is not read.
    void Load(const TiXmlElement* element);

    bool IsChecked() const { return m_checked != 0; }

protected:
    void OnClick(const math::Vec2& position) override;
    virtual void OnCheck();
    virtual void OnUncheck();

private:
    int32_t m_checked = 0;
};

} // namespace gui
