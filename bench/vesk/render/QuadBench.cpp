#include "bench/support/Offscreen.h"
#include "compat/d3d8/DeviceGL.h"
#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Rect.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

constexpr int kQuads = 2000;

// A sprite picture of size by size pixels, half transparent, with a colour gradient.
core::ptr<render::ITexture> Picture(render::RenderD3D8& renderer, int size)
{
    const core::ptr<render::ITexture> texture = renderer.CreateEmptyTexture(size, size);
    texture->Lock(false);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixelValue(x, y,
                                   0x80FF0000u | static_cast<uint32_t>(x * 255 / size) << 8 |
                                       static_cast<uint32_t>(y * 255 / size));
    texture->Unlock();
    return texture;
}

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
    const core::ptr<render::ITexture> texture = Picture(renderer, size);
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
    const uint64_t calls = device->DrawCallCount();
    for (auto _ : state)
        frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["calls"] =
        benchmark::Counter(static_cast<double>(device->DrawCallCount() - calls) /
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

// The same scene in LÖVE, when it is installed, for comparison: its frames per second over three
// seconds, measured by itself (pictures filtered to the nearest texel, as ours).
std::string LoveScene(int size, const std::string& result)
{
    std::ostringstream lua;
    lua << "local image, frames, started = nil, 0, nil\n"
        << "function love.load()\n"
        << "  love.graphics.setDefaultFilter('nearest', 'nearest')\n"
        << "  local data = love.image.newImageData(" << size << ", " << size << ")\n"
        << "  data:mapPixel(function(x, y) return 1, math.floor(x * 255 / " << size
        << ") / 255, math.floor(y * 255 / " << size << ") / 255, 128 / 255 end)\n"
        << "  image = love.graphics.newImage(data)\n"
        << "end\n"
        << "function love.draw()\n"
        << "  for i = 0, " << kQuads - 1 << " do\n"
        << "    love.graphics.draw(image, (i * 37) % " << 800 - size << ", (i * 53) % "
        << 600 - size << ")\n"
        << "  end\n"
        << "  frames = frames + 1\n"
        << "  if frames == 10 then started = love.timer.getTime() end\n"
        << "  if started and love.timer.getTime() - started > 3 then\n"
        << "    local file = io.open('" << result << "', 'w')\n"
        << "    file:write((frames - 10) / (love.timer.getTime() - started))\n"
        << "    file:close()\n"
        << "    love.event.quit()\n"
        << "  end\n"
        << "end\n";
    return lua.str();
}

void LoveQuads(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    char folder[] = "/tmp/vesk-love-XXXXXX";
    if (!mkdtemp(folder))
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = folder;
    const std::string result = dir + "/fps";
    std::ofstream(dir + "/conf.lua")
        << "function love.conf(t)\n  t.window.width = 800\n  t.window.height = 600\n"
        << "  t.window.vsync = 0\n  t.modules.audio = false\n  t.modules.sound = false\n"
        << "  t.modules.joystick = false\nend\n";
    std::ofstream(dir + "/main.lua") << LoveScene(static_cast<int>(state.range(0)), result);
    double fps = 0.0;
    for (auto _ : state)
    {
        char program[] = "love";
        char* argv[] = {program, folder, nullptr};
        pid_t pid = 0;
        int status = 0;
        if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(pid, &status, 0) != pid)
            break;
        std::ifstream(result) >> fps;
    }
    for (const char* name : {"/conf.lua", "/main.lua", "/fps"})
        std::remove((dir + name).c_str());
    rmdir(folder);
    if (fps <= 0.0)
    {
        state.SkipWithError("love is not installed or did not run");
        return;
    }
    state.counters["fps"] = fps;
}
BENCHMARK(LoveQuads)->ArgName("px")->Arg(16)->Arg(64)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
