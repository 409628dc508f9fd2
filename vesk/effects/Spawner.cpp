/*
 * Reads a spawner's settings and runs its cycles. OnStart resets the cycle count and timer, and
 * each update spawns one cycle when the timer fires while running. The cycle that reaches
 * "cycles_count" ends the run unless it loops; subclasses supply the clones through NextClone.
 */
#include "vesk/effects/Spawner.h"

#include "vesk/core/Convert.h"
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

} // namespace

Spawner::Spawner(const TiXmlElement& element)
{
    if (const char* text = element.Attribute("loop"))
        m_loop = core::ParseBool(text);
    // An absent attribute leaves the default, 1000 ms or 1 cycle.
    ReadUInt(element, "period", m_period);
    m_count = ReadSpawnCount(element);
    ReadUInt(element, "cycles_count", m_cyclesCount);
}

void Spawner::OnStart()
{
    m_cycle = 0;
    m_timer.SetPeriod(m_period);
    m_timer.Reset(0);
}

void Spawner::UpdateAt(uint32_t now)
{
    // Children are updated even after the run has ended, so spawned effects play on.
    if (IsRunning() && m_timer.Tick(0))
        SpawnCycle(true);
    UpdateChildren(now);
}

void Spawner::SpawnCycle(bool startClones)
{
    for (uint32_t i = 0; i < m_count; ++i)
    {
        std::unique_ptr<Effect> clone = NextClone();
        // A null clone ends the cycle early, but the cycle still counts.
        if (!clone)
            break;
        // A silent replay stays silent in what it spawns.
        if (startClones)
            clone->Start(IsSilent());
        AddChild(std::move(clone));
    }
    ++m_cycle;
    // With cycles_count 3 and no loop, the third cycle sets m_cycle to 3 and stops; with
    // cycles_count 0 the first cycle already stops.
    if (m_cycle >= m_cyclesCount && !m_loop)
        SetRunning(false);
}

bool Spawner::IsAlive() const
{
    return m_loop || IsRunning() || !GetChildren().empty();
}

} // namespace effects
