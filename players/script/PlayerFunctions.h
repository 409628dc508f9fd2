#pragma once

#include "vesk/script/ruby/RubyApi.h"

// The script functions over the player profiles and the level set. Each ignores its receiver; a
// function without a result returns nil's class. Every change to the profile store is written to
// its file and told to its observers before the function returns.
namespace players
{

// Loads the level set of that data file as the current one.
VALUE ChangeLevelset(VALUE self, VALUE file);
// Adds a profile of that name without options and selects it; an existing name changes nothing.
VALUE UserAdd(VALUE self, VALUE name);
VALUE UserDelete(VALUE self, VALUE name);
// Nil's class itself (what userlist_selected gives when nothing is selected) leaves the store
// untouched; any other value must be a String.
VALUE UserSelect(VALUE self, VALUE name);
// true when there is no profile.
VALUE UserlistEmpty(VALUE self);
// The selected profile's name; nil's class when none is selected.
VALUE UserlistSelected(VALUE self);
// Stores the text as a STRING option of the selected profile and commits the store. With no
// profile selected nothing is stored and nothing is committed.
VALUE SeluserSetOption(VALUE self, VALUE key, VALUE text);
// The selected profile's option as text; "" when it has none, or when no profile is selected.
VALUE SeluserGetOption(VALUE self, VALUE key);

} // namespace players
