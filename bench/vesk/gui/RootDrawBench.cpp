#include "bench/vesk/gui/BenchScreen.h"
#include "tests/support/RecordingRender.h"
#include "vesk/gui/RootWindow.h"

#include <benchmark/benchmark.h>

namespace
{

// One draw of the whole tree against the recording renderer: clip rects and translations for
// every container, the children translated for every window that has some.
void DrawScreen(benchmark::State& state)
{
    test::RecordingRender render;
    gui::RootWindow::Destroy();
    gui::RootWindow& root = gui::RootWindow::Get();
    bench::BuildScreen(root);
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
