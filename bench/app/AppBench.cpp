#include "app/shell/OrlApp.h"
#include "players/LevelSet.h"
#include "players/User.h"
#include "players/Users.h"
#include "vesk/core/Clock.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/RenderLink.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace
{

// Resident memory of the process in megabytes.
double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The program as it starts in its run folder (copied into a fresh folder), on SDL's offscreen
// video and dummy sound. Started once: its interpreter cannot be restarted.
OrlApp& Program()
{
    static OrlApp* program = []
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        const auto folder = std::filesystem::temp_directory_path() / "vesk-app-bench";
        std::filesystem::create_directories(folder);
        for (const char* file : {"data.pak", "vivazarudiza.ico"})
            std::filesystem::copy_file(std::string(RUN_FOLDER) + "/" + file, folder / file,
                                       std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(folder);
        setenv("XDG_DATA_HOME", (folder / "user").c_str(), 1);
        auto sdl = std::make_unique<platform::PlatformSDL>();
        sdl->SetRenderLink(std::make_unique<render::RenderLink>());
        platform::Platform::Get().SetImplementation(std::move(sdl));
        render::Render::Get().SetImplementation(new render::RenderD3D8());
        return new OrlApp();
    }();
    return *program;
}

// From nothing to the first screen: window, services, the full preload of data.pak, the first
// screen's script; then the resident memory.
void StartToFirstScreen(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Program().Init();
        Program().Tick();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK(StartToFirstScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the game screen in play: a board full of balls (all but a few cells), the running
// effects of removals and the head-up display, drawn through the graphics layer.
void GameFrame(benchmark::State& state)
{
    if (!game::Users::Get().GetSelected())
        game::Users::Get().Add(core::make_ptr<game::User>("Bench"));
    game::LevelSet::Get().Load("data/levels/classic.xml");
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", true);
    auto& board = dynamic_cast<vodad::Game&>(*gui::RootWindow::Get().FindWindow("board"));
    vodad::BoardState& state_ = board.GetBoard();
    state_.SpawnBalls(180);
    state_.UpdateBallStates();
    for (int i = 0; i < 20; ++i)
        state_.PlayEffectOnCell("remove_ball" + std::to_string(i % 7), i % 18, i % 12);
    render::IRender& renderer = render::Render::Get().GetImplementation();
    for (auto _ : state)
    {
        // The engine's share: the frame clock, the window tree's update and its draw calls; the
        // driver's work at the end of the frame is left out of the time.
        const auto start = std::chrono::steady_clock::now();
        core::Clock::Get().Update();
        gui::RootWindow::Get().Update();
        renderer.BeginFrame();
        gui::RootWindow::Get().Draw();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        renderer.EndFrame();
        state.SetIterationTime(took.count());
    }
}
BENCHMARK(GameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
