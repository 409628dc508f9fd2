#include "tests/support/ImageOf.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Clock.h"
#include "vesk/gui/DMesh.h"
#include "vesk/render/TextureCache.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

namespace
{

// One frame of a 64 by 64 wave mesh over the whole view: every vertex moved, then the grid drawn,
// against the recording renderer (which copies the buffers it is handed, as a driver would).
void WaveMeshFrame(benchmark::State& state)
{
    test::TempDir dir(test::TempDir::Enter::AsWorkingDirectory);
    dir.Write("wave.png", test::PngOf(256, 256));
    test::RecordingRender render;
    TiXmlDocument document;
    document.Parse(R"(<dmesh w="800" h="600" mesh_w="64" mesh_h="64" texture="wave.png"/>)");
    {
        gui::DMesh mesh(document.RootElement());
        for (auto _ : state)
        {
            core::Clock::Get().Update();
            mesh.Update();
            mesh.Draw();
            state.PauseTiming();
            render.ClearCalls();
            state.ResumeTiming();
        }
    }
    render::TextureCache::Destroy();
}
BENCHMARK(WaveMeshFrame)->Unit(benchmark::kMicrosecond);

} // namespace
