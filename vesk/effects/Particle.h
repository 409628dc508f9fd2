#pragma once

#include "vesk/math/Vec2.h"

namespace effects
{

// One particle of a particle system; energies, speeds, accelerations and spins are per tick.
struct Particle
{
    float initialEnergy = 0.0f;
    // Dies when it reaches 0 or less.
    float energy = 0.0f;
    float angle = 0.0f;
    math::Vec2 position;
    math::Vec2 velocity;
    math::Vec2 acceleration;
    // Along the direction from the system's position to the particle.
    float radial = 0.0f;
    // Along that direction turned a quarter.
    float tangential = 0.0f;
    float spin = 0.0f;
};

} // namespace effects
