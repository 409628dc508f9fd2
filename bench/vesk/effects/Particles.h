#pragma once

#include "vesk/core/Random.h"
#include "vesk/effects/ParticleSystem.h"

#include <cmath>

namespace bench
{

// Starts the system with count particles spread over an 800 by 600 view, moving, turning and
// spinning, with enough energy that none dies while a benchmark runs.
inline void StartWithParticles(effects::ParticleSystem& system, int count)
{
    system.Start(false);
    core::Random& random = core::Random::Get();
    random.Seed(5);
    for (int i = 0; i < count; ++i)
    {
        effects::Particle particle;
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
}

} // namespace bench
