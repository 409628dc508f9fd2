#pragma once

#include "vesk/core/Singleton.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class TiXmlElement;

namespace effects
{

class Effect;

// Makes effects from XML: the element's name selects the kind's creator.
class EffectFactory : public core::Singleton<EffectFactory>
{
public:
    using Creator = std::function<std::unique_ptr<Effect>(const TiXmlElement&)>;

    // The last registration of a name wins; an empty creator removes the name.
    void Register(const std::string& name, Creator creator);
    // Null for a name that is not registered; logs nothing.
    std::unique_ptr<Effect> Create(const TiXmlElement& element) const;
    std::unique_ptr<Effect> CreateByName(const std::string& name,
                                         const TiXmlElement& element) const;

    bool IsRegistered(const std::string& name) const { return m_creators.count(name) != 0; }
    bool IsEmpty() const { return m_creators.empty(); }
    // For an element whose children are all effects: one warning line for each child no kind is
    // registered for, naming it and its file, since the factory skips it without a word.
    void WarnUnknownChildren(const TiXmlElement& element) const;

private:
    std::map<std::string, Creator> m_creators;
};

} // namespace effects
