#include "app/shell/OrlApp.h"
#include "app/shell/Places.h"
#include "app/shell/Program.h"
#include "bench/support/HeldDisplay.h"
#include "bench/support/Peers.h"
#include "bench/support/StartWatch.h"
#include "compat/d3d8/DeviceGL.h"
#include "players/LevelSet.h"
#include "players/User.h"
#include "players/Users.h"
#include "vesk/core/Clock.h"
#include "vesk/core/FunctorRegistry.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/render/IRender.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"
#include "vesk/render/TextureCache.h"
#include "vodad/BoardState.h"
#include "vodad/Game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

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

// The program on its run folder's data, its own files in a fresh folder, on SDL's offscreen video
// and dummy sound, with the program entry's own services. Started once: its interpreter cannot
// be restarted.
app::OrlApp& Program()
{
    static app::OrlApp* program = []
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        static char name[] = "/tmp/vesk-app-bench-XXXXXX";
        if (!mkdtemp(name))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(name); });
        const std::string folder = std::string(name) + "/";
        app::Places places;
        places.data = RUN_FOLDER "/";
        places.config = places.saves = places.state = folder;
        app::InstallSystem(places);
        return new app::OrlApp();
    }();
    return *program;
}

// The program past its start-up and first frame, whichever benchmark asks first: the others
// measure what comes after it.
app::OrlApp& StartedProgram()
{
    static const bool started = []
    {
        Program().Init();
        Program().Tick();
        return true;
    }();
    (void)started;
    return Program();
}

// The bytes the allocator has handed out and not had back, in megabytes.
double HeapInUseMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1048576.0;
}

// The pixels of the textures the texture cache holds, in megabytes; the driver keeps them in
// the heap.
double TextureMegabytes()
{
    double bytes = 0.0;
    for (const std::string& name : render::TextureCache::Get().Names())
        if (const core::ptr<render::ITexture> texture = render::TextureCache::Get().Get(name))
            bytes += static_cast<double>(texture->GetByteSize());
    return bytes / 1048576.0;
}

// The processor time of every thread of the process, in seconds.
double ProcessSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The OpenGL device, or none on any other renderer.
const d3d8::DeviceGL* DeviceGL()
{
    auto* renderer = dynamic_cast<render::RenderD3D8*>(&render::Render::Get().GetImplementation());
    return renderer ? dynamic_cast<const d3d8::DeviceGL*>(renderer->GetDevice()) : nullptr;
}

// What the OpenGL device has done so far; nothing on any other renderer.
d3d8::DeviceCounts DeviceCounts()
{
    const d3d8::DeviceGL* device = DeviceGL();
    return device ? device->Counts() : d3d8::DeviceCounts{};
}

struct IdleFigures
{
    // The processor share of all threads, in percent of one core.
    double cpuPercent = 0.0;
    // Frames drawn and presented a second; the others were left out as unchanged.
    double presentedPerSecond = 0.0;
    // The share of the presented frames drawn only where they changed, in percent.
    double partlyDrawnPercent = 0.0;
};

// Runs the program's own ticks (paced by its frame limiter) for seconds on the screen as it is,
// nobody touching anything.
IdleFigures Idle(double seconds)
{
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 10; ++i) // the screen's opening animations
        Program().Tick();
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessSeconds();
    const d3d8::DeviceCounts before = DeviceCounts();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds)
        Program().Tick();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const d3d8::DeviceCounts after = DeviceCounts();
    const uint64_t presented = after.presentedFrames - before.presentedFrames;
    const uint64_t partlyDrawn = after.partlyDrawnFrames - before.partlyDrawnFrames;
    return {100.0 * (ProcessSeconds() - cpuStart) / wall, static_cast<double>(presented) / wall,
            presented ? 100.0 * static_cast<double>(partlyDrawn) / static_cast<double>(presented)
                      : 0.0};
}

// The game screen in play with a few balls on the board, no move being made.
void ShowGameScreen()
{
    if (!players::Users::Get().GetSelected())
        players::Users::Get().Add(core::make_ptr<players::User>("Bench"));
    players::LevelSet::Get().Load("data/levels/classic.xml");
    gui::RootWindow::Get().LoadGui("data/gui/game.xml", true);
}

