/*
 * Tests the application's Preload and the prefetch that follows the first "play", over the
 * fixture's fakes. Preload reads "data/txpreload" and splits it at CRLF only. The last four
 * characters of each entry choose the sample, document or texture cache. Progress goes into the
 * context key "reload_progress", and frames of the logo screen are drawn at intervals that depend
 * on the fake clock. Without a list, the root keeps its windows. After the first play, the ticks
 * that follow load "data/txprefetch" and then the board's effects.
 */
#include "tests/app/shell/AppFixture.h"
#include "tests/support/ImageOf.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/core/Observer.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"
#include "vodad/BoardState.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace test
{
namespace
{

// Every value written under "reload_progress", in order.
class ProgressRecorder final : public core::Observer
{
public:
    // The recorder observes the context store for its whole lifetime, so it must be destroyed
    // while that store still exists.
    ProgressRecorder() { core::Context::Get().AddObserver("reload_progress", this); }
    ~ProgressRecorder() { core::Context::Get().RemoveObserver("reload_progress", this); }
    void OnChanged() override
    {
        const core::Value value = core::Context::Get().Get("reload_progress");
        // Progress has to be written as a float; any other type fails here.
        EXPECT_EQ(value.GetType(), core::Value::FLOAT);
        m_values.push_back(value.AsFloat());
    }
    std::vector<float> m_values;
};

class Preload : public AppFixture
{
protected:
    // The sound file holds only the bytes "sound", so tests check the fake device's CreateSample
    // call rather than decoding.
    Preload()
    {
        WriteLogoScreens();
        m_dir.Write("data/gfx/t.png", PngOf(4, 4));
        m_dir.Write("data/d.xml", "<d/>");
        m_dir.Write("data/sfx/s.ogg", "sound");
    }

    // Started without a list, then preloading the list given.
    void PreloadList(const std::string& list)
    {
        Start();
        m_dir.Write("data/txpreload", list);
        // Calls and script runs from start-up are cleared, so that only those of this Preload
        // remain.
        m_render.ClearCalls();
        m_script.Clear();
        m_app->Preload();
    }

    // A picture created once by start-up and again by Preload counts 2.
    int TexturesMadeFrom(const std::string& name) const
    {
        int count = 0;
        for (const RenderCall& call : m_render.Calls("CreateTexture"))
            count += call.text == name ? 1 : 0;
        return count;
    }
};

TEST_F(Preload, LoadsEachEntryIntoTheCacheItsSuffixChoosesDrawingOnlyTheFirstFrameWhileNoTimePasses)
{
    Start();
    // The trailing CRLF leaves an empty last entry, which lands in the texture cache as "". Four
    // entries give progress 0, 0.25, 0.5, 0.75 and 1.
    m_dir.Write("data/txpreload", "data/gfx/t.png\r\ndata/d.xml\r\ns.ogg\r\n");
    m_render.ClearCalls();
    ProgressRecorder progress;

    m_app->Preload();

    EXPECT_TRUE(render::TextureCache::Get().Contains("data/gfx/t.png"));
    EXPECT_TRUE(io::XmlCache::Get().Contains("data/d.xml"));
    EXPECT_TRUE(audio::SampleCache::Get().Contains("s.ogg"));
    EXPECT_TRUE(render::TextureCache::Get().Contains(""));
    EXPECT_EQ(TexturesMadeFrom("data/gfx/t.png"), 1);
    EXPECT_NE(
        std::find(m_audio->m_calls.begin(), m_audio->m_calls.end(), "CreateSample data/sfx/s.ogg"),
        m_audio->m_calls.end());
    EXPECT_EQ(progress.m_values, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    // The fake clock never moves, so no further frame becomes due after the first.
    EXPECT_EQ(m_render.Count("BeginFrame"), 1);
    EXPECT_EQ(m_render.Count("EndFrame"), 1);
}

TEST_F(Preload, FramesDrawTheLogoScreenWithoutPollingTheMouseOrMovingTheClock)
{
    Start();
    // The engine clock keeps the time it had before Preload; advancing the fake clock by 5000 ms
    // must not reach it during Preload.
    const uint32_t frameTime = core::Clock::Get().Now();
    m_clock.Advance(5000);
    const int polls = m_mouse.m_updates;
    m_dir.Write("data/txpreload", "a.png\r\nb.png");
    m_script.Clear();

    m_app->Preload();

    EXPECT_EQ(m_mouse.m_updates, polls);
    EXPECT_EQ(core::Clock::Get().Now(), frameTime);
    // Only the logo and "not loaded" screens show during loading, on one pushed state.
    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"logo", "logo_not_loaded"}));
    EXPECT_EQ(gui::RootWindow::Get().GetStackDepth(), 1u);
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval logo", "Eval logo_not_loaded"}));
}

