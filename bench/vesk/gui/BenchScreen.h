#pragma once

namespace gui
{
class RootWindow;
}

namespace bench
{

// Fills the root with 10 panels, each holding 3 boxes of 10 clickable windows: 340 windows, every
// one with an "on_update" handler (no interpreter is installed, so firing costs only the lookup).
void BuildScreen(gui::RootWindow& root);

} // namespace bench
