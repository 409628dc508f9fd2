#include "app/shell/Program.h"

#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "vesk/core/Log.h"
#include "vesk/io/Loader.h"
#include "vesk/io/LogFileWriter.h"
#include "vesk/io/SaveFolder.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"
#include "vesk/settings/Config.h"

#include <dlfcn.h>
#include <link.h>
#include <memory>

namespace app
{
namespace
{

render::RenderD3D8* g_renderer = nullptr;

// The sanitizers' leak check runs after the exit handlers, once the platform has let the graphics
// driver go: frames of an unloaded library have no name, so no suppression could tell its leaks
// from ours. Every library loaded now stays loaded until the process ends.
void KeepLibrariesLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
#endif
}

} // namespace

void InstallSystem(const Places& places)
{
    // First, so that the log is the first service made and the last destroyed.
    core::Log::Get().SetWriter(std::make_unique<core::Log::FileWriter>(places.state + "log.txt"));
    core::Config::SetFileName(places.config + "config.cfg");
    io::SaveFolder::Set(places.saves);
    io::Loader::Get().ServeLooseFilesFrom(places.data);
    // The render facade is made before the platform's so that it outlives it at exit: the
    // platform releases the renderer's device through it before the window goes.
    render::Render::Get();
    auto sdl = std::make_unique<platform::PlatformSDL>();
    sdl->SetRenderLink(std::make_unique<render::RenderLink>());
    platform::Platform::Get().SetImplementation(std::move(sdl));
    if (!g_renderer)
        g_renderer = std::make_unique<render::RenderD3D8>().release();
    render::Render::Get().SetImplementation(g_renderer);
}

int Run(OrlApp& application)
{
    platform::Platform::Get().Run(&application);
    KeepLibrariesLoaded();
    application.Finish();
    return 0;
}

} // namespace app
