/*
 * Turns Enter, Leave and button events into the Normal, Active and Pressed states and calls
 * OnStateChange before each write. It reports a click when button 0 comes up while the window is
 * still Pressed.
 */
#include "vesk/gui/ClickableWindow.h"

#include "vesk/gui/WindowFactory.h"

namespace gui
{

ClickableWindow::ClickableWindow(const std::string& name, const math::Rect& rect)
    : DrawableWindow(name, rect)
{
    SetEnabled(true);
}

ClickableWindow::ClickableWindow(const TiXmlElement* element) : DrawableWindow(element)
{
    SetEnabled(true);
}

ClickableWindow::ClickableWindow(const TiXmlNode* node) : DrawableWindow(node)
{
    SetEnabled(true);
}

void ClickableWindow::OnEvent(const Event& event)
{
    switch (event.type)
    {
    case Event::Enter:
        // Enter never lowers Pressed to Active.
        if (m_state != Pressed)
            SetState(Active);
        return;
    case Event::Leave:
        // Leaving drops any press, so a release after the pointer has left gives no click.
        SetState(Normal);
        return;
    case Event::ButtonDown:
        // Only button 0 presses. Buttons 1 and 2 only notify OnMouseDown, and other codes are
        // ignored.
        if (event.code == 0)
        {
            SetState(Pressed);
            OnMouseDown(Relative(event));
        }
        else if (event.code == 1 || event.code == 2)
            OnMouseDown(Relative(event));
        return;
    case Event::ButtonUp:
        if (event.code != 0)
            return;
        OnMouseUp(Relative(event));
        // Tested after OnMouseUp, which may change the state.
        if (m_state == Pressed)
        {
            SetState(Active);
            OnClick(Relative(event));
            FireHandler("on_click");
        }
        return;
    default:
        return;
    }
}

void ClickableWindow::OnClick(const math::Vec2& /*position*/) {}

void ClickableWindow::OnMouseDown(const math::Vec2& /*position*/) {}

void ClickableWindow::OnMouseUp(const math::Vec2& /*position*/) {}

void ClickableWindow::OnStateChange() {}

void ClickableWindow::SetState(int32_t state)
{
    // Called even when the state stays the same, for example on Leave while Normal.
    OnStateChange();
    m_state = state;
}

math::Vec2 ClickableWindow::Relative(const Event& event) const
{
    // A window at (100, 50) gets a pointer at (130, 70) as (30, 20).
    return {event.x - GetRect().left, event.y - GetRect().top};
}

} // namespace gui
