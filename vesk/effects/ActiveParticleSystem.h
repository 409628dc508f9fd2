#pragma once

namespace effects
{

class ParticleSystem;

// The particle system that emitters emit into: the one being started or updated. It borrows the
// system; a system destroyed while it is the active one empties it.
class ActiveParticleSystem
{
public:
    static void Set(ParticleSystem* system);
    static ParticleSystem* Get();
};

} // namespace effects
