/*
 * Times a 5000-particle frame on the OpenGL renderer, installing it as the Render singleton's
 * implementation for the run and clearing it afterwards; the benchmark returns early when
 * bench::StartOffscreen reports failure.
 */
#include "bench/support/Offscreen.h"
#include "bench/vesk/effects/Particles.h"
#include "vesk/core/Clock.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

namespace
{

// The same frame on the real renderer (Mesa's software OpenGL without a screen): update, upload
// and drawing, each frame presented.
void UpdateAndDrawParticlesOnOpenGL(benchmark::State& state)
{
    render::RenderD3D8 renderer;
    if (!bench::StartOffscreen(renderer, state))
        return;
    render::Render::Get().SetImplementation(&renderer);
    {
        effects::ParticleSystem system;
        bench::StartWithParticles(system, static_cast<int>(state.range(0)));
        uint32_t now = core::Clock::Get().Now();
        for (auto _ : state)
        {
            now += 16;
            renderer.BeginFrame();
            renderer.Clear();
            system.UpdateAt(now);
            system.Draw();
            renderer.EndFrame();
        }
        // kIsRate divides the iteration count by elapsed time, so this reads as frames per second.
        state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    }
    render::Render::Get().SetImplementation(nullptr);
}
BENCHMARK(UpdateAndDrawParticlesOnOpenGL)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
