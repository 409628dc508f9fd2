#include "vesk/gui/CheckableWindow.h"

#include <tinyxml.h>

namespace gui
{

CheckableWindow::CheckableWindow(const std::string& name, const math::Rect& rect)
    : ClickableWindow(name, rect)
{
}

CheckableWindow::CheckableWindow(const TiXmlElement* element)
    : ClickableWindow(element), core::Context::Link(element)
{
}

CheckableWindow::CheckableWindow(const TiXmlNode* node)
    : CheckableWindow(node ? node->ToElement() : nullptr)
{
}

void CheckableWindow::OnClick(const math::Vec2& /*position*/)
{
    // Writing a bound value notifies every link of its key, this one included, before the
    // handlers run.
    if (!GetValue().AsBool())
    {
        SetValue(core::Value(true));
        OnCheck();
        FireHandler("on_check");
    }
    else
    {
        SetValue(core::Value(false));
        OnUncheck();
        FireHandler("on_uncheck");
    }
}

void CheckableWindow::OnCheck() {}

void CheckableWindow::OnUncheck() {}

} // namespace gui
