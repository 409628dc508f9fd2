#include "vesk/effects/game/RegisterEffects.h"

#include "vesk/effects/AffineEffect.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/FlyEffect.h"
#include "vesk/effects/ImageEffect.h"
#include "vesk/effects/ParticleEmitter.h"
#include "vesk/effects/ParticleSystem.h"
#include "vesk/effects/RandomEffect.h"
#include "vesk/effects/RandomRunner.h"
#include "vesk/effects/SoundEffect.h"
#include "vesk/effects/TextEffect.h"
#include "vesk/effects/game/SpriteEffect.h"

namespace effects
{

void RegisterEffects()
{
    // In this order; each kind adds its own Register in its place as it joins the engine.
    using Registration = void (*)();
    static const Registration kRegistrations[] = {
        &Effect::Register,          // "effect"
        &SoundEffect::Register,     // "sound"
        &ParticleSystem::Register,  // "particle_system"
        &ParticleEmitter::Register, // "particle_emitter", "emitter"
        &AffineEffect::Register,    // "affine"
        &ImageEffect::Register,     // "image"
        &RandomRunner::Register,    // "random_runner"
        &TextEffect::Register,      // "text"
        &RandomEffect::Register,    // "random_effect"
        &FlyEffect::Register,       // "fly"
        &SpriteEffect::Register,    // "sprite"
    };
    for (const Registration registration : kRegistrations)
        registration();
}

} // namespace effects
