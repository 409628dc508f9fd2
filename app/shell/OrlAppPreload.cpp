#include "app/shell/OrlApp.h"
#include "vesk/audio/SampleCache.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Value.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/Loader.h"
#include "vesk/io/ReadAll.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/Render.h"
#include "vesk/render/TextureCache.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <string>
#include <vector>

namespace
{

bool EndsWith(const std::string& name, const char* suffix)
{
    const std::string tail(suffix);
    // A name no longer than the suffix has none: ".xml" alone is a texture name.
    return name.size() > tail.size() &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Into the cache that its last four characters choose; the result stays in the cache.
void Request(const std::string& entry)
{
    if (EndsWith(entry, ".xml"))
        io::XmlCache::Get().Get(entry);
    else if (EndsWith(entry, ".ogg"))
        audio::SampleCache::Get().Get(entry);
    else
        render::TextureCache::Get().Get(entry);
}

void SetProgress(float fraction)
{
    core::Context::Get().Set("reload_progress", core::Value(fraction));
}

// The progress screen is drawn again once a display frame's time has passed: a frame for every
// entry would cost a software rasteriser most of the start-up.
constexpr uint32_t kProgressFrameMs = 16;

void DrawProgress(gui::RootWindow& root)
{
    render::IRender& renderer = render::Render::Get().GetImplementation();
    renderer.BeginFrame();
    root.Update();
    root.Draw();
    renderer.EndFrame();
}

} // namespace

void OrlApp::Preload()
{
    const core::ptr<io::IStream> list = io::Loader::Get().Open("data/txpreload");
    if (list)
    {
        const std::vector<std::string> entries = core::Split(io::ReadText(*list), "\r\n");
        gui::RootWindow& root = gui::RootWindow::Get();
        root.ClearChildren();
        SetProgress(0.0f);
        root.LoadGui("data/gui/logo.xml", true);
        root.PushState();
        root.LoadGui("data/gui/logo_not_loaded.xml", false);
        // Neither the mouse nor the clock moves on: the screen shows progress, not input.
        const float total = static_cast<float>(entries.size());
        size_t done = 0;
        uint32_t drawn = 0;
        for (const std::string& entry : entries)
        {
            // The first frame at once: the window shows the progress screen from the start.
            if (done == 0 || core::Clock::SystemTime() - drawn >= kProgressFrameMs)
            {
                DrawProgress(root);
                drawn = core::Clock::SystemTime();
            }
            Request(entry);
            ++done;
            SetProgress(static_cast<float>(done) / total);
        }
    }
    vodad::Game::PreloadBallResources();
    vodad::BoardState::LoadEffects();
}
