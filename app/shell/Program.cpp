#include "app/shell/Program.h"

#include "app/shell/InstanceLock.h"
#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "app/shell/StartupHeap.h"
#include "vesk/core/Log.h"
#include "vesk/core/Notices.h"
#include "vesk/core/logfile/LogFileWriter.h"
#include "vesk/io/AtomicFile.h"
#include "vesk/io/DamagedData.h"
#include "vesk/io/File.h"
#include "vesk/io/Loader.h"
#include "vesk/io/PakFile.h"
#include "vesk/io/RequiredData.h"
#include "vesk/io/SaveFolder.h"
#include "vesk/platform/BoxProcess.h"
#include "vesk/platform/FatalError.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"
#include "vesk/settings/Config.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <memory>

namespace app
{
namespace
{

// Made once and never destroyed: the render facade, which outlives every static made after it,
// reaches it until the process ends; the reference keeps it reachable for the leak check.
render::RenderD3D8& Renderer()
{
    static render::RenderD3D8& renderer = *new render::RenderD3D8();
    return renderer;
}

constexpr const char* kTitle = "Orlanda Vedor";
constexpr const char* kDataPack = "data.pak";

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

Places Prepare()
{
    // First, while the program has one thread.
    platform::BoxProcess::Get().Start(kTitle);
    const Places places = Places::ForProgram();
    if (places.config.empty() || places.saves.empty() || places.state.empty())
        platform::ExitWithError("no folder for the player's files: HOME is not set to an absolute "
                                "path, or the folders below it cannot be made");
    // Below a folder of a longer path, saves would fail one by one, unseen.
    for (const std::string* folder : {&places.config, &places.saves, &places.state})
        if (folder->size() + NAME_MAX >= PATH_MAX)
            platform::ExitWithError("no folder for the player's files: the path of the folders "
                                    "below HOME is too long to save files in");
    const InstanceLock::Outcome lock = InstanceLock::Take(places.saves);
    if (lock == InstanceLock::Outcome::Impossible)
        platform::ExitWithError("one copy per user cannot be ensured: " + places.saves +
                                " may be neither read nor written");
    if (lock == InstanceLock::Outcome::HeldElsewhere)
    {
        const char* notice = "Orlanda Vedor is already running.";
        std::fprintf(stderr, "%s\n", notice);
        // Over the running copy's window, which SDL names after the program.
        platform::BoxProcess::Get().ShowAndWait(platform::BoxKind::Information, notice,
                                                program_invocation_short_name);
        std::exit(0);
    }
    // Under the lock no other copy is saving. What older versions left is known by the names of
    // the files they saved there.
    io::AtomicFile::RemoveLeftovers(places.config, {"config.cfg", "config.cfg.damaged"});
    io::AtomicFile::RemoveLeftovers(
        places.saves, {"users.dat", "users.dat.damaged", "last_game.th", "*.sc", "*.sc.damaged"});
    return places;
}

void RequireDataPack(const std::string& dataFolder)
{
    const std::string path = dataFolder + kDataPack;
    auto file = core::make_ptr<io::File>(path, io::File::MODE_READ);
    if (!file->IsOpen())
        platform::ExitWithError(path + " is missing or cannot be read; the game cannot run "
                                       "without it (reinstall the game)");
    io::PakFile pack;
    pack.Load(file, false);
    const std::string damaged =
        path + " is damaged; the game cannot run without it (reinstall the game)";
    if (!pack.IsWhole() || pack.List().empty())
        platform::ExitWithError(damaged);
    // A directory that reads whole may still give a wrong name, or the wrong bytes for a name:
    // the first file the game cannot run without that does not load ends it the same way.
    io::RequiredData::Get().SetOnFailure(
        [damaged](const std::string& name)
        {
            core::Log::Get().Printf("Error: %s cannot be loaded", name.c_str());
            KeepLibrariesLoaded();
            platform::ExitWithError(damaged);
        });
    // What the game can go without is said once a file, and the game goes on.
    io::DamagedData::Get().SetOnDamage(
        [path](const std::string& name)
        {
            core::Notices::Get().Tell(path + " is damaged: " + name +
                                      " in it cannot be read; the game goes on without it "
                                      "(reinstall the game)");
        });
}

void InstallSystem(const Places& places)
{
    StartupHeap::Prepare();
    // First, so that the log is the first service made and the last destroyed.
    auto log = std::make_unique<core::Log::FileWriter>(places.state + "log.txt");
    const core::Log::FileWriter& logFile = *log;
    core::Log::Get().SetWriter(std::move(log));
    core::Notices::Get().SetShow(platform::ShowWarning);
    // Once the player can be told: a log file left alone cannot say so itself.
    logFile.TellUnreadable();
    settings::Config::SetFileName(places.config + "config.cfg");
    io::SaveFolder::Set(places.saves);
    io::Loader::Get().ServeLooseFilesFrom(places.data);
    // The render facade is made before the platform's so that it outlives it at exit: the
    // platform releases the renderer's device through it before the window goes.
    render::Render::Get();
    auto sdl = std::make_unique<platform::PlatformSDL>();
    sdl->SetRenderLink(std::make_unique<render::RenderLink>());
    platform::Platform::Get().SetImplementation(std::move(sdl));
    render::Render::Get().SetImplementation(&Renderer());
}

int Run(OrlApp& application)
{
    platform::Platform::Get().Run(&application);
    KeepLibrariesLoaded();
    application.Finish();
    return 0;
}

} // namespace app
