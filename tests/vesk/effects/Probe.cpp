/*
 * Implements a test effect that appends "start:", "update:" and "draw:" entries to a string vector
 * held through a shared_ptr, so every probe built with the same journal writes into one ordered
 * record that a test can read. RegisterWith captures that journal in the factory builder for
 * "probe" elements.
 */
#include "tests/vesk/effects/Probe.h"

#include "vesk/core/Clock.h"
#include "vesk/effects/EffectFactory.h"

#include <tinyxml.h>

namespace test
{

Probe::Probe(std::string name, Journal journal, Life life, bool sound)
    : m_name(std::move(name)), m_journal(std::move(journal)), m_life(life), m_sound(sound)
{
}

std::unique_ptr<effects::Effect> Probe::Clone() const
{
    // Shares the children and copies the flags, as the kinds whose clone is a copy do.
    return std::make_unique<Probe>(*this);
}

void Probe::UpdateAt(uint32_t now)
{
    m_journal->push_back("update:" + m_name + "@" + std::to_string(now));
    // The flag is never cleared, so once it is set every later update stops the probe again,
    // before its children update.
    if (m_finish)
        SetRunning(false);
    UpdateChildren(now);
}

void Probe::Draw()
{
    m_journal->push_back("draw:" + m_name);
    DrawChildren();
}

bool Probe::IsAlive() const
{
    switch (m_life)
    {
    case Life::Always:
        return true;
    case Life::AsContainer:
        return Effect::IsAlive();
    case Life::WhileRunning:
        break;
    }
    return IsRunning();
}

void Probe::OnStart()
{
    // Read from the process-wide clock, so a test that advances that clock sees the change here.
    m_startTime = core::Clock::Get().Now();
    m_journal->push_back("start:" + m_name);
}

void Probe::RegisterWith(const Journal& journal)
{
    effects::EffectFactory::Get().Register(
        "probe",
        [journal](const TiXmlElement& element) -> std::unique_ptr<effects::Effect>
        {
            const char* name = element.Attribute("name");
            auto probe = std::make_unique<Probe>(name ? name : "", journal);
            probe->SetPosition(math::Vec2(&element));
            probe->LoadChildren(element);
            return probe;
        });
}

Probe::Journal NewJournal()
{
    return std::make_shared<std::vector<std::string>>();
}

} // namespace test
