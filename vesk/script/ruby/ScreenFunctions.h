#pragma once

#include "vesk/script/ruby/RubyApi.h"

// The script functions over the screen and its windows. A window path names a descendant of the
// root, steps separated by "/"; a path that names no window changes nothing and logs nothing.
// Each function ignores its receiver and returns nil's class.
namespace script
{

// Replaces the screen with the file's windows.
VALUE GuiLoad(VALUE self, VALUE file);
// Adds the file's windows to the screen.
VALUE GuiLoadNc(VALUE self, VALUE file);
// Removes every window of the screen; the root's handlers, focus and saved screens stay.
VALUE GuiClear(VALUE self);
// Saves the screen on the screen stack.
VALUE GuiPush(VALUE self);
// Brings the last saved screen back; nothing when none is saved.
VALUE GuiPop(VALUE self);
// Lets the last saved screen go without bringing it back; nothing when none is saved.
VALUE GuiDrop(VALUE self);
VALUE WindowEnable(VALUE self, VALUE path);
VALUE WindowDisable(VALUE self, VALUE path);
VALUE WindowShow(VALUE self, VALUE path);
VALUE WindowHide(VALUE self, VALUE path);
// Creates the window's handler of that event when missing and replaces its code.
VALUE WindowSetHandlerCode(VALUE self, VALUE path, VALUE event, VALUE code);

} // namespace script
