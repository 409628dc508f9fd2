#include "vesk/effects/RandomRunner.h"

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

float ReadFloat(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text ? core::ParseFloat(text) : 0.0f;
}

} // namespace

RandomRunner::RandomRunner(const TiXmlElement& element)
{
    if (const TiXmlElement* list = element.FirstChildElement("points"))
    {
        for (const TiXmlElement* node = list->FirstChildElement(); node;
             node = node->NextSiblingElement())
            m_points.emplace_back(ReadFloat(*node, "x"), ReadFloat(*node, "y"));
    }
    if (const TiXmlElement* prototype = element.FirstChildElement("running_effect"))
        m_prototype = core::make_ptr<Effect>(*prototype);
    if (const char* text = element.Attribute("loop"))
        m_loop = core::ParseBool(text);
    ReadUInt(element, "period", m_period);
    m_count = ReadSpawnCount(element);
    ReadUInt(element, "cycles_count", m_cyclesCount);
}

std::unique_ptr<Effect> RandomRunner::Clone() const
{
    auto clone = std::make_unique<RandomRunner>(*this);
    clone->Children().clear();
    return clone;
}

void RandomRunner::OnStart()
{
    m_cycle = 0;
    // Without points every spawn is skipped; point 0 keeps the index in range.
    m_nextPoint = m_points.empty() ? 0
                                   : static_cast<uint32_t>(core::Random::Get().RandomInt(
                                         0, static_cast<int>(m_points.size()) - 1));
    m_timer.SetPeriod(m_period);
    m_timer.Reset(0);
}

void RandomRunner::UpdateAt(uint32_t now)
{
    if (IsRunning() && m_timer.Tick(0))
    {
        for (uint32_t i = 0; i < m_count && m_prototype && !m_points.empty(); ++i)
        {
            std::unique_ptr<Effect> clone = m_prototype->Clone();
            const math::Vec2 offset = m_points[m_nextPoint];
            if (++m_nextPoint >= m_points.size())
                m_nextPoint = 0;
            clone->SetPosition(GetPosition() + offset);
            // A silent replay stays silent in what it spawns.
            clone->Start(IsSilent());
            AddChild(std::move(clone));
        }
        ++m_cycle;
        if (m_cycle >= m_cyclesCount && !m_loop)
            SetRunning(false);
    }
    UpdateChildren(now);
}

bool RandomRunner::IsAlive() const
{
    return m_loop || IsRunning() || !GetChildren().empty();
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
