#pragma once

#include "vesk/script/ruby/Binding.h"

#include <initializer_list>

namespace script
{

// Defines the global functions of the scripts in the interpreter, in the order of their table.
void DefineScriptFunctions();

// Puts rows of the program's own functions into the table right after the row named after (at
// its end when there is none), so the program's functions keep their places among the engine's.
// A row whose name the table holds already is left out. Once the table is defined, new rows are
// defined at once.
void AddScriptFunctions(const char* after, std::initializer_list<Binding> rows);

} // namespace script
