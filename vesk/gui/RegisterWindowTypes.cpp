#include "vesk/gui/RegisterWindowTypes.h"

#include "vesk/gui/BoardEdit.h"
#include "vesk/gui/Button.h"
#include "vesk/gui/Checkbox.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/DMesh.h"
#include "vesk/gui/EditBox.h"
#include "vesk/gui/EffectHolder.h"
#include "vesk/gui/Image.h"
#include "vesk/gui/ImageBox.h"
#include "vesk/gui/Link.h"
#include "vesk/gui/ListBox.h"
#include "vesk/gui/Number.h"
#include "vesk/gui/Progress.h"
#include "vesk/gui/ProgressButton.h"
#include "vesk/gui/Slider.h"
#include "vesk/gui/SpinBox.h"
#include "vesk/gui/Text.h"
#include "vesk/gui/TextBox.h"
#include "vesk/gui/UniButton.h"
#include "vesk/gui/UniCheckbox.h"

namespace gui
{

void RegisterWindowTypes()
{
    // In this order, each widget in its place: container, image, text, button, unibutton,
    // progress, slider, checkbox, unicheckbox, clickable, edit and editbox, listbox, userlistbox,
    // link, effect, imagebox, number, dmesh, textbox, boardedit and board_edit, spinbox,
    // progress_button. The player list box ("userlistbox") reads the game's profile store, which
    // this library does not link: the program registers it right after this call
    // (widgets::UserListBox::Register in widgets).
    Container::Register();
    Image::Register();
    Text::Register();
    Button::Register();
    UniButton::Register();
    Progress::Register();
    Slider::Register();
    Checkbox::Register();
    UniCheckbox::Register();
    ClickableWindow::Register();
    EditBox::Register();
    ListBox::Register();
    Link::Register();
    EffectHolder::Register();
    ImageBox::Register();
    Number::Register();
    DMesh::Register();
    TextBox::Register();
    BoardEdit::Register();
    SpinBox::Register();
    ProgressButton::Register();
}

} // namespace gui
