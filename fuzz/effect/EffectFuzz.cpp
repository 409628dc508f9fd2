// An effect file whose root element names any registered kind, made by the factory, played with
// a clone of itself on the fake renderer for a few frames of growing length.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/RenderD3D8.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    effects::RegisterEffects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    render::RenderD3D8& renderer = fuzz::FakeRenderer();
    const fuzz::LoaderInput input("fuzz/effect.xml", data, size);
    const core::ptr<TiXmlDocument> document =
        io::XmlCache::Get().GetParsed("fuzz/effect.xml", "effect");
    if (!document || !document->RootElement())
        return 0;
    const core::ptr<effects::Effect> effect(
        effects::EffectFactory::Get().Create(*document->RootElement()).release());
    if (!effect)
        return 0;
    effects::EffectPlayer player;
    player.Play(effect);
    player.Play(core::ptr<effects::Effect>(effect->Clone().release()));
    for (const uint32_t step : {0u, 16u, 250u, 1000u, 5000u})
    {
        fuzz::AdvanceTime(step);
        player.Update();
        renderer.BeginFrame();
        player.Draw();
        renderer.EndFrame();
    }
    fuzz::ForgetFakeDraws();
    return 0;
}
