/*
 * Tests the set_volume command, which the registry builds from command text. When called, it reads
 * the "$" key from core::Context as a float and passes it to the installed device's SetVolume. Any
 * argument in the text is ignored. The command is registered when audio::Device is first gotten.
 * With no device, a call does nothing, and nothing is replayed to a device installed later.
 */
#include "vesk/audio/SetVolumeFunctor.h"

#include "tests/support/FakeAudioDevice.h"
#include "vesk/audio/Device.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A fresh context and command registry; the fake device's facade registers the command anew.
class SetVolumeCommand : public ::testing::Test
{
protected:
    // The fake is created in the constructor and reset in the destructor, so it is installed for
    // the whole test and removed before the fixture is gone.
    SetVolumeCommand() { m_fake = std::make_unique<test::ScopedFakeAudioDevice>(); }
    ~SetVolumeCommand() override { m_fake.reset(); }

    // CreateChain parses the whole text, and the ASSERT returns from Run, not from the test, when
    // nothing was built.
    static void Run(const std::string& commandText)
    {
        const core::ptr<core::Functor> command =
            core::FunctorRegistry::Get().CreateChain(commandText);
        ASSERT_TRUE(command) << commandText;
        command->Call();
    }

    // The first * gets the scoped holder from the unique_ptr, and the second gets the fake from
    // the holder.
    test::FakeAudioDevice& Fake() { return **m_fake; }

    std::unique_ptr<test::ScopedFakeAudioDevice> m_fake;
};
} // namespace

TEST_F(SetVolumeCommand, SetsTheMasterVolumeFromTheDollarKey)
{
    struct Case
    {
        core::Value value;
        float volume;
    };
    // Text is parsed as a number, so "loud" reads as 0.
    const Case cases[] = {
        {core::Value(0.25f), 0.25f},
        {core::Value("0.5"), 0.5f}, // a script's text is parsed
        {core::Value("loud"), 0.0f},
        {core::Value(1.0f), 1.0f},
    };
    for (const Case& c : cases)
    {
        core::Context::Get().Set("$", c.value);
        Run("set_volume");
        EXPECT_EQ(Fake().m_volume, c.volume) << c.value.AsString();
    }
}

TEST_F(SetVolumeCommand, TheArgumentHasNoEffect)
{
    core::Context::Get().Set("$", core::Value(0.125f));
    // The 0.9 in the text is ignored, and the value comes from "$".
    Run("set_volume(0.9)");
    EXPECT_EQ(Fake().m_calls, std::vector<std::string>{"SetVolume 0.125"});
}

TEST_F(SetVolumeCommand, WithTheDollarKeyNeverSetItUsesWhatAnUnsetValueReads)
{
    Run("set_volume");
    // The expected volume is whatever a default core::Value reads as a float, so it is not fixed
    // here.
    EXPECT_EQ(Fake().m_volume, core::Value().AsFloat());
    EXPECT_EQ(Fake().m_calls.size(), 1u);
}

TEST_F(SetVolumeCommand, RunsInAChainInItsTurn)
{
    core::Context::Get().Set("$", core::Value(0.75f));
    // Each command separated by ';' runs in order, and each reads "$" again.
    Run("set_volume;set_volume");
    EXPECT_EQ(Fake().m_calls, (std::vector<std::string>{"SetVolume 0.75", "SetVolume 0.75"}));
}

TEST_F(SetVolumeCommand, EveryCommandTextGetsACommandOfItsOwn)
{
    const auto first = core::FunctorRegistry::Get().Create("set_volume");
    const auto second = core::FunctorRegistry::Get().Create("set_volume(1)");
    ASSERT_TRUE(first.DynamicCast<audio::SetVolumeFunctor>());
    ASSERT_TRUE(second.DynamicCast<audio::SetVolumeFunctor>());
    // Create builds a new object for each text instead of sharing one.
    EXPECT_NE(first, second);
}

TEST(SetVolumeCommandRegistration, ExistsAsSoonAsTheFacadeDoes)
{
    // Before the facade exists, the registry has no set_volume.
    EXPECT_TRUE(core::FunctorRegistry::Get().Create("set_volume").Empty());
    audio::Device::Get();
    EXPECT_TRUE(core::FunctorRegistry::Get().Create("set_volume"));
    // Without a device the command does nothing: not even a device installed later hears of it.
    core::Context::Get().Set("$", core::Value(0.5f));
    core::FunctorRegistry::Get().Create("set_volume")->Call();
    auto owned = std::make_unique<test::FakeAudioDevice>();
    const test::FakeAudioDevice& fake = *owned;
    audio::Device::Get().SetImplementation(std::move(owned));
    EXPECT_TRUE(fake.m_calls.empty());
    // The fake still has its starting volume of 1, not the 0.5 from the key.
    EXPECT_EQ(fake.m_volume, 1.0f);
}
