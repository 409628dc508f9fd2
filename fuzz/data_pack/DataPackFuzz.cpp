// A data pack (plain: only files scramble) served as the game's data: its screen
// "data/gui/screen.xml" loads with the parts, styles, fonts and pictures it names, beside the
// sprite "data/sprites/sprite.xml", and both are drawn for a few frames on the fake renderer. A
// directory that is damaged yet fits the file (an entry fewer, a name, offset or size changed,
// entries sharing bytes) gives missing names and wrong bytes: the files that do not load are
// left out, as the tools and tests that set no answer to required data lost have it.

#include "fuzz/support/FakeRenderer.h"
#include "fuzz/support/FakeTime.h"
#include "fuzz/support/LoaderInput.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/game/Sprite.h"
#include "vesk/gui/RegisterWindowTypes.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/gui/StyleLibrary.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFileSource.h"
#include "vesk/render/FontCache.h"
#include "vesk/render/RenderD3D8.h"

#include <memory>

namespace
{

// The loader keeps its sources for good: one source, serving each run's pack in turn.
class PackSource final : public io::Loader::Source
{
public:
    core::ptr<io::IStream> Open(const std::string& name) override
    {
        return m_pack ? m_pack->Open(name) : core::ptr<io::IStream>();
    }

    std::unique_ptr<io::PakFileSource> m_pack;
};

PackSource* g_source = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    gui::RegisterWindowTypes();
    effects::RegisterEffects();
    render::FontCache::Get().SetBasePath("data/fonts/");
    const auto source = core::make_ptr<PackSource>();
    g_source = source.Get();
    io::Loader::Get().AddSource(source);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    render::RenderD3D8& renderer = fuzz::FakeRenderer();
    const fuzz::LoaderInput input("data.pak", data, size);
    g_source->m_pack = std::make_unique<io::PakFileSource>("data.pak");
    gui::RootWindow& root = gui::RootWindow::Get();
    root.LoadGui("data/gui/screen.xml", true);
    game::Sprite sprite("data/sprites/sprite.xml");
    for (int frame = 0; frame < 3; ++frame)
    {
        fuzz::AdvanceTime(40);
        root.Update();
        sprite.Update();
        renderer.BeginFrame();
        root.Draw();
        sprite.Draw();
        renderer.EndFrame();
    }
    fuzz::ForgetFakeDraws();
    gui::RootWindow::Destroy();
    gui::StyleLibrary::Get().Clear();
    g_source->m_pack.reset();
    return 0;
}
