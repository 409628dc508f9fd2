#include "app/shell/PreloadQueue.h"

#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/fake/FakeSystem.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFile.h"
#include "tests/support/TempDir.h"
#include "vesk/audio/Device.h"
#include "vesk/audio/DeviceBASS.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test
{
namespace
{

// What the caches hold after a preload: per name, the texture's size or the sample's presence
// ("-" for a remembered failure).
using Held = std::map<std::string, std::string>;

// The preload list of the game in small: pictures and sounds that decode, damaged and missing
// ones, documents between them, a name twice, a texture on the exception list and an empty last
// entry.
const std::vector<std::string> kEntries = {
    "data/gfx/a.png",      "data/d.xml",           "s.ogg",
    "data/gfx/broken.png", "data/gfx/b.png",       "broken.ogg",
    "missing.ogg",         "data/gfx/missing.png", "data/gfx/a.png",
    "data/gfx/every.png",  "data/gfx/c.png",       "t.ogg",
    "data/e.xml",          "data/gfx/d.png",       "",
};

class PreloadQueueTest : public testing::Test
{
protected:
    PreloadQueueTest()
    {
        ResetCaches();
        m_dir.Write("data/gfx/a.png", PngOf(5, 3));
        m_dir.Write("data/gfx/b.png", PngOf(64, 64));
        m_dir.Write("data/gfx/c.png", PngOf(1, 1));
        m_dir.Write("data/gfx/d.png", PngOf(300, 20));
        m_dir.Write("data/gfx/every.png", PngOf(2, 2));
        m_dir.Write("data/gfx/broken.png", PngOf(8, 8).substr(0, 40));
        m_dir.Write("data/d.xml", "<d/>");
        m_dir.Write("data/e.xml", "<e>");
        const std::vector<float> tone = Sine(44100, 1, 2000, 440.0, 0.5);
        m_dir.Write("data/sfx/s.ogg", SoundFile(SoundFormat::OggVorbis, 44100, 1, tone));
        m_dir.Write("data/sfx/t.ogg", SoundFile(SoundFormat::Wav16, 22050, 2, tone));
        m_dir.Write("data/sfx/broken.ogg", "OggS but no sound");
        // Textures of any size, as the game's device takes them.
        m_system->textureCaps = d3d8::TextureCaps::None;
        EXPECT_TRUE(m_render.Init(800, 600, 32, false));
        render::Render::Get().SetImplementation(&m_render);
        audio::Device::Get().SetImplementation(std::make_unique<audio::DeviceBASS>());
    }
    ~PreloadQueueTest() override
    {
        ResetCaches();
        audio::Device::Get().SetImplementation(std::unique_ptr<audio::IDevice>());
        render::Render::Get().SetImplementation(std::unique_ptr<render::IRender>());
    }

    static void ResetCaches()
    {
        render::TextureCache::Destroy();
        audio::SampleCache::Destroy();
        io::XmlCache::Destroy();
        io::Loader::Destroy();
        render::TextureCache::Get().AddException("data/gfx/every.png");
        audio::SampleCache::Get().SetBasePath("data/sfx/");
    }

    static Held WhatIsHeld()
    {
        Held held;
        for (const std::string& name : render::TextureCache::Get().Names())
        {
            const core::ptr<render::ITexture> texture = render::TextureCache::Get().Get(name);
            held["texture " + name] = texture ? std::to_string(texture->GetWidth()) + "x" +
                                                    std::to_string(texture->GetHeight())
                                              : "-";
        }
        for (const std::string& name : audio::SampleCache::Get().Names())
            held["sample " + name] = audio::SampleCache::Get().Get(name) ? "+" : "-";
        for (const std::string& name : io::XmlCache::Get().Names())
            held["document " + name] = io::XmlCache::Get().Get(name) ? "+" : "-";
        return held;
    }

    // The entries requested one after another as each cache's Get loads them, with between(i)
    // run before entry i: the log and what the caches hold.
    std::pair<std::vector<std::string>, Held> OneByOne(const std::function<void(size_t)>& between)
    {
        ResetCaches();
        m_log.Clear();
        for (size_t i = 0; i < kEntries.size(); ++i)
        {
            between(i);
            const std::string& entry = kEntries[i];
            const auto ends = [&](const std::string& tail)
            {
                return entry.size() > tail.size() &&
                       entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0;
            };
            if (ends(".xml"))
                io::XmlCache::Get().Get(entry);
            else if (ends(".ogg"))
                audio::SampleCache::Get().Get(entry);
            else
                render::TextureCache::Get().Get(entry);
        }
        return {m_log.Lines(), WhatIsHeld()};
    }

    // With onlyReady, each entry is loaded once NextReady says so, as loading between frames does.
    std::pair<std::vector<std::string>, Held> Queued(size_t workers, size_t ahead,
                                                     const std::function<void(size_t)>& between,
                                                     bool onlyReady = false)
    {
        ResetCaches();
        m_log.Clear();
        app::PreloadQueue queue(kEntries, workers, ahead);
        for (size_t i = 0; !queue.Done(); ++i)
        {
            between(i);
            EXPECT_TRUE(!onlyReady || WaitUntilReady(queue)) << "entry " << i << " never ready";
            queue.LoadNext();
        }
        EXPECT_FALSE(queue.NextReady()) << "nothing is left";
        return {m_log.Lines(), WhatIsHeld()};
    }

    static bool WaitUntilReady(app::PreloadQueue& queue)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!queue.NextReady())
        {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    TempDir m_dir{TempDir::Enter::AsWorkingDirectory};
    LogCapture m_log;
    d3d8::FakeSystemPtr m_system = std::make_shared<d3d8::FakeSystem>();
    render::RenderD3D8 m_render{[system = m_system](int, int) { return system->CreateAdapter(); }};
};

// However many workers decode and however far the queue reads ahead, the log lines come in the
// same order and the caches end up the same as when each entry loads whole at its turn, also when
// something between the turns asks for an entry before its turn (a screen drawn meanwhile) and
// when each entry waits until the queue says it is ready.
TEST_F(PreloadQueueTest, LogsAndHoldsWhatLoadingEachEntryAtItsTurnWould)
{
    const std::function<void(size_t)> nothing = [](size_t) {};
    const std::function<void(size_t)> drawsAhead = [](size_t i)
    {
        if (i == 2)
            render::TextureCache::Get().Get("data/gfx/c.png");
        if (i == 4)
            audio::SampleCache::Get().Get("t.ogg");
    };
    for (const auto& between : {nothing, drawsAhead})
    {
        const auto expected = OneByOne(between);
        ASSERT_FALSE(expected.first.empty());
        for (size_t workers : {0u, 1u, 3u})
            for (size_t ahead : {1u, 4u, 64u})
                for (bool onlyReady : {false, true})
                {
                    const auto got = Queued(workers, ahead, between, onlyReady);
                    EXPECT_EQ(got.first, expected.first)
                        << workers << " workers, " << ahead << " ahead, ready " << onlyReady;
                    EXPECT_EQ(got.second, expected.second)
                        << workers << " workers, " << ahead << " ahead, ready " << onlyReady;
                }
    }
}

TEST_F(PreloadQueueTest, PicturesAndSoundsDecodedByWorkersAreHeldAndDamagedOnesRememberedEmpty)
{
    const auto got = Queued(2, 8, [](size_t) {});

    EXPECT_EQ(got.second.at("texture data/gfx/a.png"), "5x3");
    EXPECT_EQ(got.second.at("texture data/gfx/d.png"), "300x20");
    EXPECT_EQ(got.second.at("texture data/gfx/broken.png"), "-");
    EXPECT_EQ(got.second.at("texture data/gfx/missing.png"), "-");
    EXPECT_EQ(got.second.count("texture data/gfx/every.png"), 0u);
    EXPECT_EQ(got.second.at("sample s.ogg"), "+");
    EXPECT_EQ(got.second.at("sample t.ogg"), "+");
    EXPECT_TRUE(std::find(got.first.begin(), got.first.end(),
                          "Error: D3DXCreateTextureFromFileInMemoryEx") != got.first.end());
}

TEST_F(PreloadQueueTest, AQueueLeftEarlyWaitsForItsDecodings)
{
    ResetCaches();
    {
        app::PreloadQueue queue(kEntries, 3, 64);
        queue.LoadNext();
    }
    EXPECT_TRUE(render::TextureCache::Get().Contains("data/gfx/a.png"));
    EXPECT_FALSE(render::TextureCache::Get().Contains("data/gfx/b.png"));
}

} // namespace
} // namespace test
