#include "widgets/UserListBox.h"

#include "players/Users.h"
#include "vesk/gui/WindowFactory.h"

namespace widgets
{

core::ptr<gui::Window> UserListBox::Create(const TiXmlElement* element)
{
    const auto box = core::make_ptr<UserListBox>(element);
    box->Fill();
    return box;
}

UserListBox::UserListBox(const TiXmlElement* element) : gui::ListBox(element)
{
    JoinStore();
}

UserListBox::UserListBox(const TiXmlNode* node) : gui::ListBox(node)
{
    JoinStore();
}

UserListBox::UserListBox(const std::string& name, const math::Rect& rect,
                         core::ptr<render::IFont> font, float rowHeight)
    : gui::ListBox(name, rect, std::move(font), rowHeight)
{
    JoinStore();
}

UserListBox::~UserListBox()
{
    // A store that is gone (ended before the window tree at exit) holds no entry of this box;
    // raising it again here would read and rewrite "users.dat" for nothing.
    if (players::Users::Exists())
        players::Users::Get().observers.Remove(this);
}

void UserListBox::JoinStore()
{
    players::Users::Get().observers.Add(this);
}

void UserListBox::Fill()
{
    const players::Users& users = players::Users::Get();
    for (const std::string& name : users.GetNames())
        AddItem(name);
    if (const core::ptr<players::User> selected = users.GetSelected())
        SelectByText(selected->name);
}

void UserListBox::OnChanged()
{
    Clear();
    Fill();
}

void UserListBox::OnSelect()
{
    const std::string* text = TextAt(GetSelected());
    if (!text)
        return;
    // A copy: the store's notification rebuilds the rows while Select still reads the name.
    const std::string name = *text;
    players::Users::Get().Select(name);
}

} // namespace widgets