TEST_F(Preload, NextFrameWaitsForADisplayFrameAndThreeTimesWhatTheLastFrameTookOfLoading)
{
    struct Case
    {
        uint32_t frameMs;
        int frames; // for ten pictures of 10 ms each
    };
    // The next frame waits for at least 16 ms and three times the frame's own duration. With 20 ms
    // frames, that is 60 ms, or six pictures of 10 ms: one frame, six pictures, a second frame,
    // then four pictures, for 2 frames in all.
    const Case cases[] = {
        {0, 5},   // every 16 ms: every other picture
        {5, 5},   // 15 ms of loading is still under a display frame
        {20, 2},  // 60 ms of loading after each frame
        {100, 1}, // the first frame only
    };
    Start();
    for (const Case& c : cases)
    {
        // Names of their own: the pictures of a case before are in the cache.
        std::string list;
        for (int i = 0; i < 10; ++i)
        {
            const std::string name =
                "data/gfx/p" + std::to_string(c.frameMs) + "_" + std::to_string(i) + ".png";
            m_dir.Write(name, PngOf(2, 2));
            list += (i == 0 ? "" : "\r\n") + name;
        }
        m_dir.Write("data/txpreload", list);
        // Time passes only through the renderer: each EndFrame adds frameMs and each CreateTexture
        // adds 10 ms.
        m_render.m_onCall = [&](const std::string& call)
        {
            if (call == "EndFrame")
                m_clock.Advance(c.frameMs);
            else if (call == "CreateTexture")
                m_clock.Advance(10);
        };
        m_render.ClearCalls();

        m_app->Preload();

        // The hook is removed before c, which the lambda refers to, goes out of scope.
        m_render.m_onCall = nullptr;
        EXPECT_EQ(m_render.Count("EndFrame"), c.frames) << c.frameMs << " ms a frame";
    }
}

TEST_F(Preload, OnlyTheLastFourCharactersChooseTheCache)
{
    PreloadList("x.ogg \r\n.xml\r\nA.XML\r\nb.ogg\r\nc.xml");

    // "ogg " with a space does not end in ".ogg", ".xml" is nothing but the suffix, and "A.XML"
    // differs in case, so all three go to the texture cache.
    for (const char* texture : {"x.ogg ", ".xml", "A.XML"})
        EXPECT_TRUE(render::TextureCache::Get().Contains(texture)) << texture;
    EXPECT_FALSE(render::TextureCache::Get().Contains("b.ogg"));
    EXPECT_TRUE(audio::SampleCache::Get().Contains("b.ogg"));
    EXPECT_TRUE(io::XmlCache::Get().Contains("c.xml"));
    EXPECT_FALSE(io::XmlCache::Get().Contains(".xml"));
    EXPECT_FALSE(audio::SampleCache::Get().Contains("x.ogg "));
}

TEST_F(Preload, EmptyListIsOneEmptyTextureName)
{
    ProgressRecorder progress;
    PreloadList("");

    // Besides the missing cursor of the start-up.
    EXPECT_EQ(render::TextureCache::Get().Names(),
              (std::vector<std::string>{"", "data/gfx/mouse/cursor1.png"}));
    EXPECT_EQ(m_render.Count("BeginFrame"), 1);
    // An empty file still gives one entry, so progress has only its first and last values.
    EXPECT_EQ(progress.m_values, (std::vector<float>{0.0f, 1.0f}));
}

TEST_F(Preload, LoneLineFeedDoesNotSeparateEntries)
{
    PreloadList("data/gfx/t.png\ndata/gfx/t.png");

    // A lone LF is kept inside the name, so the two lines form a single texture entry.
    EXPECT_TRUE(render::TextureCache::Get().Contains("data/gfx/t.png\ndata/gfx/t.png"));
    EXPECT_FALSE(render::TextureCache::Get().Contains("data/gfx/t.png"));
    EXPECT_EQ(m_render.Count("BeginFrame"), 1);
}

TEST_F(Preload, MissingListKeepsTheRootAndLeavesTheBoardToItsWindow)
{
    const std::string firstEffect =
        "LOAD: data/effects/" + vodad::BoardState::EffectNames().front() + ".xml";
    Start();
    WriteScreen("game");
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", false);
    m_render.ClearCalls();

    // A second call without a list also draws nothing and leaves the root as it was.
    m_app->Preload();
    m_app->Preload();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"game", "logo_loaded"}));
    EXPECT_EQ(gui::RootWindow::Get().GetStackDepth(), 0u);
    EXPECT_EQ(m_render.Count("BeginFrame"), 0);
    EXPECT_EQ(LogCount(firstEffect), 0) << "the first screen shows no board";
}

