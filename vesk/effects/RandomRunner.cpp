/*
 * Builds a spawner whose clones come from one prototype effect, each placed at the runner's
 * position plus the next offset from a list read from the element. OnStart picks a random starting
 * offset, and NextClone then walks the list in order and wraps to the first, so a start at index 2
 * of 4 yields offsets 2, 3, 0, 1 and so on. The base Spawner decides when clones are asked for and
 * how many.
 */
#include "vesk/effects/RandomRunner.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"

#include <tinyxml.h>

namespace effects
{

namespace
{

// A missing attribute reads as 0, so a point without "y" lies level with the runner.
float ReadFloat(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? core::ParseFloat(text) : 0.0f;
}

} // namespace

RandomRunner::RandomRunner(const TiXmlElement& element) : Spawner(element)
{
    if (const TiXmlElement* list = element.FirstChildElement("points"))
    {
        // Every child element of "points" counts, whatever its tag.
        for (const TiXmlElement* node = list->FirstChildElement(); node;
             node = node->NextSiblingElement())
            m_points.emplace_back(ReadFloat(*node, "x"), ReadFloat(*node, "y"));
    }
    if (const TiXmlElement* prototype = element.FirstChildElement("running_effect"))
    {
        EffectFactory::Get().WarnUnknownChildren(*prototype);
        m_prototype = core::make_ptr<Effect>(*prototype);
    }
}

std::unique_ptr<Effect> RandomRunner::Clone() const
{
    auto clone = std::make_unique<RandomRunner>(*this);
    // Without this the copy would carry this runner's spawned children; a clone starts with none.
    clone->Children().clear();
    return clone;
}

void RandomRunner::OnStart()
{
    Spawner::OnStart();
    // Without points every spawn is skipped; point 0 keeps the index in range.
    m_nextPoint = m_points.empty() ? 0
                                   : static_cast<uint32_t>(core::Random::Get().RandomInt(
                                         0, static_cast<int>(m_points.size()) - 1));
}

std::unique_ptr<Effect> RandomRunner::NextClone()
{
    if (!m_prototype || m_points.empty())
        return nullptr;
    // Each spawn is a fresh clone, so the prototype itself is never added as a child.
    std::unique_ptr<Effect> clone = m_prototype->Clone();
    const math::Vec2 offset = m_points[m_nextPoint];
    // With 3 points, index 2 advances to 3 and wraps back to 0.
    if (++m_nextPoint >= m_points.size())
        m_nextPoint = 0;
    // Offsets are relative to the runner's position at spawn time, not at start.
    clone->SetPosition(GetPosition() + offset);
    return clone;
}

std::unique_ptr<Effect> RandomRunner::Create(const TiXmlElement& element)
{
    return std::make_unique<RandomRunner>(element);
}

void RandomRunner::Register()
{
    EffectFactory::Get().Register("random_runner", &RandomRunner::Create);
}

} // namespace effects
