/*
 * Maps element names to creator functions in an ordered map. Creation looks up the element's own
 * name and calls its creator. The warning pass checks an element's children against the same map.
 */
#include "vesk/effects/EffectFactory.h"

#include "vesk/core/Log.h"
#include "vesk/effects/Effect.h"

#include <tinyxml.h>

namespace effects
{

void EffectFactory::Register(const std::string& name, Creator creator)
{
    // Erased first because emplace would not overwrite an existing name; an empty creator then
    // leaves the name removed.
    m_creators.erase(name);
    if (creator)
        m_creators.emplace(name, std::move(creator));
}

std::unique_ptr<Effect> EffectFactory::Create(const TiXmlElement& element) const
{
    return CreateByName(element.ValueStr(), element);
}

std::unique_ptr<Effect> EffectFactory::CreateByName(const std::string& name,
                                                    const TiXmlElement& element) const
{
    const auto found = m_creators.find(name);
    if (found == m_creators.end())
        return nullptr;
    // The creator's own result, which may itself be null.
    return found->second(element);
}

void EffectFactory::WarnUnknownChildren(const TiXmlElement& element) const
{
    const TiXmlDocument* document = element.GetDocument();
    // A document parsed from a text rather than a file has no name.
    const std::string in =
        document && !document->ValueStr().empty() ? " in " + document->ValueStr() : std::string();
    for (const TiXmlElement* node = element.FirstChildElement(); node;
         node = node->NextSiblingElement())
    {
        if (!IsRegistered(node->ValueStr()))
            core::Log::Get().Printf("Warning: unknown effect element %s%s", node->Value(),
                                    in.c_str());
    }
}

} // namespace effects
