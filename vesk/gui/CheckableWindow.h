#pragma once

#include "vesk/core/Context.h"
#include "vesk/gui/ClickableWindow.h"

namespace gui
{

// A clickable window with an on/off state kept in the context store under its "value_key"
// (unbound without one). Every click flips the stored value and fires "on_check" or
// "on_uncheck". The window shows the key's current value, whoever wrote it and whenever: a screen
// that sets its keys after its widgets are built shows them right.
class CheckableWindow : public ClickableWindow, public core::Context::Link
{
public:
    CheckableWindow(const std::string& name, const math::Rect& rect);
    explicit CheckableWindow(const TiXmlElement* element);
    explicit CheckableWindow(const TiXmlNode* node);

    bool IsChecked() const { return GetValue().AsBool(); }

protected:
    void OnClick(const math::Vec2& position) override;
    virtual void OnCheck();
    virtual void OnUncheck();
};

} // namespace gui
