/*
 * Checks the generated asset tree under ASSET_TREE against the game's loaders. Every PNG goes
 * through the renderer's texture creation on a GL fixture, and every .ogg and .wav goes through
 * the BASS device as both a sample and a stream. Sound lengths and levels are measured through
 * libsndfile, apart from the game's decoder. The remaining tests check the icon's size and that
 * the textures of the board and balls exist.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"
#include "tests/tools/assets/AssetFiles.h"
#include "tests/tools/assets/GlFixture.h"
#include "vesk/audio/DeviceBASS.h"
#include "vesk/audio/SampleBASS.h"
#include "vesk/audio/StreamBASS.h"
#include "vesk/render/ITexture.h"

#include <SDL_image.h>
#include <sndfile.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
// The root of the generated tree, fixed at build time by the ASSET_TREE macro.
const std::string kTree = ASSET_TREE;

// The decoded samples of a sound file through libsndfile, independent of the game's decoder.
std::vector<float> Decoded(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return {};
    // Frames times channels interleaved floats. libsndfile's float reads are scaled to -1..1 by
    // default, so peaks compare against full scale 1.0.
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

std::vector<std::string> Sounds()
{
    std::vector<std::string> sounds;
    // Only .ogg and .wav names count as sounds, as paths relative to the tree such as
    // data/sfx/click.wav.
    for (const std::string& name : test::FilesBelow(kTree, "data"))
        if (test::EndsWith(name, ".ogg") || test::EndsWith(name, ".wav"))
            sounds.push_back(name);
    return sounds;
}

using GeneratedPictures = test::GeneratedTreeOnGl;
} // namespace

TEST_F(GeneratedPictures, EveryPictureLoadsThroughTheRenderersTexturePath)
{
    int pictures = 0;
    for (const std::string& name : test::FilesBelow(kTree, "data"))
    {
        if (!test::EndsWith(name, ".png"))
            continue;
        ++pictures;
        const core::ptr<render::ITexture> texture(
            m_render.CreateTexture(test::StreamOf(test::ReadBytes(kTree + "/" + name), name)));
        ASSERT_TRUE(texture) << name;
        // Each picture must be at least 8 pixels wide.
        EXPECT_GE(texture->GetWidth(), 8) << name;
    }
    // Requiring 61 or more pictures makes an empty or partly generated tree fail instead of
    // passing with nothing checked.
    EXPECT_GT(pictures, 60);
    // gtest builds the streamed message only when the check fails, so front() is taken only from a
    // non-empty list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

TEST(GeneratedSounds, EverySoundLoadsOnTheSoundDeviceAndPeaksBelowFullScale)
{
    test::LogCapture log;
    audio::DeviceBASS device;
    const std::vector<std::string> sounds = Sounds();
    ASSERT_GE(sounds.size(), 15u);
    for (const std::string& name : sounds)
    {
        SCOPED_TRACE(name);
        const std::string bytes = test::ReadBytes(kTree + "/" + name);
        const core::ptr<audio::ISample> sample = device.CreateSample(test::StreamOf(bytes, name));
        // A non-zero handle shows that the device accepted the file as a sample.
        EXPECT_NE(sample.StaticCast<audio::SampleBASS>()->Handle(), 0u);
        // The same bytes are loaded a second time, as a stream, through a new memory stream.
        const core::ptr<audio::IStream> stream = device.CreateStream(test::StreamOf(bytes, name));
        EXPECT_NE(stream.StaticCast<audio::StreamBASS>()->Handle(), 0u);

        const std::vector<float> samples = Decoded(kTree + "/" + name);
        ASSERT_FALSE(samples.empty());
        float peak = 0.0f;
        for (float value : samples)
            peak = std::max(peak, std::abs(value));
        // A peak of 0.5 passes both bounds: under 0.95 leaves headroom below full scale, and over
        // 0.05 keeps the file from being near silent.
        EXPECT_LT(peak, 0.95f);
        EXPECT_GT(peak, 0.05f) << "audible";
    }
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(GeneratedSounds, EffectsAreShortAndTheMusicIsQuieterThanTheEffects)
{
    const auto seconds = [](const std::string& name)
    {
        SF_INFO info{};
        SNDFILE* file = sf_open((kTree + "/" + name).c_str(), SFM_READ, &info);
        if (file)
            sf_close(file);
        // Seconds are frames over rate. When a file fails to open, info stays zeroed; the max with
        // 1 then avoids a division by zero and gives 0 seconds.
        return static_cast<double>(info.frames) / std::max(info.samplerate, 1);
    };
    EXPECT_LT(seconds("data/sfx/click.wav"), 0.08);
    EXPECT_LT(seconds("data/sfx/select.ogg"), 0.08);
    EXPECT_GT(seconds("data/music/game.ogg"), 10.0);
    const auto peak = [](const std::string& name)
    {
        float value = 0.0f;
        for (float sample : Decoded(kTree + "/" + name))
            value = std::max(value, std::abs(sample));
        return value;
    };
    // The music's peak times 1.5 must stay under the effect's, so music peaking at 0.4 needs an
    // effect peaking above 0.6.
    EXPECT_LT(peak("data/music/game.ogg") * 1.5f, peak("data/sfx/remove1.ogg"));
}

TEST(GeneratedIcon, TheWindowIconLoadsAtItsLargestSize)
{
    // IMG_Load returns a single image from the icon file, and that image must be 64 by 64.
    SDL_Surface* icon = IMG_Load(RUN_FOLDER "/vivazarudiza.ico");
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 64);
    EXPECT_EQ(icon->h, 64);
    SDL_FreeSurface(icon);
}

TEST(GeneratedTree, HoldsEveryTextureTheBoardAndTheBallsAskFor)
{
    std::vector<std::string> names = {"data/gfx/grid_block.png",
                                      "data/gfx/marker.png",
                                      "data/gfx/pointer_yes.png",
                                      "data/gfx/pointer_no.png",
                                      "data/gfx/lock.png",
                                      "data/gfx/backgrounds/grid_blocks.png",
                                      "data/gfx/backgrounds/selected_marker.png",
                                      "data/gfx/balls/ice_lock.png",
                                      "data/gfx/mouse/cursor1.png",
                                      "data/fonts/body18.xml",
                                      "data/fonts/body18.png"};
    // Each ball name adds a path such as data/gfx/balls/ball0.png for ball0.
    for (const char* ball :
         {"ball0", "ball1", "ball2", "ball3", "ball4", "ball5", "ball6", "hameleon", "bomb", "bad",
          "freeze", "rc0", "rc1", "rc2", "rc3", "rc4", "rc5"})
        names.push_back(std::string("data/gfx/balls/") + ball + ".png");
    for (const std::string& name : names)
        EXPECT_FALSE(test::ReadBytes(kTree + "/" + name).empty()) << name;
}
