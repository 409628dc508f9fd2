/*
 * Tests the audio::Device singleton facade. With no implementation installed, every call through
 * GetImplementation is dropped or reads as zero, empty or false. With a fake device installed,
 * each call is forwarded and recorded as one text line in m_calls, in call order. PlayMusic and
 * PlayMusicFile keep one current music handle and name: they stop the old music before starting
 * the new, skip a repeat of the current file name, and keep the old handle current when given an
 * empty one. SetImplementation swaps the device and clears the current music and name.
 */
#include "vesk/audio/Device.h"

#include "tests/support/FakeAudioDevice.h"
#include "tests/support/StreamOf.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using Calls = std::vector<std::string>;

// A fresh facade with nothing installed, however the test ends.
class BareFacade : public ::testing::Test
{
protected:
};

// Loose music files in a working folder, and a fake device behind the facade.
class MusicFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir.Write("data/music/title.ogg", "title");
        m_dir.Write("data/music/game.ogg", "game");
    }

    // Declared before m_fake, so the temporary folder is the working directory before the fake
    // device is installed, and it stays so until after the fake is torn down.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::ScopedFakeAudioDevice m_fake;
};

// Tells when it dies, so a test can see the facade let go of it.
class DyingDevice final : public test::FakeAudioDevice
{
public:
    // The test keeps its own copy of the shared flag, so it can still read the flag after the
    // facade has destroyed this device.
    explicit DyingDevice(std::shared_ptr<bool> died) : m_died(std::move(died)) {}
    ~DyingDevice() override { *m_died = true; }

private:
    std::shared_ptr<bool> m_died;
};
} // namespace

// The setters are called first so the later reads show that they were dropped. Calls that take an
// id or an empty handle are only checked to return.
TEST_F(BareFacade, WithoutADeviceEverythingIsNeutral)
{
    audio::Device& device = audio::Device::Get();
    EXPECT_FALSE(device.HasImplementation());
    device.GetImplementation().SetVolume(0.5f);
    device.GetImplementation().SetSfxVolume(0.5f);
    device.GetImplementation().SetStreamVolume(0.5f);
    device.GetImplementation().SetMusicVolume(0.5f);
    // Even after the 0.5 setters, every volume reads 0.
    EXPECT_EQ(device.GetImplementation().GetVolume(), 0.0f);
    EXPECT_EQ(device.GetImplementation().GetSfxVolume(), 0.0f);
    EXPECT_EQ(device.GetImplementation().GetStreamVolume(), 0.0f);
    EXPECT_EQ(device.GetImplementation().GetMusicVolume(), 0.0f);
    EXPECT_TRUE(device.GetImplementation().CreateSample(test::StreamOf("RIFF")).Empty());
    EXPECT_TRUE(device.GetImplementation().CreateStream(test::StreamOf("RIFF")).Empty());
    EXPECT_TRUE(device.GetImplementation().CreateMusic(test::StreamOf("RIFF")).Empty());
    // With no device, PlaySample returns 0 even for an empty sample.
    EXPECT_EQ(device.GetImplementation().PlaySample({}, 1.0f, false), 0);
    EXPECT_FALSE(device.GetImplementation().IsSamplePlaying(0));
    device.GetImplementation().StopSample(0);
    device.GetImplementation().SetSampleVolume(0, 1.0f);
    device.GetImplementation().Update();
    device.GetImplementation().Pause(true);
    device.GetImplementation().Pause(false);
    device.GetImplementation().StopMusic({});
    device.GetImplementation().RestartMusic({});
    device.GetImplementation().HaltMusic({});
}

TEST_F(BareFacade, WithoutADeviceMusicFilesAreOnlyNamed)
{
    // A local folder is entered here because this fixture has none of its own.
    const test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    dir.Write("data/music/title.ogg", "title");
    audio::Device::Get().PlayMusicFile("data/music/title.ogg", true);
    // The name is recorded even though no stream could be made, as the empty GetMusic below shows.
    EXPECT_EQ(audio::Device::Get().GetMusicName(), "data/music/title.ogg");
    EXPECT_TRUE(audio::Device::Get().GetMusic().Empty());
}

