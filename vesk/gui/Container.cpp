/*
 * Routes pointer events from the parent's space into the children's. Each Move finds the child
 * under the point, sends Leave and Enter when that child changes, and keeps it as the hovered one.
 * Button, wheel and other events go only to the hovered child.
 */
#include "vesk/gui/Container.h"

#include "vesk/core/Convert.h"
#include "vesk/gui/WindowFactory.h"

#include <tinyxml.h>

namespace gui
{

Container::Container(const std::string& name, const math::Rect& rect) : Window(name, rect)
{
    SetEnabled(true);
    SetVisible(true);
    SetClip(true);
}

Container::Container(const TiXmlElement* element) : Window(element)
{
    SetEnabled(true);
    // Visibility is left as Window(element) set it.
    SetClip(true);
    if (element)
    {
        if (const char* clip = element->Attribute("clip"))
            SetClip(core::ParseBool(clip));
    }
    LoadChildren(element);
}

Container::Container(const TiXmlNode* node) : Window(node)
{
    SetEnabled(true);
    SetVisible(true);
    SetClip(true);
    LoadChildren(node ? node->ToElement() : nullptr);
}

Container::~Container()
{
    m_hovered.Reset();
}

void Container::Draw()
{
    if (IsVisible())
        Window::Draw();
}

void Container::Update()
{
    if (IsEnabled())
        Window::Update();
}

void Container::OnEvent(const Event& event)
{
    // In the space of the children's rects.
    const math::Vec2 point(event.x - GetRect().left, event.y - GetRect().top);
    // Every receiver is held while it handles the event: its handlers may clear the hover.
    const core::ptr<Window> hovered = m_hovered;
    switch (event.type)
    {
    case Event::Enter:
        // Ignored; the next Move finds the child under the pointer.
        return;
    case Event::Leave:
        if (hovered)
        {
            hovered->OnEvent(Event(Event::Leave));
            m_hovered.Reset();
        }
        return;
    case Event::Move:
        OnMove(event, point);
        return;
    case Event::ButtonDown:
    case Event::ButtonUp:
    case Event::Wheel:
        // Rebuilt with the translated point, so the child gets coordinates in its parent's space.
        if (hovered)
            hovered->OnEvent(Event(event.type, event.code, point));
        return;
    default:
        // Other events pass on unchanged, coordinates included.
        if (hovered)
            hovered->OnEvent(event);
        return;
    }
}

core::ptr<Window> Container::ChildAt(const math::Vec2& point) const
{
    return GetChildren().ChildAt(point);
}

void Container::OnMove(const Event& event, const math::Vec2& point)
{
    const core::ptr<Window> under = ChildAt(point);
    const core::ptr<Window> hovered = m_hovered;
    if (!under)
    {
        if (hovered)
        {
            hovered->OnEvent(Event(Event::Leave));
            m_hovered.Reset();
        }
        return;
    }
    if (under != hovered)
    {
        if (hovered)
            hovered->OnEvent(Event(Event::Leave));
        // The new child is stored before its Enter, so a handler that clears the hover during
        // Enter is not undone here.
        m_hovered = under;
        under->OnEvent(Event(Event::Enter));
    }
    // Every Move reaches the child under the pointer; a newly hovered child gets it right after
    // its Enter.
    under->OnEvent(Event(Event::Move, event.code, point));
}

} // namespace gui
