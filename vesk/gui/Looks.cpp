/*
 * Turns a widget's named child elements into container children, then shows or hides one of them
 * by that name.
 */
#include "vesk/gui/Looks.h"

#include "vesk/gui/Container.h"

#include <tinyxml.h>

namespace gui
{

void Looks::Load(Window& owner, const TiXmlElement& element, const char* const* names, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const TiXmlElement* child = element.FirstChildElement(names[i]);
        if (!child)
            continue;
        // Built from the node: visible and clipping whatever the element says.
        auto look = core::make_ptr<Container>(static_cast<const TiXmlNode*>(child));
        look->SetName(names[i]);
        // When the first name has no child element, every look that is added starts hidden.
        look->SetVisible(i == 0);
        owner.AddChild(look);
    }
}

void Looks::Show(const Window& owner, const char* name, bool visible)
{
    if (const core::ptr<Window> look = owner.FindWindow(name))
        look->SetVisible(visible);
}

} // namespace gui
