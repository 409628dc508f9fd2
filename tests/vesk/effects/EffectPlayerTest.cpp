/*
 * Tests the effect player, which holds shared handles to started effects in play order. It updates
 * them with the frame clock's time, draws them oldest first, and drops those that died at an
 * update. Probes write start, update and draw entries into the fixture's journal, so Take shows
 * the order of calls. Helpers wrap new effects in core::ptr handles, and NextFrame advances the
 * fake clock and refreshes core::Clock. Further tests cover silent playing and the handle
 * functions that move, stop, replace or slot a playing effect.
 */
#include "vesk/effects/EffectPlayer.h"

#include "tests/vesk/effects/EffectFixture.h"
#include "vesk/core/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class EffectPlayer : public test::EffectFixture
{
protected:
    // The handle takes ownership of the released object.
    core::ptr<effects::Effect> Handle(std::unique_ptr<effects::Effect> effect) const
    {
        return core::ptr<effects::Effect>(effect.release());
    }

    core::ptr<effects::Effect> ProbeHandle(const std::string& name,
                                           Probe::Life life = Probe::Life::WhileRunning,
                                           bool sound = false) const
    {
        return Handle(MakeProbe(name, life, sound));
    }

    // A container holding one sound probe and one plain probe.
    core::ptr<effects::Effect> WithSound(const std::string& name) const
    {
        auto container = std::make_unique<effects::Effect>();
        container->AddChild(MakeProbe(name + ".sound", Probe::Life::WhileRunning, true));
        container->AddChild(MakeProbe(name + ".look"));
        return Handle(std::move(container));
    }

    void NextFrame(uint32_t milliseconds)
    {
        m_clock.Advance(milliseconds);
        // Refreshes the frame clock so that the player's next Update sees the advanced time.
        core::Clock::Get().Update();
    }

    std::vector<const effects::Effect*> Playing() const
    {
        std::vector<const effects::Effect*> effects;
        for (const auto& effect : m_player.GetEffects())
            effects.push_back(effect.Get());
        return effects;
    }

    effects::EffectPlayer m_player;
};
} // namespace

TEST_F(EffectPlayer, PlayStartsTheEffectAndKeepsItInOrder)
{
    const auto first = ProbeHandle("first");
    const auto second = ProbeHandle("second");
    m_player.Play(first);
    m_player.Play(second);
    EXPECT_THAT(Take(), ElementsAre("start:first", "start:second"));
    EXPECT_THAT(Playing(), ElementsAre(first.Get(), second.Get()));
    // Two owners: this test's handle and the player's copy.
    EXPECT_EQ(first.UseCount(), 2);
    EXPECT_FALSE(first->IsSilent());
}

TEST_F(EffectPlayer, UpdatesFromTheFrameClockAndDrawsOldestFirst)
{
    m_player.Play(ProbeHandle("a"));
    m_player.Play(ProbeHandle("b"));
    Take();
    // 0xFFFFFF00 + 0x150 passes 2^32 and wraps to 0x50, so the probes log time 80.
    NextFrame(0x150); // across the 32-bit wrap
    m_player.Update();
    m_player.Draw();
    EXPECT_THAT(Take(), ElementsAre("update:a@80", "update:b@80", "draw:a", "draw:b"));
}

TEST_F(EffectPlayer, DeadEffectsAreUpdatedOnceMoreThenDropped)
{
    m_player.Play(ProbeHandle("a", Probe::Life::Always));
    const auto b = ProbeHandle("b");
    m_player.Play(b);
    const auto c = ProbeHandle("c");
    m_player.Play(c);
    m_player.Play(ProbeHandle("d", Probe::Life::Always));
    Take();
    // b and c still receive this update, as the log shows, but are dead after it. They are not
    // drawn, and the player drops its copies, leaving each handle with one owner.
    static_cast<Probe&>(*b).FinishAtNextUpdate();
    static_cast<Probe&>(*c).FinishAtNextUpdate();
    m_player.Update();
    m_player.Draw();
    const std::string at = "@" + std::to_string(m_clock.Now());
    EXPECT_THAT(Take(), ElementsAre("update:a" + at, "update:b" + at, "update:c" + at,
                                    "update:d" + at, "draw:a", "draw:d"));
    EXPECT_EQ(b.UseCount(), 1);
    EXPECT_EQ(c.UseCount(), 1);
}

TEST_F(EffectPlayer, SilentPlayerNeverStartsTheSoundsOfWhatItWasHanded)
{
    // Silence is applied when an effect is handed over. quiet stays silent after the player turns
    // sound back on, and its sound probe is never started.
    m_player.SetSilent(true);
    const auto quiet = WithSound("quiet");
    m_player.Play(quiet);
    m_player.SetSilent(false);
    const auto loud = WithSound("loud");
    m_player.Play(loud);
    EXPECT_THAT(Take(), ElementsAre("start:quiet.look", "start:loud.sound", "start:loud.look"));
    EXPECT_FALSE(quiet->GetChildren()[0]->IsRunning());
    EXPECT_TRUE(quiet->IsSilent());
    EXPECT_FALSE(loud->IsSilent());

    // The unstarted sound lives by its flag, so the quiet container loses it at once.
    m_player.Update();
    // The unstarted sound probe has been dropped, leaving only the look probe; loud keeps both of
    // its children.
    EXPECT_EQ(quiet->GetChildren().size(), 1u);
    EXPECT_EQ(loud->GetChildren().size(), 2u);
}

