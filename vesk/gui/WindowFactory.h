#pragma once

#include "vesk/core/Singleton.h"
#include "vesk/core/ptr.h"

#include <map>
#include <string>

class TiXmlElement;
class TiXmlNode;

namespace gui
{

class Window;

// Makes windows from screen files: the element's name picks the window class's creator. Names
// are exact and case-sensitive; one that nobody registered creates nothing.
class WindowFactory : public core::Singleton<WindowFactory>
{
public:
    // Builds a new window from its element.
    using Creator = core::ptr<Window> (*)(const TiXmlElement* element);

    // The last registration of a name wins.
    void Register(const std::string& name, Creator creator);
    // Empty for an unregistered name, a null element or a node that is not an element; logs
    // nothing.
    core::ptr<Window> Create(const TiXmlElement* element) const;
    core::ptr<Window> Create(const TiXmlNode* node) const;

    bool IsRegistered(const std::string& name) const { return m_creators.count(name) != 0; }
    size_t Size() const { return m_creators.size(); }

private:
    std::map<std::string, Creator> m_creators;
};

} // namespace gui