// From nothing to the first screen: window, services, the full preload of data.pak, the first
// screen's script; then the resident memory.
void StartToFirstScreen(benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        StartedProgram();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    state.counters["resident_MB"] = ResidentMegabytes();
    state.counters["heap_in_use_MB"] = HeapInUseMegabytes();
    state.counters["textures_MB"] = TextureMegabytes();
}
BENCHMARK(StartToFirstScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A screen opened for the first time after the start-up, the way a player opens it: the main menu
// by the first screen's "play", the game screen a second after that, as the menu was read. The
// time is its load and its first frame drawn, the frame clock's pacing left out; the resident
// memory is read after it.
void FirstOpen(benchmark::State& state, const char* screen)
{
    StartedProgram();
    render::IRender& renderer = render::Render::Get().GetImplementation();
    const bool game = screen == std::string("game");
    if (game)
        Idle(1.0);
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (game)
            ShowGameScreen();
        else
            core::FunctorRegistry::Get().Create(screen)->Call();
        core::Clock::Get().Update();
        gui::RootWindow::Get().Update();
        renderer.BeginFrame();
        gui::RootWindow::Get().Draw();
        renderer.EndFrame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
    state.counters["resident_MB"] = ResidentMegabytes();
}
BENCHMARK_CAPTURE(FirstOpen, main_menu, "play")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstOpen, game, "game")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The processor share while the screen waits for the player: the first screen, the main menu,
// the game between moves.
void IdleAt(benchmark::State& state, const char* screen)
{
    StartedProgram();
    if (screen == std::string("game"))
        ShowGameScreen();
    else if (screen[0])
        gui::RootWindow::Get().LoadGui(screen, true);
    // Every screen waits as long as the slowest takes to settle, so that each is measured as it
    // stays while the player thinks: the main menu's drift fills up over its particles' lives,
    // the longest 5 s; the game's opening (new balls growing, the head-up display's counters)
    // ends within a second, and its balls animate on.
    Idle(5.0);
    IdleFigures figures;
    for (auto _ : state)
        figures = Idle(5.0);
    state.counters["cpu_percent"] = figures.cpuPercent;
    state.counters["presented_fps"] = figures.presentedPerSecond;
    state.counters["partly_drawn_percent"] = figures.partlyDrawnPercent;
}
BENCHMARK_CAPTURE(IdleAt, first_screen, "")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleAt, main_menu, "data/gui/splash/splash1.xml")
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(IdleAt, game, "game")->Iterations(1)->Unit(benchmark::kSecond);