// One handle played twice gives two list entries, each started and updated. Once the probe
// finishes, both entries go, and only the test's handle remains.
TEST_F(EffectPlayer, SameHandlePlayedTwiceRunsTwiceAndGoesEntirely)
{
    const auto twice = ProbeHandle("twice");
    m_player.Play(twice);
    m_player.Play(twice);
    m_player.Update();
    const std::string at = "@" + std::to_string(m_clock.Now());
    EXPECT_THAT(Take(), ElementsAre("start:twice", "start:twice", "update:twice" + at,
                                    "update:twice" + at));
    static_cast<Probe&>(*twice).FinishAtNextUpdate();
    m_player.Update();
    EXPECT_THAT(Playing(), IsEmpty());
    EXPECT_EQ(twice.UseCount(), 1);
}

TEST_F(EffectPlayer, KeptHandleMovesAndStopsThePlayingEffect)
{
    auto container = std::make_unique<effects::Effect>();
    container->AddChild(MakeProbe("ball"));
    // PlayAndKeep returns a handle to the playing effect, the same one the player lists.
    const core::ptr<effects::Effect> kept = m_player.PlayAndKeep(Handle(std::move(container)));
    ASSERT_TRUE(kept);
    EXPECT_THAT(Playing(), ElementsAre(kept.Get()));

    effects::SetEffectPosition(kept, {30, 40});
    // Setting the position through the kept handle reaches the container's child as well.
    EXPECT_EQ(kept->GetChildren()[0]->GetPosition(), math::Vec2(30, 40));

    effects::StopEffect(kept);
    EXPECT_FALSE(kept->IsRunning());
    EXPECT_FALSE(kept->GetChildren()[0]->IsRunning());
    // The child dies by its flag inside the container's update; the container goes with it.
    m_player.Update();
    EXPECT_THAT(Playing(), IsEmpty());
    // The player has dropped its copy, and the following Draw writes nothing to the journal.
    EXPECT_EQ(kept.UseCount(), 1);
    Take();
    m_player.Draw();
    EXPECT_THAT(Take(), IsEmpty());
}

// Position and stop calls on an empty handle do nothing. Replacing into an empty target only makes
// it share the replacement, and playing an empty handle adds no entry.
TEST_F(EffectPlayer, HandleOperationsLeaveEmptyHandlesAlone)
{
    const core::ptr<effects::Effect> none;
    effects::SetEffectPosition(none, {1, 1});
    effects::StopEffect(none);
    core::ptr<effects::Effect> target;
    const auto replacement = ProbeHandle("new");
    effects::ReplaceEffect(target, replacement);
    EXPECT_EQ(target, replacement);
    m_player.Play(none);
    EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(EffectPlayer, ReplaceStopsTheOldEffectAndSharesTheNew)
{
    const auto old = ProbeHandle("old");
    core::ptr<effects::Effect> kept = m_player.PlayAndKeep(old);
    // Replacing with an empty handle stops the old effect and leaves the kept handle empty.
    effects::ReplaceEffect(kept, {});
    EXPECT_FALSE(old->IsRunning());
    EXPECT_TRUE(kept.Empty());

    const auto next = ProbeHandle("next");
    // kept points again at the old effect, which is already stopped, so this replace only changes
    // what kept shares.
    kept = old;
    effects::ReplaceEffect(kept, next);
    EXPECT_EQ(kept, next);
    EXPECT_FALSE(next->IsRunning()); // replacing does not start it
}

TEST_F(EffectPlayer, PlayInSlotStopsWhatTheSlotHeldAndPlaysTheNew)
{
    // A shared handle to a handle, so the player and the test both see what the slot holds.
    const auto slot = core::make_ptr<core::ptr<effects::Effect>>();
    const auto first = ProbeHandle("first");
    m_player.PlayInSlot(first, slot);
    // The slot held an empty handle: it is made to share the new effect.
    EXPECT_EQ(*slot, first);
    EXPECT_TRUE(first->IsRunning());

    const auto second = ProbeHandle("second");
    m_player.PlayInSlot(second, slot);
    EXPECT_FALSE(first->IsRunning());
    EXPECT_TRUE(second->IsRunning());
    EXPECT_EQ(*slot, second);
    m_player.Update();
    EXPECT_THAT(Playing(), ElementsAre(second.Get()));

    // A slot without a handle only plays.
    const core::ptr<core::ptr<effects::Effect>> noSlot;
    const auto third = ProbeHandle("third");
    m_player.PlayInSlot(third, noSlot);
    EXPECT_TRUE(third->IsRunning());
    // The two entries are second and third; first was dropped at the Update above, after it had
    // been stopped.
    EXPECT_EQ(m_player.GetEffects().size(), 2u);
}
