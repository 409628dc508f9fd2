/*
 * Tests the sound effect against a fake audio device that records each call as text, such as
 * "PlaySample click.wav -1 once", with -1 appearing when no volume attribute is set. Each test
 * runs in a temporary working directory holding click.wav, so the relative sample path in the XML
 * finds a file.
 */
#include "vesk/effects/SoundEffect.h"

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/TempDir.h"
#include "tests/vesk/effects/EffectFixture.h"
#include "vesk/core/Context.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/effects/RandomEffect.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

class SoundEffect : public test::EffectFixture
{
protected:
    SoundEffect()
    {
        effects::SoundEffect::Register();
        effects::RandomEffect::Register();
        // The tests check only the calls recorded by the fake, never what this file holds.
        m_dir.Write("click.wav", "not really a sound");
    }

    // Declared before the fake device, so it is built first and torn down last.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::ScopedFakeAudioDevice m_fake;
};

TEST_F(SoundEffect, OneShotPlaysAtStartAndLivesWhileItsPlaybackPlays)
{
    const auto sound = FromXml(R"(<sound sample="click.wav" x="5"><effect/></sound>)");
    ASSERT_NE(dynamic_cast<effects::SoundEffect*>(sound.get()), nullptr);
    EXPECT_TRUE(sound->IsSound());
    // A sound reads neither the x attribute nor the child element.
    EXPECT_EQ(sound->GetPosition(), math::Vec2(0, 0));
    EXPECT_TRUE(sound->GetChildren().empty());

    sound->Start(false);
    EXPECT_THAT(m_fake->m_calls, testing::Contains("PlaySample click.wav -1 once"));
    const int id = static_cast<effects::SoundEffect&>(*sound).GetPlayId();
    EXPECT_GE(id, 0);
    // The sound stays alive while the fake reports its playback running; once that playback is
    // ended, the next update sees it and the one-shot dies.
    sound->UpdateAt(0);
    EXPECT_TRUE(sound->IsAlive());
    m_fake->EndPlayback(id);
    sound->UpdateAt(0);
    EXPECT_FALSE(sound->IsAlive());
}

TEST_F(SoundEffect, LoopLivesUntilStoppedAndEndsItsPlaybackWhenDestroyed)
{
    for (const char* word : {"yes", "1", "true"})
    {
        m_fake->m_calls.clear();
        auto sound = FromXml(std::string(R"(<sound sample="click.wav" loop=")") + word + "\"/>");
        sound->Start(false);
        const int id = static_cast<effects::SoundEffect&>(*sound).GetPlayId();
        // For each true word the loop keeps the sound alive after its playback ends, until Stop;
        // destroying it then sends StopSample with its play id.
        EXPECT_THAT(m_fake->m_calls, testing::Contains("PlaySample click.wav -1 loop")) << word;
        m_fake->EndPlayback(id);
        sound->UpdateAt(0);
        EXPECT_TRUE(sound->IsAlive()) << word;
        sound->Stop();
        EXPECT_FALSE(sound->IsAlive());
        sound.reset();
        EXPECT_THAT(m_fake->m_calls, testing::Contains("StopSample " + std::to_string(id)));
    }
}

TEST_F(SoundEffect, OneShotDestroyedEarlyPlaysOn)
{
    for (const char* word : {"no", "0"})
    {
        m_fake->m_calls.clear();
        auto sound = FromXml(std::string(R"(<sound sample="click.wav" loop=")") + word + "\"/>");
        sound->Start(false);
        // A one-shot destroyed early sends no StopSample and keeps playing; the playbacks are
        // cleared so that the next word counts from zero.
        sound.reset();
        EXPECT_THAT(m_fake->m_calls,
                    testing::Not(testing::Contains(testing::StartsWith("StopSample"))));
        EXPECT_EQ(m_fake->PlayingCount(), 1);
        m_fake->m_playbacks.clear();
    }
}

TEST_F(SoundEffect, SilentStartPlaysNothingAndLeavesItNotRunning)
{
    effects::Effect tree;
    tree.AddChild(FromXml(R"(<sound sample="click.wav" loop="1"/>)"));
    // A silent start of the tree leaves the sound not running and unplayed, so the next update
    // removes it as a dead child.
    tree.Start(true);
    EXPECT_FALSE(tree.GetChildren()[0]->IsRunning());
    EXPECT_THAT(m_fake->m_calls,
                testing::Not(testing::Contains(testing::StartsWith("PlaySample"))));
    tree.UpdateAt(0);
    EXPECT_TRUE(tree.GetChildren().empty());
}