// One frame of the game screen in play: a board full of balls (all but a few cells), the running
// effects of removals and the head-up display, drawn through the graphics layer.
void GameFrame(benchmark::State& state)
{
    StartedProgram();
    ShowGameScreen();
    auto& board = dynamic_cast<vodad::Game&>(*gui::RootWindow::Get().FindWindow("board"));
    vodad::BoardState& state_ = board.GetBoard();
    // A new game over the level's first balls grows 180 more and spawns the turn's; two blasts
    // start the removal effects of 18 balls, and a second new game fills their cells again.
    const vodad::RuleSettings levelRules = state_.Rules();
    vodad::RuleSettings rules = levelRules;
    rules.initial_balls = 180;
    state_.SetRules(rules);
    state_.NewGame();
    state_.Explode(4, 4);
    state_.Explode(12, 8);
    rules.initial_balls = 18;
    state_.SetRules(rules);
    state_.NewGame();
    state_.SetRules(levelRules);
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

// LÖVE on a trivial scene in its stock loop, for comparison: from its start to its first frame
// shown, its resident memory then and its processor share over the three seconds after.
void LoveTrivialScene(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    bench::PeerRun run;
    for (auto _ : state)
    {
        run = bench::RunLove(
            "local updates, idleFrom, cpuFrom = 0, nil, nil\n"
            "function love.update()\n"
            "  updates = updates + 1\n"
            "  if updates == 2 then\n" // the first frame has been presented
            "    mark_window()\n"
            "    local resident = io.open('/proc/self/statm'):read('*a'):match('%d+ (%d+)')\n"
            "    report('resident_MB', tonumber(resident) * 4096 / 1048576)\n"
            "    idleFrom, cpuFrom = love.timer.getTime(), os.clock()\n"
            "  elseif idleFrom and love.timer.getTime() - idleFrom > 3 then\n"
            "    report('cpu_percent', 100 * (os.clock() - cpuFrom) / (love.timer.getTime() - "
            "idleFrom))\n"
            "    love.event.quit()\n"
            "  end\n"
            "end\n"
            "function love.draw() love.graphics.print('Hello', 380, 290) end\n");
        state.SetIterationTime(run.toWindowSeconds);
    }
    if (!run.Ran())
    {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    state.counters["resident_MB"] = run.figures["resident_MB"];
    state.counters["cpu_percent"] = run.figures["cpu_percent"];
}

// A folder made empty for one run and removed after it.
class FreshFolder
{
public:
    FreshFolder()
    {
        char name[] = "/tmp/vesk-start-XXXXXX";
        if (mkdtemp(name))
            m_path = name;
    }
    ~FreshFolder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    FreshFolder(const FreshFolder&) = delete;
    FreshFolder& operator=(const FreshFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Drawing on the display's window with software OpenGL, as the player's programs do: the other
// benchmarks of this program set SDL's offscreen driver.
const std::vector<std::pair<std::string, std::string>> kShownWindow = {
    {"SDL_VIDEODRIVER", "x11"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};

void ReportStart(benchmark::State& state, const bench::StartRun& run)
{
    if (!run.Ran())
    {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    state.counters["window_ms"] = run.windowSeconds * 1000.0;
    state.counters["resident_MB"] = run.residentMegabytes;
    for (const auto& [holder, megabytes] : run.residentParts)
        state.counters[holder + "_MB"] = megabytes;
}

// Starts a program twice, each time in a fresh folder for what it writes, and reports the second
// start: the first makes the program's files, and a player's every later start is the one that
// counts. start takes the folder and returns what WatchStart saw; a first start that fails says
// why.
template <class Start> void MeasureStart(benchmark::State& state, Start start)
{
    bench::StartRun run;
    for (auto _ : state)
    {
        const FreshFolder folder;
        run = start(folder.Path());
        if (run.Ran())
            run = start(folder.Path());
        state.SetIterationTime(run.firstScreenSeconds);
    }
    ReportStart(state, run);
}

// The program as a player starts it again, exec to its first screen drawn on a shown window:
// window_ms is its window's first map (with the progress screen), the time the first screen's first
// picture, whose script has chosen the level set, and the memory is read at that picture. Under
// the display the benchmark runs in (xvfb-run); compare with LoveStart and BareWindowStart in the
// same run, best with --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true.
void ProgramStart(benchmark::State& state)
{
    MeasureStart(
        state,
        [](const std::string& home)
        {
            std::vector<std::pair<std::string, std::string>> environment = kShownWindow;
            for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
                environment.emplace_back(variable, home);
            environment.emplace_back("SDL_AUDIODRIVER", "dummy");
            const bench::ScreenMarker levelSetChosen{home + "/Orlanda Vedor/log.txt",
                                                     "LOAD: data/levels/classic.xml"};
            return bench::WatchStart({RUN_FOLDER "/orlanda-vedor"}, environment, levelSetChosen);
        });
}
BENCHMARK(ProgramStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// LÖVE on a trivial scene measured the same way: its window maps as it is made, the time is its
// first picture after love.load, the memory is read then.
void LoveStart(benchmark::State& state)
{
    MeasureStart(state,
                 [](const std::string& game)
                 {
                     const std::string loaded = game + "/loaded";
                     bench::WriteLoveGame(game,
                                          "function love.load() io.open('" + loaded +
                                              "', 'w'):close() end\n"
                                              "function love.draw() love.graphics.print('Hello', "
                                              "380, 290) end\n");
                     return bench::WatchStart({"love", game}, kShownWindow, {loaded, ""});
                 });
}

// The least any OpenGL program does before its first picture, measured the same way: SDL's video,
// a window with a context, one cleared frame; the floor under ProgramStart and LoveStart.
void BareWindowStart(benchmark::State& state)
{
    MeasureStart(state,
                 [](const std::string& folder)
                 {
                     const std::string cleared = folder + "/cleared";
                     return bench::WatchStart({BARE_WINDOW, cleared}, kShownWindow, {cleared, ""});
                 });
}
BENCHMARK(BareWindowStart)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr char kFiveOrMore[] = "/usr/games/five-or-more";

// The desktop's own lines game, for comparison, when it is installed: its resident memory and
// processor share while it waits at its first screen, on the X display.
void FiveOrMore(benchmark::State& state)
{
    const bench::DisplayConnection& display = bench::HeldDisplay();
    if (!display.display)
    {
        state.SkipWithError(display.failure.c_str());
        return;
    }
    bench::PeerRun run;
    for (auto _ : state)
        run = bench::SampleIdleProgram(kFiveOrMore, 3.0, 3.0);
    if (!run.Ran())
    {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    state.counters["resident_MB"] = run.figures["resident_MB"];
    state.counters["cpu_percent"] = run.figures["cpu_percent"];
}

// The peers' benchmarks, where the peers are installed.
[[maybe_unused]] const bool kPeersRegistered = []
{
    if (bench::PeerInstalled("love", "LoveTrivialScene and LoveStart"))
    {
        benchmark::RegisterBenchmark("LoveTrivialScene", LoveTrivialScene)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("LoveStart", LoveStart)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (bench::PeerInstalled(kFiveOrMore, "FiveOrMore"))
        benchmark::RegisterBenchmark("FiveOrMore", FiveOrMore)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
