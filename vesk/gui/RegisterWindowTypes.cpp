#include "vesk/gui/RegisterWindowTypes.h"

#include "vesk/gui/BoardEdit.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/DMesh.h"
#include "vesk/gui/EffectHolder.h"
#include "vesk/gui/Image.h"
#include "vesk/gui/ImageBox.h"
#include "vesk/gui/Link.h"
#include "vesk/gui/ListBox.h"
#include "vesk/gui/Slider.h"
#include "vesk/gui/Text.h"

namespace gui
{

void RegisterWindowTypes()
{
    // In this order, each widget in its place: container, image, text, button, unibutton,
    // progress, slider, checkbox, unicheckbox, clickable, edit and editbox, listbox, userlistbox,
    // link, effect, imagebox, number, dmesh, textbox, boardedit and board_edit, spinbox,
    // progress_button. The player list box ("userlistbox") reads the game's profile store, which
    // this library does not link: the program registers it right after this call
    // (gui::UserListBox::Register in app/widgets).
    Container::Register();
    Image::Register();
    Text::Register();
    Slider::Register();
    ClickableWindow::Register();
    ListBox::Register();
    Link::Register();
    EffectHolder::Register();
    ImageBox::Register();
    DMesh::Register();
    BoardEdit::Register();
}

} // namespace gui
