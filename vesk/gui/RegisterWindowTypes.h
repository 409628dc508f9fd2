#pragma once

namespace gui
{

// Registers the element names of every window type of the framework and its widgets with the
// window factory, once at start-up.
void RegisterWindowTypes();

} // namespace gui
