/*
 * Tests the Ruby script functions for volumes, muting, sample and music playback and fullscreen.
 * Each test runs script code through the fixture's Eval, Inspect or Raised and checks the fake
 * audio device or fake platform afterwards. The fake device records every call it takes as one
 * text line in m_calls, so the tests check both the order and the arguments of device calls.
 * Volume fields are read and preset directly through member pointers.
 */
#include "tests/support/ruby/DeviceScriptTest.h"
#include "vesk/audio/SampleCache.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;

class DeviceFunctions : public test::DeviceScriptTest
{
protected:
    // Pairs a script function prefix with the fake device field it drives, so one loop covers all
    // three volumes.
    struct Volume
    {
        const char* name; // of the script functions "<name>_set_volume" and "<name>_get_volume"
        // Member pointer that VolumeOf applies to the fake device.
        float test::FakeAudioDevice::*field;
    };
    static constexpr Volume kVolumes[] = {
        {"snd", &test::FakeAudioDevice::m_volume},
        {"sfx", &test::FakeAudioDevice::m_sfxVolume},
        {"music", &test::FakeAudioDevice::m_musicVolume},
    };

    // Returns a reference so a test can preset the field as well as read it.
    float& VolumeOf(const Volume& volume) const { return (*m_audio).*volume.field; }
};

TEST_F(DeviceFunctions, EachVolumeIsSetAndReadBackUnclamped)
{
    for (const Volume& volume : kVolumes)
    {
        const std::string name = volume.name;
        // Values above 1 are stored and read back unchanged, and the integer 1 reads back as the
        // float "1.0".
        Eval(name + "_set_volume(0.5)");
        EXPECT_EQ(VolumeOf(volume), 0.5f) << name;
        EXPECT_EQ(Inspect(name + "_get_volume"), "0.5") << name;
        Eval(name + "_set_volume(1)");
        EXPECT_EQ(Inspect(name + "_get_volume"), "1.0") << name;
        Eval(name + "_set_volume(1.5)");
        EXPECT_EQ(Inspect(name + "_get_volume"), "1.5") << name;
    }
}

// Every volume is preset to 0.25 so that a setter which raised but still wrote would show. The
// sample file exists so that sound_play_v can fail only on its volume argument.
TEST_F(DeviceFunctions, AVolumeThatIsNoNumberRaisesTypeErrorAndChangesNothing)
{
    for (const Volume& volume : kVolumes)
        VolumeOf(volume) = 0.25f;
    m_folder.Write("click.wav", "sound");
    // A numeric-looking string is refused like nil, booleans and symbols.
    for (const char* wrong : {"'0.5'", "nil", "true", ":loud"})
    {
        for (const Volume& volume : kVolumes)
            EXPECT_EQ(Raised(std::string(volume.name) + "_set_volume(" + wrong + ")"), "TypeError")
                << volume.name << " " << wrong;
        EXPECT_EQ(Raised(std::string("sound_play_v('click.wav', ") + wrong + ")"), "TypeError")
            << wrong;
    }
    for (const Volume& volume : kVolumes)
        EXPECT_EQ(VolumeOf(volume), 0.25f) << volume.name;
    // An empty call list shows the argument check comes before any load or play.
    EXPECT_TRUE(m_audio->m_calls.empty()); // nothing set, loaded or played
}

TEST_F(DeviceFunctions, MuteAndUnmutePauseAndResumeAllOutput)
{
    Eval("snd_mute");
    EXPECT_TRUE(m_audio->m_paused);
    Eval("snd_unmute");
    EXPECT_FALSE(m_audio->m_paused);
    EXPECT_THAT(m_audio->m_calls, ElementsAre("Pause true", "Pause false"));
}

TEST_F(DeviceFunctions, SoundPlayKeepsTheSamplesVolumeAndSoundPlayVGivesItsOwn)
{
    // The base path is put in front of each sample name, as the recorded "data/sfx/click.wav"
    // shows.
    audio::SampleCache::Get().SetBasePath("data/sfx/");
    m_folder.Write("data/sfx/click.wav", "sound");
    Eval("sound_play('click.wav')\nsound_play_v('click.wav', 0.25)");
    // There is one CreateSample for two plays, so the second play reuses the cached sample.
    // sound_play hands the device -1 as its volume, while sound_play_v passes its own.
    EXPECT_THAT(m_audio->m_calls, ElementsAre("CreateSample data/sfx/click.wav",
                                              "PlaySample data/sfx/click.wav -1 once",
                                              "PlaySample data/sfx/click.wav 0.25 once"));
    EXPECT_EQ(m_audio->Find(0)->volume, -1.0f);
    EXPECT_EQ(m_audio->Find(1)->volume, 0.25f);
}

TEST_F(DeviceFunctions, ASampleThatDoesNotLoadPlaysNothingAndRaisesNothing)
{
    // An empty result means nothing was raised. The failed load is cached, so the second play
    // makes no new CreateSample.
    EXPECT_EQ(Raised("sound_play('missing.wav')\nsound_play_v('missing.wav', 1)"), "");
    // The cache keeps the failure: the device is handed no sample, once tried.
    EXPECT_THAT(m_audio->m_calls, ElementsAre("CreateSample (none)", "PlaySample (none) -1 once",
                                              "PlaySample (none) 1 once"));
}

TEST_F(DeviceFunctions, MusicPlayNlOfTheMusicPlayingKeepsItLooping)
{
    m_folder.Write("data/music/title.ogg", "title");
    m_folder.Write("data/music/win.ogg", "win");
    Eval("music_play('data/music/title.ogg')\nmusic_play_nl('data/music/title.ogg')");
    // The music_play_nl call for the path already playing adds no calls, so the first play keeps
    // looping.
    EXPECT_THAT(m_audio->m_calls, ElementsAre("CreateStream data/music/title.ogg",
                                              "PlayMusic data/music/title.ogg loop"));

    // Clearing the list separates the calls of the second step from those of the first.
    m_audio->m_calls.clear();
    Eval("music_play_nl('data/music/win.ogg')");
    // With a different path, the new stream is created before the old one is stopped, then played
    // once.
    EXPECT_THAT(m_audio->m_calls,
                ElementsAre("CreateStream data/music/win.ogg", "StopMusic data/music/title.ogg",
                            "PlayMusic data/music/win.ogg once"));
}

TEST_F(DeviceFunctions, VideoSetFullscreenIsFalseOnlyForFalseAndZero)
{
    // Only false and 0 turn fullscreen off. nil, 0.0 and the empty string all turn it on, although
    // nil is false in Ruby itself.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"nil", true}, {"0", false},  {"false", false}, {"true", true},
        {"1", true},   {"0.0", true}, {"''", true},     {"NilClass", true},
    };
    for (const auto& [flag, fullscreen] : cases)
    {
        // Preset to the opposite of the expected value, so that each case proves a change.
        m_platform->m_fullscreen = !fullscreen;
        Eval(std::string("video_set_fullscreen(") + flag + ")");
        EXPECT_EQ(m_platform->m_fullscreen, fullscreen) << flag;
    }
}

} // namespace
