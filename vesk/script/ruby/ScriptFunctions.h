#pragma once

namespace script
{

// Defines the global functions of the scripts in the interpreter, in the order of their table.
void DefineScriptFunctions();

} // namespace script
