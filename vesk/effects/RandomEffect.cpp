#include "vesk/effects/RandomEffect.h"

#include "vesk/core/Convert.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/SpawnCount.h"

#include <tinyxml.h>

namespace effects
{

namespace
{

void ReadUInt(const TiXmlElement& element, const char* name, uint32_t& value)
{
    if (const char* text = element.Attribute(name))
        value = core::ParseUInt(text);
}

void ReadBool(const TiXmlElement& element, const char* name, bool& value)
{
    if (const char* text = element.Attribute(name))
        value = core::ParseBool(text);
}

} // namespace

RandomEffect::RandomEffect(const TiXmlElement& element)
{
    if (const TiXmlElement* list = element.FirstChildElement("running_effects"))
    {
        for (const TiXmlElement* node = list->FirstChildElement(); node;
             node = node->NextSiblingElement())
        {
            if (std::unique_ptr<Effect> prototype = EffectFactory::Get().Create(*node))
                m_prototypes.emplace_back(prototype.release());
        }
    }
    ReadBool(element, "loop", m_loop);
    ReadBool(element, "no_move", m_noMove);
    ReadUInt(element, "period", m_period);
    m_count = ReadSpawnCount(element);
    ReadUInt(element, "cycles_count", m_cyclesCount);
}

std::unique_ptr<Effect> RandomEffect::Clone() const
{
    auto clone = std::make_unique<RandomEffect>(*this);
    clone->Children().clear();
    return clone;
}

void RandomEffect::OnStart()
{
    m_cycle = 0;
    m_timer.SetPeriod(m_period);
    m_timer.Reset(0);
    // Start goes on to the children next and starts these clones there, once, with its own
    // silent flag.
    Spawn(false);
}

void RandomEffect::UpdateAt(uint32_t now)
{
    if (IsRunning() && m_timer.Tick(0))
        Spawn(true);
    UpdateChildren(now);
}

void RandomEffect::Spawn(bool startClones)
{
    // Without prototypes there is nothing to choose from.
    const int prototypes = static_cast<int>(m_prototypes.size());
    for (uint32_t i = 0; i < m_count && prototypes > 0; ++i)
    {
        const int index = core::Random::Get().RandomInt(0, prototypes - 1);
        std::unique_ptr<Effect> clone = m_prototypes[static_cast<size_t>(index)]->Clone();
        if (!clone)
            continue;
        if (!m_noMove)
            clone->SetPosition(GetPosition());
        // A silent replay stays silent in what it spawns.
        if (startClones)
            clone->Start(IsSilent());
        AddChild(std::move(clone));
    }
    ++m_cycle;
    if (m_cycle >= m_cyclesCount && !m_loop)
        SetRunning(false);
}

bool RandomEffect::IsAlive() const
{
    return m_loop || IsRunning() || !GetChildren().empty();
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
