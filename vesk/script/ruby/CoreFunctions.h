#pragma once

#include "vesk/script/ruby/RubyApi.h"

// The script functions over the log, commands, the context store, the configuration, the
// translations and the frame clock. Each receives the receiver of the call first and ignores it; a
// function without a result returns nil's class itself, which a script condition takes as true.
namespace script
{

// Writes a String as one log entry; any other value is ignored.
VALUE Log(VALUE self, VALUE text);
// Builds a command from the command text and runs it once; "Error: no functor '<text>'" when none.
VALUE CallFunctor(VALUE self, VALUE commandText);
VALUE ContextGet(VALUE self, VALUE key);
// Stores the text as a STRING and notifies the key's observers, also when nothing changed.
VALUE ContextSet(VALUE self, VALUE key, VALUE text);
VALUE ConfigGet(VALUE self, VALUE key);
// Stores the text as a STRING; the configuration file is rewritten at once.
VALUE ConfigSet(VALUE self, VALUE key, VALUE text);
VALUE Localize(VALUE self, VALUE text);
// The frame clock's time (core::Clock::Now), an Integer of milliseconds that wraps to 0 past
// 2^32 - 1: what notes shown for a while measure their time by.
VALUE ClockNow(VALUE self);

} // namespace script
