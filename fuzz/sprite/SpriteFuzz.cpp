// A sprite file loaded through the XML cache, put through each of its states, updated, drawn
// and cloned on the fake renderer over a few frames.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/game/Sprite.h"
#include "vesk/render/RenderD3D8.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    effects::RegisterEffects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    render::RenderD3D8& renderer = fuzz::FakeRenderer();
    const fuzz::LoaderInput input("fuzz/sprite.xml", data, size);
    game::Sprite sprite("fuzz/sprite.xml");
    std::vector<std::string> names;
    for (const auto& state : sprite.GetStates())
        names.push_back(state.first);
    names.push_back("");
    for (const std::string& name : names)
    {
        sprite.SetState(name);
        fuzz::AdvanceTime(100);
        sprite.Update();
        renderer.BeginFrame();
        sprite.Draw();
        sprite.Clone()->Draw();
        renderer.EndFrame();
    }
    fuzz::AdvanceTime(5000);
    sprite.Update();
    fuzz::ForgetFakeDraws();
    return 0;
}
