#include "tests/support/RecordingRender.h"
#include "tests/support/ScriptedMouse.h"
#include "vesk/gui/ClickableWindow.h"
#include "vesk/gui/Container.h"
#include "vesk/gui/RootWindow.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// A screen of 10 panels, each holding 3 boxes of 10 clickable windows: 340 windows, every one
// with an "on_update" handler (no interpreter is installed, so firing costs only the lookup).
void BuildScreen(gui::RootWindow& root)
{
    for (int p = 0; p < 10; ++p)
    {
        const float px = static_cast<float>(p % 5) * 160.0f;
        const float py = static_cast<float>(p / 5) * 300.0f;
        auto panel =
            core::make_ptr<gui::Container>("panel", math::Rect(px, py, px + 160.0f, py + 300.0f));
        for (int b = 0; b < 3; ++b)
        {
            const float by = static_cast<float>(b) * 100.0f;
            auto box = core::make_ptr<gui::Container>("box", math::Rect(0, by, 160, by + 100));
            for (int c = 0; c < 10; ++c)
            {
                const float cx = static_cast<float>(c) * 16.0f;
                auto button =
                    core::make_ptr<gui::ClickableWindow>("button", math::Rect(cx, 0, cx + 16, 16));
                button->SetHandlerCode("on_update", "tick");
                box->AddChild(button);
            }
            panel->AddChild(box);
        }
        root.AddChild(panel);
    }
    root.UpdateScreenRect(0, 0);
}

// One frame of the root: the pointer sweeps across the screen, so hover changes go down three
// levels, then the whole tree updates.
void UpdateScreen(benchmark::State& state)
{
    test::RecordingRender render;
    test::ScriptedMouse mouse;
    gui::RootWindow::Destroy();
    gui::RootWindow& root = gui::RootWindow::Get();
    BuildScreen(root);
    int x = 0;
    for (auto _ : state)
    {
        x = (x + 7) % 800;
        mouse.MoveTo(x, 50);
        root.Update();
    }
    gui::RootWindow::Destroy();
}
BENCHMARK(UpdateScreen)->Unit(benchmark::kMicrosecond);

// One draw of the whole tree: clip rects and translations for every container, the children
// translated for every window that has some.
void DrawScreen(benchmark::State& state)
{
    test::RecordingRender render;
    gui::RootWindow::Destroy();
    gui::RootWindow& root = gui::RootWindow::Get();
    BuildScreen(root);
    for (auto _ : state)
    {
        root.Draw();
        state.PauseTiming();
        render.ClearCalls();
        state.ResumeTiming();
    }
    gui::RootWindow::Destroy();
}
BENCHMARK(DrawScreen)->Unit(benchmark::kMicrosecond);

} // namespace
