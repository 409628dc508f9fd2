#include "vesk/gui/RootWindow.h"

namespace gui
{

RootWindow::RootWindow() : Container("", math::Rect(0.0f, 0.0f, 800.0f, 600.0f)) {}

RootWindow::~RootWindow() = default;

} // namespace gui
