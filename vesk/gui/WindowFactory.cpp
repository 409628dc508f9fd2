/*
 * Maps element names to window creators and builds a window from an element's tag; an unknown tag
 * or a node that is not an element gives an empty handle.
 */
#include "vesk/gui/WindowFactory.h"

#include "vesk/gui/Window.h"

#include <tinyxml.h>

namespace gui
{

void WindowFactory::Register(const std::string& name, Creator creator)
{
    // Erasing first lets emplace, which keeps an existing key, replace the creator; a null creator
    // only unregisters the name.
    m_creators.erase(name);
    if (creator)
        m_creators.emplace(name, creator);
}

core::ptr<Window> WindowFactory::Create(const TiXmlElement* element) const
{
    if (!element)
        return {};
    const auto found = m_creators.find(element->ValueStr());
    return found != m_creators.end() ? found->second(element) : core::ptr<Window>();
}

core::ptr<Window> WindowFactory::Create(const TiXmlNode* node) const
{
    return Create(node ? node->ToElement() : nullptr);
}

} // namespace gui
