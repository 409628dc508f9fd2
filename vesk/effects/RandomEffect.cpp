/*
 * A spawner that picks one of its prototypes at random each time a clone is wanted. The
 * constructor builds the prototypes from the children of the first "running_effects" through the
 * factory, skipping those it cannot create. NextClone clones a random prototype and, unless
 * no_move is set, places it at this effect's position. OnStart also runs a first spawn cycle.
 */
#include "vesk/effects/RandomEffect.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{

RandomEffect::RandomEffect(const TiXmlElement& element) : Spawner(element)
{
    if (const TiXmlElement* list = element.FirstChildElement("running_effects"))
    {
        EffectFactory::Get().WarnUnknownChildren(*list);
        for (const TiXmlElement* node = list->FirstChildElement(); node;
             node = node->NextSiblingElement())
        {
            if (std::unique_ptr<Effect> prototype = EffectFactory::Get().Create(*node))
                m_prototypes.emplace_back(std::move(prototype));
        }
    }
    if (const char* text = element.Attribute("no_move"))
        m_noMove = core::ParseBool(text);
}

std::unique_ptr<Effect> RandomEffect::Clone() const
{
    auto clone = std::make_unique<RandomEffect>(*this);
    // Only the children are dropped; the prototype list stays as copied.
    clone->Children().clear();
    return clone;
}

void RandomEffect::OnStart()
{
    // The base start must run before the first cycle, so the spawner's own state is set when the
    // clones are made.
    Spawner::OnStart();
    // Start goes on to the children next and starts these clones there, once, with its own
    // silent flag.
    SpawnCycle(false);
}

std::unique_ptr<Effect> RandomEffect::NextClone()
{
    // Without prototypes there is nothing to choose from.
    if (m_prototypes.empty())
        return nullptr;
    const int last = static_cast<int>(m_prototypes.size()) - 1;
    const int index = core::Random::Get().RandomInt(0, last);
    std::unique_ptr<Effect> clone = m_prototypes[static_cast<size_t>(index)]->Clone();
    // A failed clone is returned as null, without being moved.
    if (clone && !m_noMove)
        clone->SetPosition(GetPosition());
    return clone;
}

std::unique_ptr<Effect> RandomEffect::Create(const TiXmlElement& element)
{
    return std::make_unique<RandomEffect>(element);
}

void RandomEffect::Register()
{
    EffectFactory::Get().Register("random_effect", &RandomEffect::Create);
}

} // namespace effects
