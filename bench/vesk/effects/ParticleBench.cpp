#include "bench/vesk/effects/Particles.h"
#include "tests/support/RecordingRender.h"
#include "vesk/core/Clock.h"

#include <benchmark/benchmark.h>

namespace
{

// One frame of a busy particle system: every particle moved, aged and written into the vertex
// buffer, then drawn once through the recording renderer (which copies the vertices it is given).
void UpdateAndDrawParticles(benchmark::State& state)
{
    test::RecordingRender render;
    effects::ParticleSystem system;
    bench::StartWithParticles(system, static_cast<int>(state.range(0)));
    uint32_t now = core::Clock::Get().Now();
    for (auto _ : state)
    {
        now += 16;
        system.UpdateAt(now);
        system.Draw();
        render.ClearCalls();
    }
    state.counters["particles"] = static_cast<double>(system.GetParticles().size());
}
BENCHMARK(UpdateAndDrawParticles)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
