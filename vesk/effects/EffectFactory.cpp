#include "vesk/effects/EffectFactory.h"

#include "vesk/effects/Effect.h"

#include <tinyxml.h>

namespace effects
{

void EffectFactory::Register(const std::string& name, Creator creator)
{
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
    return found->second(element);
}

} // namespace effects
