/*
 * Calls RegisterEffects once, then checks that the effect factory reports each listed kind name as
 * registered, naming any that is missing.
 */
#include "vesk/effects/game/RegisterEffects.h"

#include "vesk/effects/EffectFactory.h"

#include <gtest/gtest.h>

TEST(RegisterEffects, EveryEffectKindIsKnownToTheFactory)
{
    effects::RegisterEffects();
    for (const char* name :
         {"effect", "sound", "particle_system", "particle_emitter", "emitter", "affine", "image",
          "random_runner", "text", "random_effect", "fly", "sprite"})
        EXPECT_TRUE(effects::EffectFactory::Get().IsRegistered(name)) << name;
}
