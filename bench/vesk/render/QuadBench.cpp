#include "bench/support/GradientPicture.h"
#include "bench/support/Offscreen.h"
#include "bench/support/Peers.h"
#include "compat/d3d8/DeviceGL.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Rect.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace
{

constexpr int kQuads = 2000;

// The game's commonest frame: 2,000 alpha-blended sprites of range(0) pixels at 800 by 600,
// each placed by its own world translation and drawn through DrawTexture, on Mesa's software
// OpenGL without a screen; range(1) switches the device's batching on.
void DrawTextureQuads(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    render::RenderD3D8 renderer;
    if (!bench::StartOffscreen(renderer, state))
        return;
    auto* device = dynamic_cast<d3d8::DeviceGL*>(renderer.GetDevice());
    device->SetBatching(state.range(1) != 0);
    device->SetSkippingUnchangedFrames(false); // every frame drawn: the same scene each time
    const core::ptr<render::ITexture> texture = bench::GradientPicture(renderer, size);
    const math::Rect target(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size));
    const math::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    auto frame = [&]
    {
        renderer.BeginFrame();
        renderer.Clear();
        for (int i = 0; i < kQuads; ++i)
        {
            const float x = static_cast<float>((i * 37) % (800 - size));
            const float y = static_cast<float>((i * 53) % (600 - size));
            renderer.PushWorldMatrix();
            renderer.SetWorldMatrix(math::Matrix4::Translation(x, y, 0.0f));
            renderer.DrawTexture(target, white, texture.Get(), math::Rect::Unit);
            renderer.PopWorldMatrix();
        }
        renderer.EndFrame();
    };
    frame(); // untimed: the driver compiles its shaders here
    const uint64_t calls = device->Counts().drawCalls;
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls"] =
        benchmark::Counter(static_cast<double>(device->Counts().drawCalls - calls) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(DrawTextureQuads)
    ->ArgNames({"px", "batching"})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Args({64, 0})
    ->Args({64, 1})
    ->MinTime(2.0) // software rendering shares the machine: longer runs, steadier figures
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The frame without sprites, Clear and Present alone: what the driver costs whatever is drawn,
// the floor under DrawTextureQuads' frame time.
void ClearAndPresent(benchmark::State& state)
{
    render::RenderD3D8 renderer;
    if (!bench::StartOffscreen(renderer, state))
        return;
    dynamic_cast<d3d8::DeviceGL*>(renderer.GetDevice())->SetSkippingUnchangedFrames(false);
    auto frame = [&]
    {
        renderer.BeginFrame();
        renderer.Clear();
        renderer.EndFrame();
    };
    frame();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ClearAndPresent)->MinTime(2.0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same scenes in LÖVE, when it is installed, for comparison: its frames per second over three
// seconds in a loop without the stock loop's sleep, measured by itself (pictures filtered to the
// nearest texel, as ours).
std::string LoveQuadScene(int size)
{
    std::ostringstream lua;
    lua << "local image\n"
        << "function love.load()\n"
        << bench::LoveGradientPicture(size) << "end\n"
        << "function love.draw()\n"
        << "  for i = 0, " << kQuads - 1 << " do\n"
        << "    love.graphics.draw(image, (i * 37) % " << 800 - size << ", (i * 53) % "
        << 600 - size << ")\n"
        << "  end\n"
        << "end\n";
    return lua.str();
}

void ReportLoveFps(benchmark::State& state, const std::string& scene)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    bench::PeerRun run;
    for (auto _ : state)
        run = bench::RunLove(scene + bench::LoveLoopWithoutSleep(3.0));
    if (!run.Ran())
    {
        state.SkipWithError(run.failure.c_str());
        return;
    }
    state.counters["fps"] = run.figures["fps"];
}

void LoveQuads(benchmark::State& state)
{
    ReportLoveFps(state, LoveQuadScene(static_cast<int>(state.range(0))));
}

// LÖVE's empty frame: the clear and present of its loop, nothing drawn.
void LoveEmptyFrame(benchmark::State& state)
{
    ReportLoveFps(state, "");
}

// LÖVE's benchmarks, where it is installed.
[[maybe_unused]] const bool kLoveRegistered = []
{
    if (!bench::PeerInstalled("love", "LoveQuads and LoveEmptyFrame"))
        return false;
    benchmark::RegisterBenchmark("LoveQuads", LoveQuads)
        ->ArgName("px")
        ->Arg(16)
        ->Arg(64)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("LoveEmptyFrame", LoveEmptyFrame)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return true;
}();

} // namespace
