/*
 * Implements the shared fixture. Each test starts with "effect" and the journal-bound probe
 * registered, builds effects from XML text through the factory, and drains the probes' journal.
 * Each test ends by checking that the current transform is neutral.
 */
#include "tests/vesk/effects/EffectFixture.h"

#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Transform.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"

namespace test
{

EffectFixture::EffectFixture()
{
    effects::Effect::Register();
    Probe::RegisterWith(m_journal);
}

EffectFixture::~EffectFixture()
{
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
}

std::unique_ptr<Probe> EffectFixture::MakeProbe(const std::string& name, Probe::Life life,
                                                bool sound) const
{
    return std::make_unique<Probe>(name, m_journal, life, sound);
}

std::unique_ptr<effects::Effect> EffectFixture::FromXml(const std::string& text) const
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    // A non-fatal check, so malformed text still reaches the null-root check below and yields
    // null.
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    const TiXmlElement* root = document.RootElement();
    return root ? effects::EffectFactory::Get().Create(*root) : nullptr;
}

std::vector<std::string> EffectFixture::Take()
{
    std::vector<std::string> entries;
    entries.swap(*m_journal);
    return entries;
}

} // namespace test
