#pragma once

#include "tests/support/FakeClock.h"
#include "tests/support/LogCapture.h"
#include "tests/vesk/effects/Probe.h"
#include "vesk/effects/Effect.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

namespace test
{

// Registers "effect" and "probe" in a fresh factory, runs on a fake frame clock far from 0 and,
// after every test, checks that nothing left the current transform changed.
class EffectFixture : public ::testing::Test
{
protected:
    EffectFixture();
    ~EffectFixture() override;

    // A new probe that shares the fixture's journal.
    std::unique_ptr<Probe> MakeProbe(const std::string& name,
                                     Probe::Life life = Probe::Life::WhileRunning,
                                     bool sound = false) const;
    // Parses the text and builds an effect from its root element with the factory.
    std::unique_ptr<effects::Effect> FromXml(const std::string& text) const;
    // The journal's entries so far, then empties it.
    std::vector<std::string> Take();

    // The clock sits just below the 32-bit wrap, so elapsed times must be computed modulo 2^32.
    test::FakeClock m_clock{0xFFFFFF00u};
    test::LogCapture m_log;
    Probe::Journal m_journal = NewJournal();
};

} // namespace test
