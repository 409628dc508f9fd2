/*
 * Builds one renderer over one fake graphics system, both made on the first call and kept for the
 * whole process, and drops the draws the device has recorded when asked.
 */
#include "fuzz/support/FakeRenderer.h"

#include "compat/d3d8/IAdapter.h"
#include "compat/d3d8/fake/FakeDevice.h"
#include "compat/d3d8/fake/FakeSystem.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"

#include <memory>

namespace fuzz
{

namespace
{
d3d8::FakeSystemPtr& System()
{
    // Allocated and never freed, so it stays alive through exit whatever else still uses it.
    static auto* system = new d3d8::FakeSystemPtr(std::make_shared<d3d8::FakeSystem>());
    return *system;
}
} // namespace

render::RenderD3D8& FakeRenderer()
{
    static render::RenderD3D8* renderer = []
    {
        // The adapter factory holds its own copy of the shared system, so every adapter comes from
        // the same fake system.
        auto created = std::make_unique<render::RenderD3D8>([system = System()](int, int)
                                                            { return system->CreateAdapter(); });
        created->Init(800, 600, 32, false);
        created->SetViewSize(800.0f, 600.0f);
        render::RenderD3D8* installed = created.get();
        // The render singleton takes ownership; the raw pointer stays valid while the singleton
        // holds it.
        render::Render::Get().SetImplementation(std::move(created));
        return installed;
    }();
    return *renderer;
}

void ForgetFakeDraws()
{
    // Until the renderer has made a device, nothing is recorded and nothing is forgotten.
    if (d3d8::FakeDevice* device = System()->Device())
        device->ForgetRecords();
}

} // namespace fuzz
