/*
 * Implements the screen script functions on gui::RootWindow. Loading, clearing and the push, pop
 * and drop of saved screens go straight to the root. The window functions first look the path up
 * with FindWindow. Show, hide, enable and disable share SetFlagAt, which takes a pointer to the
 * gui::Window setter and the value to pass it.
 */
#include "vesk/script/ruby/ScreenFunctions.h"

#include "vesk/gui/RootWindow.h"
#include "vesk/script/ruby/Binding.h"

namespace script
{

namespace
{

using Setter = void (gui::Window::*)(bool);

void SetFlag(const std::string& path, Setter set, bool value)
{
    const core::ptr<gui::Window> window = gui::RootWindow::Get().FindWindow(path);
    // The window is held through core::ptr while its setter runs.
    if (window)
        (window.Get()->*set)(value);
}

VALUE SetFlagAt(VALUE path, Setter set, bool value)
{
    CheckText(path);
    // The path is checked before Guarded because CheckText may raise. The lookup and the setter
    // run inside Guarded.
    return Guarded([&] { SetFlag(Text(path), set, value); });
}

void SetHandlerCode(const std::string& path, const std::string& event, const std::string& code)
{
    const core::ptr<gui::Window> window = gui::RootWindow::Get().FindWindow(path);
    if (window)
        window->SetHandlerCode(event, code);
}

} // namespace

VALUE GuiLoad(VALUE /*self*/, VALUE file)
{
    CheckText(file);
    // true makes the load replace the current windows, and GuiLoadNc passes false to add them
    // instead.
    return Guarded([&] { gui::RootWindow::Get().LoadGui(Text(file), true); });
}

VALUE GuiLoadNc(VALUE /*self*/, VALUE file)
{
    CheckText(file);
    return Guarded([&] { gui::RootWindow::Get().LoadGui(Text(file), false); });
}

VALUE GuiClear(VALUE /*self*/)
{
    return Guarded([] { gui::RootWindow::Get().ClearChildren(); });
}

VALUE GuiPush(VALUE /*self*/)
{
    return Guarded([] { gui::RootWindow::Get().PushState(); });
}

VALUE GuiPop(VALUE /*self*/)
{
    return Guarded([] { gui::RootWindow::Get().PopState(); });
}

VALUE GuiDrop(VALUE /*self*/)
{
    return Guarded([] { gui::RootWindow::Get().DropState(); });
}

VALUE WindowEnable(VALUE /*self*/, VALUE path)
{
    return SetFlagAt(path, &gui::Window::SetEnabled, true);
}

VALUE WindowDisable(VALUE /*self*/, VALUE path)
{
    return SetFlagAt(path, &gui::Window::SetEnabled, false);
}

VALUE WindowShow(VALUE /*self*/, VALUE path)
{
    return SetFlagAt(path, &gui::Window::SetVisible, true);
}

VALUE WindowHide(VALUE /*self*/, VALUE path)
{
    return SetFlagAt(path, &gui::Window::SetVisible, false);
}

VALUE WindowSetHandlerCode(VALUE /*self*/, VALUE path, VALUE event, VALUE code)
{
    // All three Strings are checked before any C++ string exists, so a TypeError on a later one
    // leaves nothing to clean up.
    CheckText(path);
    CheckText(event);
    CheckText(code);
    // Each Text copy is made inside the body, where an exception is caught and raised safely.
    return Guarded([&] { SetHandlerCode(Text(path), Text(event), Text(code)); });
}

} // namespace script
