#include "tests/support/RecordingRender.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Random.h"
#include "vesk/effects/ParticleSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

// One frame of a busy particle system: every particle moved, aged and written into the vertex
// buffer, then drawn once through the recording renderer (which copies the vertices it is given).
void UpdateAndDrawParticles(benchmark::State& state)
{
    test::RecordingRender render;
    effects::ParticleSystem system;
    system.Start(false);
    core::Random& random = core::Random::Get();
    random.Seed(5);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        effects::Particle particle;
        // Enough energy that none dies while the benchmark runs.
        particle.initialEnergy = particle.energy = 1.0e7f;
        particle.position = {random.RandomFloat(0, 800), random.RandomFloat(0, 600)};
        const float heading = random.RandomFloat(0, 6.2831853f);
        particle.velocity = {std::cos(heading) * 50.0f, std::sin(heading) * 50.0f};
        particle.acceleration = {0, 10};
        particle.radial = random.RandomFloat(-1, 1);
        particle.tangential = random.RandomFloat(-1, 1);
        particle.spin = random.RandomFloat(-2, 2);
        system.AddParticle(particle);
    }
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