TEST_F(SoundEffect, WithoutSampleItPlaysNothingAndEndsAtItsFirstUpdate)
{
    const auto sound = FromXml(R"(<sound volume="1"/>)");
    sound->Start(false);
    EXPECT_THAT(m_fake->m_calls,
                testing::Not(testing::Contains(testing::StartsWith("PlaySample"))));
    sound->UpdateAt(0);
    EXPECT_FALSE(sound->IsAlive());
}

TEST_F(SoundEffect, UpdateBeforeAnyStartEndsAOneShot)
{
    const auto sound = FromXml(R"(<sound sample="click.wav"/>)");
    sound->UpdateAt(0);
    EXPECT_FALSE(sound->IsRunning());
}

TEST_F(SoundEffect, VolumeKeyOverridesTheVolumeAndIsReadAgainEvery250Milliseconds)
{
    core::Context::Get().Set("sfx", core::Value(0.5f));
    // The context value 0.5 under volume_key wins over volume="1".
    const auto sound = FromXml(R"(<sound sample="click.wav" volume_key="sfx" volume="1"/>)");
    sound->Start(false);
    EXPECT_THAT(m_fake->m_calls, testing::Contains("PlaySample click.wav 0.5 once"));
    const int id = static_cast<effects::SoundEffect&>(*sound).GetPlayId();
    const std::string change = "SetSampleVolume " + std::to_string(id) + " 0.2";

    core::Context::Get().Set("sfx", core::Value(0.2f));
    // The key is read again on the frame clock, not on the UpdateAt argument: 249 ms bring no
    // change, and the 250th sends the new 0.2.
    m_clock.Advance(249);
    sound->UpdateAt(0);
    EXPECT_THAT(m_fake->m_calls, testing::Not(testing::Contains(change)));
    m_clock.Advance(1);
    sound->UpdateAt(0);
    EXPECT_THAT(m_fake->m_calls, testing::Contains(change));
}

TEST_F(SoundEffect, FixedVolumeAndCloneShareTheSample)
{
    const auto sound = FromXml(R"(<sound sample="click.wav" volume="0.25"/>)");
    const auto clone = sound->Clone();
    clone->Start(false);
    EXPECT_THAT(m_fake->m_calls, testing::Contains("PlaySample click.wav 0.25 once"));
    // Clone and original hold the same sample object, and the clone keeps the 0.25 volume.
    EXPECT_EQ(static_cast<effects::SoundEffect&>(*clone).GetSample().Get(),
              static_cast<effects::SoundEffect&>(*sound).GetSample().Get());
}

// However a looping sound comes to be started again, its earlier playback stops: once every holder
// is gone nothing plays on.
TEST_F(SoundEffect, LoopStartedAgainStopsItsEarlierPlayback)
{
    const char* const loop = R"(<sound sample="click.wav" loop="1"/>)";
    const std::string spawner = std::string(R"(<random_effect count="1"><running_effects>)") +
                                loop + "</running_effects></random_effect>";
    // Three ways to start a loop again: playing it twice through the player, notifying start
    // again, and restarting a spawner whose cloned loop is still alive.
    const struct
    {
        const char* how;
        std::string xml;
        void (*restart)(const core::ptr<effects::Effect>&, effects::EffectPlayer&);
    } cases[] = {
        {"played twice", loop,
         [](const core::ptr<effects::Effect>& effect, effects::EffectPlayer& player)
         { player.Play(effect); }},
        {"start notified again", loop,
         [](const core::ptr<effects::Effect>& effect, effects::EffectPlayer&)
         { effect->NotifyStart(); }},
        {"spawner restarted with the loop alive", spawner,
         [](const core::ptr<effects::Effect>& effect, effects::EffectPlayer&)
         { effect->Start(false); }},
    };
    for (const auto& c : cases)
    {
        {
            // The inner scope destroys the player and effect before the count is checked, so zero
            // means every earlier playback was stopped.
            effects::EffectPlayer player;
            core::ptr<effects::Effect> effect(FromXml(c.xml));
            player.Play(effect);
            c.restart(effect, player);
            EXPECT_GE(m_fake->PlayingCount(), 1) << c.how;
        }
        EXPECT_EQ(m_fake->PlayingCount(), 0) << c.how;
        // Cleared so that each case counts only its own playbacks.
        m_fake->m_playbacks.clear();
    }
}

} // namespace
