#pragma once

#include "vesk/gui/ListBox.h"
#include "vesk/gui/WindowType.h"

namespace widgets
{

// The list box of the player profiles ("userlistbox"): the names in the profile store's order
// with the current profile's row selected. A release over a row makes that profile current, and
// every change the store reports rebuilds the list, as does a write of its "value_key".
//
// It reads the game's profile store, so it lives above both the window framework and the store:
// the framework's gui::RegisterWindowTypes cannot reach it, and the program registers it right
// after that call.
class UserListBox : public gui::ListBox, public gui::WindowType<UserListBox>
{
public:
    static constexpr const char* kTypeNames[] = {"userlistbox"};
    using gui::WindowType<UserListBox>::Register;
    // Built from the element, then filled.
    static core::ptr<gui::Window> Create(const TiXmlElement* element);

    // Each form joins the store's observers (creating the store when needed) and leaves the list
    // empty.
    explicit UserListBox(const TiXmlElement* element);
    explicit UserListBox(const TiXmlNode* node);
    UserListBox(const std::string& name, const math::Rect& rect, core::ptr<render::IFont> font,
                float rowHeight);
    // Leaves the store's observers before anything else goes.
    ~UserListBox() override;

    // Appends a row per profile name and selects the current profile's row; does not clear.
    void Fill();
    // Clears and fills again.
    void OnChanged() override;

protected:
    // Makes the selected row's profile the current one.
    void OnSelect() override;

private:
    void JoinStore();
};

} // namespace widgets