TEST(DeviceFacade, ForwardsEveryCallWithItsArguments)
{
    test::ScopedFakeAudioDevice fake;
    audio::Device& device = audio::Device::Get();
    device.GetImplementation().SetVolume(0.25f);
    device.GetImplementation().SetSfxVolume(0.5f);
    device.GetImplementation().SetStreamVolume(0.75f);
    device.GetImplementation().SetMusicVolume(1.0f);
    device.GetImplementation().Update();
    const auto sample =
        device.GetImplementation().CreateSample(test::StreamOf("click", "click.wav"));
    const auto stream = device.GetImplementation().CreateStream(test::StreamOf("song", "song.ogg"));
    const auto music = device.GetImplementation().CreateMusic(test::StreamOf("mod", "tune.mod"));
    // Ids count up from 0 in play order, so the looping play gets 1. A volume of -1 is forwarded
    // unchanged.
    EXPECT_EQ(device.GetImplementation().PlaySample(sample, -1.0f, false), 0);
    EXPECT_EQ(device.GetImplementation().PlaySample(sample, 0.5f, true), 1);
    // Id 1 is the looping play, so it is still playing until StopSample.
    device.GetImplementation().SetSampleVolume(1, 0.125f);
    EXPECT_TRUE(device.GetImplementation().IsSamplePlaying(1));
    device.GetImplementation().StopSample(1);
    EXPECT_FALSE(device.GetImplementation().IsSamplePlaying(1));
    device.GetImplementation().RestartMusic(stream);
    device.GetImplementation().HaltMusic(stream);
    device.GetImplementation().StopMusic(stream);
    device.GetImplementation().Pause(true);
    device.GetImplementation().Pause(false);

    // The getters and IsSamplePlaying never show up in these lines. 1.0 is printed as "1".
    const Calls expected = {
        "SetVolume 0.25",
        "SetSfxVolume 0.5",
        "SetStreamVolume 0.75",
        "SetMusicVolume 1",
        "Update",
        "CreateSample click.wav",
        "CreateStream song.ogg",
        "CreateMusic tune.mod",
        "PlaySample click.wav -1 once",
        "PlaySample click.wav 0.5 loop",
        "SetSampleVolume 1 0.125",
        "StopSample 1",
        "RestartMusic song.ogg",
        "HaltMusic song.ogg",
        "StopMusic song.ogg",
        "Pause true",
        "Pause false",
    };
    EXPECT_EQ(fake->m_calls, expected);
    // The volumes read back are the values the fake stored from the setters.
    EXPECT_EQ(device.GetImplementation().GetVolume(), 0.25f);
    EXPECT_EQ(device.GetImplementation().GetSfxVolume(), 0.5f);
    EXPECT_EQ(device.GetImplementation().GetStreamVolume(), 0.75f);
    EXPECT_EQ(device.GetImplementation().GetMusicVolume(), 1.0f);
    // Find(0) looks up the first play by its id, and that play still holds the created sample.
    EXPECT_EQ(fake->Find(0)->sample, sample);
}

TEST(DeviceFacade, NewMusicStopsTheOldAndAnEmptyHandleLeavesTheOldCurrent)
{
    test::ScopedFakeAudioDevice fake;
    audio::Device& device = audio::Device::Get();
    const auto first = device.GetImplementation().CreateStream(test::StreamOf("1", "first.ogg"));
    const auto second = device.GetImplementation().CreateStream(test::StreamOf("2", "second.ogg"));
    // Clearing the creation lines leaves only the PlayMusic sequence to compare.
    fake->m_calls.clear();

    device.PlayMusic(first, true);
    device.PlayMusic(second, false);
    // The empty handle stops second but starts nothing, and second stays the current music.
    device.PlayMusic({}, true);
    const Calls expected = {
        "PlayMusic first.ogg loop",
        "StopMusic first.ogg",
        "PlayMusic second.ogg once",
        "StopMusic second.ogg",
    };
    EXPECT_EQ(fake->m_calls, expected);
    EXPECT_EQ(device.GetMusic(), second);
}