TEST_F(Preload, SecondPreloadLoadsOnlyTheExceptionsAgain)
{
    m_dir.Write("data/txexceptions", "data/gfx/x.png");
    m_dir.Write("data/gfx/x.png", PngOf(2, 2));
    m_dir.Write("data/txpreload", "data/gfx/t.png\r\ndata/gfx/x.png");
    // The list is written before Start, so start-up already preloads both pictures and the
    // explicit call is the second preload; x.png is created twice and t.png only once.
    Start();
    ProgressRecorder progress;

    m_app->Preload();

    EXPECT_EQ(TexturesMadeFrom("data/gfx/t.png"), 1);
    EXPECT_EQ(TexturesMadeFrom("data/gfx/x.png"), 2);
    EXPECT_EQ(progress.m_values, (std::vector<float>{0.0f, 0.5f, 1.0f}));
}

TEST_F(Preload, CommandShowsTheLogoScreenAgainWithTheLoadedPart)
{
    m_dir.Write("data/txpreload", "data/gfx/t.png");
    Start();
    WriteScreen("game");
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", true);
    m_script.Clear();

    // The command runs through the registry. Its script log shows the logo screen twice, first
    // with the "not loaded" part and then with the "loaded" part.
    core::FunctorRegistry::Get().Create("preload")->Call();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"logo", "logo_loaded"}));
    EXPECT_EQ(gui::RootWindow::Get().GetStackDepth(), 0u);
    EXPECT_EQ(m_script.Runs(), (std::vector<std::string>{"Eval logo", "Eval logo_not_loaded",
                                                         "Eval logo", "Eval logo_loaded"}));
    EXPECT_EQ(TexturesMadeFrom("data/gfx/t.png"), 1);
}

TEST_F(Preload, CommandWithoutListAddsTheLoadedPartToWhatIsThere)
{
    Start();
    WriteScreen("game");
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", true);

    core::FunctorRegistry::Get().Create("preload")->Call();

    EXPECT_EQ(RootChildren(), (std::vector<std::string>{"game", "logo_loaded"}));
}

// After the first "play", between the frames that follow until all is there: the prefetch list,
// then the board's resources.
class Prefetch : public Preload
{
protected:
    // The menu uses t.png itself, so start-up already creates that texture before the prefetch
    // list names it.
    Prefetch()
    {
        // The menu shows one of the listed pictures itself.
        WriteScreen("splash/splash1", "<image id=\"menu\" x=\"0\" y=\"0\" w=\"4\" h=\"4\" "
                                      "texture=\"data/gfx/t.png\"/>");
        m_dir.Write("data/gfx/u.png", PngOf(2, 2));
        m_dir.Write("data/txprefetch", "data/gfx/t.png\r\ndata/gfx/u.png\r\ndata/d.xml");
    }

    void PlayAndTickUntilTheBoardIsLoaded()
    {
        core::FunctorRegistry::Get().Create("play")->Call();
        // The time bound ends the loop when the board never loads, so the expectations fail
        // instead of the test hanging.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The LOAD log line of the first board effect marks the board as loaded.
        while (LogCount(m_firstEffect) == 0 && std::chrono::steady_clock::now() < until)
        {
            m_app->Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The first name from BoardState::EffectNames, in the log line that loading its file writes.
    const std::string m_firstEffect =
        "LOAD: data/effects/" + vodad::BoardState::EffectNames().front() + ".xml";
};

TEST_F(Prefetch, TheFirstScreenHoldsOnlyItsOwnAndPlayLoadsTheRestInTheFramesAfter)
{
    Start();
    EXPECT_FALSE(render::TextureCache::Get().Contains("data/gfx/u.png"));
    EXPECT_FALSE(io::XmlCache::Get().Contains("data/d.xml"));
    EXPECT_EQ(LogCount(m_firstEffect), 0);

    PlayAndTickUntilTheBoardIsLoaded();

    EXPECT_TRUE(render::TextureCache::Get().Contains("data/gfx/u.png"));
    EXPECT_TRUE(io::XmlCache::Get().Contains("data/d.xml"));
    EXPECT_EQ(LogCount(m_firstEffect), 1);
    EXPECT_EQ(TexturesMadeFrom("data/gfx/t.png"), 1) << "the menu's own picture is not made again";
}

TEST_F(Prefetch, OnlyTheFirstPlayLoadsTheList)
{
    Start();
    PlayAndTickUntilTheBoardIsLoaded();
    m_dir.Write("data/gfx/v.png", PngOf(2, 2));
    // A new list after the first play; the checks below show that it is never read.
    m_dir.Write("data/txprefetch", "data/gfx/v.png");

    core::FunctorRegistry::Get().Create("play")->Call();
    for (int tick = 0; tick < 10; ++tick)
        m_app->Tick();

    EXPECT_FALSE(render::TextureCache::Get().Contains("data/gfx/v.png"));
    EXPECT_EQ(LogCount(m_firstEffect), 1);
}

} // namespace
} // namespace test
