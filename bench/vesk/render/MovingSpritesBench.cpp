#include "bench/support/GradientPicture.h"
#include "bench/support/Peers.h"
#include "bench/support/ShownWindow.h"
#include "compat/d3d8/DeviceGL.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Rect.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

namespace
{

constexpr int kSprites = 2000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kPeerSeconds = 3.0;

// Where sprite i stands in frame n: every sprite a pixel further right and down than before.
int SpriteX(int i, int n, int size)
{
    return (i * 37 + n) % (kWidth - size);
}
int SpriteY(int i, int n, int size)
{
    return (i * 53 + n) % (kHeight - size);
}

// The same scene in LÖVE, drawn by its loop without the stock sleep (pictures filtered to the
// nearest texel, as ours).
std::string LoveScene(int size, int texels)
{
    std::ostringstream lua;
    lua << "local image, frame = nil, 0\n"
        << "function love.load()\n"
        << bench::LoveGradientPicture(texels) << "end\n"
        << "function love.draw()\n"
        << "  frame = frame + 1\n"
        << "  local scale = " << size << " / " << texels << "\n"
        << "  for i = 0, " << kSprites - 1 << " do\n"
        << "    love.graphics.draw(image, (i * 37 + frame) % " << kWidth - size
        << ", (i * 53 + frame) % " << kHeight - size << ", 0, scale, scale)\n"
        << "  end\n"
        << "end\n"
        << bench::LoveLoopWithoutSleep(kPeerSeconds);
    return lua.str();
}

// What a player sees of the game's commonest frame: 2,000 alpha-blended sprites of range(0)
// pixels from a picture of range(1) texels, each moved a pixel every frame, in an 800 by 600
// window shown on the X display (run under xvfb-run), the device as the game sets it up. Beside
// it, in the same run, LÖVE's frames per second on the same scene when it is installed, and the
// ratio of ours to its.
void MovingSprites(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const int texels = static_cast<int>(state.range(1));
    bench::ShownWindow window;
    if (!window.Get())
    {
        state.SkipWithError(window.Failure().c_str());
        return;
    }
    render::RenderD3D8 renderer({}, [&window] { return window.Get(); });
    if (!renderer.Init(kWidth, kHeight, 32, false))
    {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    renderer.SetViewSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    const core::ptr<render::ITexture> texture = bench::GradientPicture(renderer, texels);
    const math::Rect target(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size));
    const math::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    int n = 0;
    auto frame = [&]
    {
        renderer.BeginFrame();
        renderer.Clear();
        for (int i = 0; i < kSprites; ++i)
        {
            renderer.PushWorldMatrix();
            renderer.SetWorldMatrix(
                math::Matrix4::Translation(static_cast<float>(SpriteX(i, n, size)),
                                           static_cast<float>(SpriteY(i, n, size)), 0.0f));
            renderer.DrawTexture(target, white, texture.Get(), math::Rect::Unit);
            renderer.PopWorldMatrix();
        }
        renderer.EndFrame();
        ++n;
    };
    for (int i = 0; i < 10; ++i) // untimed: the driver compiles its shaders, the window is mapped
        frame();
    auto* device = dynamic_cast<d3d8::DeviceGL*>(renderer.GetDevice());
    const uint64_t presented = device->Counts().presentedFrames;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        frame();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    const double fps = frames / elapsed.count();
    state.counters["fps"] = fps;
    state.counters["presented"] =
        static_cast<double>(device->Counts().presentedFrames - presented) / frames;
    // Measured now, while ours waits: the two never share the processors.
    const bench::PeerRun love = bench::RunLove(LoveScene(size, texels));
    if (!love.Ran())
    {
        state.SetLabel(love.failure + ": no peer figures");
        return;
    }
    state.counters["love_fps"] = love.figures.at("fps");
    state.counters["ratio"] = fps / love.figures.at("fps");
}
BENCHMARK(MovingSprites)
    ->ArgNames({"px", "texels"})
    ->Args({16, 16})
    ->Args({64, 64})
    ->Args({16, 64})
    ->MinTime(kPeerSeconds) // as long as LÖVE's count: software rendering shares the machine
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