TEST_F(MusicFiles, TheSameFileTwiceStartsItOnceWhateverTheLoopFlag)
{
    audio::Device& device = audio::Device::Get();
    device.PlayMusicFile("data/music/title.ogg", true);
    // The same name with a different loop flag makes no second CreateStream or PlayMusic.
    device.PlayMusicFile("data/music/title.ogg", false);
    const Calls expected = {
        "CreateStream data/music/title.ogg",
        "PlayMusic data/music/title.ogg loop",
    };
    EXPECT_EQ(m_fake->m_calls, expected);
    EXPECT_EQ(device.GetMusicName(), "data/music/title.ogg");
}

TEST_F(MusicFiles, AnotherFileStopsTheFirstBeforeItStarts)
{
    audio::Device& device = audio::Device::Get();
    device.PlayMusicFile("data/music/title.ogg", true);
    device.PlayMusicFile("data/music/game.ogg", false);
    // The new stream is created before the old one is stopped, and then the new one is played.
    const Calls expected = {
        "CreateStream data/music/title.ogg",  "PlayMusic data/music/title.ogg loop",
        "CreateStream data/music/game.ogg",   "StopMusic data/music/title.ogg",
        "PlayMusic data/music/game.ogg once",
    };
    EXPECT_EQ(m_fake->m_calls, expected);
    // NameOf reads back the name the fake gave the handle.
    EXPECT_EQ(test::FakeAudioDevice::NameOf(device.GetMusic()), "data/music/game.ogg");
    // The first stream is let go as soon as the second replaces it.
    EXPECT_EQ(m_fake->LiveSounds(), 1);
}

TEST_F(MusicFiles, AMissingFileStopsTheMusicAndIsNotAskedForAgain)
{
    audio::Device& device = audio::Device::Get();
    device.PlayMusicFile("data/music/title.ogg", true);
    device.PlayMusicFile("data/music/missing.ogg", true);
    device.PlayMusicFile("data/music/missing.ogg", true);
    // The missing file still yields a no-name stream that replaces title.ogg. The third call
    // matches the stored name, so it adds no lines.
    const Calls expected = {
        "CreateStream data/music/title.ogg",
        "PlayMusic data/music/title.ogg loop",
        "CreateStream (none)",
        "StopMusic data/music/title.ogg",
        "PlayMusic (none) loop", // the device's stream of nothing plays nothing
    };
    EXPECT_EQ(m_fake->m_calls, expected);
    EXPECT_EQ(device.GetMusicName(), "data/music/missing.ogg");
}

TEST_F(MusicFiles, ReplacingTheDeviceDestroysTheOldOneAndForgetsItsMusic)
{
    audio::Device& device = audio::Device::Get();
    device.PlayMusicFile("data/music/title.ogg", true);
    auto died = std::make_shared<bool>(false);
    // Installing DyingDevice drops the fake device, and with it the current music and name.
    device.SetImplementation(std::make_unique<DyingDevice>(died));
    EXPECT_FALSE(*died);
    EXPECT_TRUE(device.GetMusic().Empty());
    EXPECT_EQ(device.GetMusicName(), "");
    // The same name plays again on the new device.
    device.PlayMusicFile("data/music/title.ogg", true);
    // The cast holds because DyingDevice derives from FakeAudioDevice.
    auto* now = static_cast<test::FakeAudioDevice*>(&device.GetImplementation());
    EXPECT_EQ(now->m_calls.back(), "PlayMusic data/music/title.ogg loop");
    // Passing nullptr removes the device, which destroys DyingDevice and sets the flag.
    device.SetImplementation(nullptr);
    EXPECT_TRUE(*died);
    EXPECT_FALSE(device.HasImplementation());
}
