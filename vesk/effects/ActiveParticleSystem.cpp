/*
 * The slot is a function-local static pointer, so Set and Get share one value that starts null.
 */
#include "vesk/effects/ActiveParticleSystem.h"

namespace effects
{
namespace
{
ParticleSystem*& Slot()
{
    static ParticleSystem* system = nullptr;
    return system;
}
} // namespace

void ActiveParticleSystem::Set(ParticleSystem* system)
{
    Slot() = system;
}

ParticleSystem* ActiveParticleSystem::Get()
{
    return Slot();
}

} // namespace effects
