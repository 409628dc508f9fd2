#include "app/shell/OrlApp.h"
#include "app/shell/PreloadQueue.h"
#include "app/shell/StartupHeap.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Context.h"
#include "vesk/core/Convert.h"
#include "vesk/core/Value.h"
#include "vesk/core/WorkerPool.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/io/Loader.h"
#include "vesk/io/NameList.h"
#include "vesk/io/ReadAll.h"
#include "vesk/render/Render.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app
{

namespace
{

void SetProgress(float fraction)
{
    core::Context::Get().Set("reload_progress", core::Value(fraction));
}

// The progress screen is drawn again once a display frame's time has passed, and not before
// the loading has had three times what the last frame took: a software rasteriser spends tens of
// milliseconds on a frame, and at the display's pace the frames would take most of the start-up.
constexpr uint32_t kProgressFrameMs = 16;
constexpr uint32_t kLoadingPerFrameTime = 3;
constexpr const char* kPreloadList = "data/txpreload";

// Draws the progress screen; the milliseconds to wait before the next frame.
uint32_t DrawProgress(gui::RootWindow& root)
{
    const uint32_t start = core::Clock::SystemTime();
    render::IRender& renderer = render::Render::Get().GetImplementation();
    renderer.BeginFrame();
    root.Update();
    root.Draw();
    renderer.EndFrame();
    return std::max(kProgressFrameMs, kLoadingPerFrameTime * (core::Clock::SystemTime() - start));
}

} // namespace

void OrlApp::Preload()
{
    const core::ptr<io::IStream> list = io::Loader::Get().Open(kPreloadList);
    const std::vector<std::string> entries =
        list ? core::Split(io::ReadText(*list), "\r\n") : std::vector<std::string>();
    // A damaged list is passed over as a missing one is.
    if (list && io::IsNameList(kPreloadList, entries))
    {
        gui::RootWindow& root = gui::RootWindow::Get();
        root.ClearChildren();
        SetProgress(0.0f);
        root.LoadGui("data/gui/logo.xml", true);
        root.PushState();
        root.LoadGui("data/gui/logo_not_loaded.xml", false);
        // Neither the mouse nor the clock moves on: the screen shows progress, not input.
        const float total = static_cast<float>(entries.size());
        // Started before the first frame, so that the first pictures decode while it is drawn.
        PreloadQueue queue(entries, core::WorkerPool::DefaultWorkers());
        size_t done = 0;
        uint32_t drawn = 0;
        uint32_t wait = 0;
        while (!queue.Done())
        {
            // The first frame at once: the window shows the progress screen from the start.
            if (done == 0 || core::Clock::SystemTime() - drawn >= wait)
            {
                wait = DrawProgress(root);
                drawn = core::Clock::SystemTime();
            }
            queue.LoadNext();
            ++done;
            SetProgress(static_cast<float>(done) / total);
        }
    }
    // The files read and the pixels decoded on the way are freed by now: their pages go back
    // before the first screen. The board's balls and effects load after it (see PlayCommand).
    StartupHeap::Settle();
}

} // namespace app
