#include "vesk/math/Color.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Rect.h"
#include "vesk/render/ITexture.h"
#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace
{

constexpr int kQuads = 2000;

// A sprite picture of size by size pixels, half transparent, with a colour gradient.
std::unique_ptr<render::ITexture> Picture(render::RenderD3D8& renderer, int size)
{
    std::unique_ptr<render::ITexture> texture(renderer.CreateEmptyTexture(size, size));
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
// OpenGL without a screen.
void DrawTextureQuads(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const int size = static_cast<int>(state.range(0));
    render::RenderD3D8 renderer;
    if (!renderer.Init(800, 600, 32, false))
    {
        state.SkipWithError("no OpenGL renderer");
        return;
    }
    renderer.SetViewSize(800.0f, 600.0f);
    const std::unique_ptr<render::ITexture> texture = Picture(renderer, size);
    const math::Rect target(0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size));
    const math::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    for (auto _ : state)
    {
        renderer.BeginFrame();
        renderer.Clear();
        for (int i = 0; i < kQuads; ++i)
        {
            const float x = static_cast<float>((i * 37) % (800 - size));
            const float y = static_cast<float>((i * 53) % (600 - size));
            renderer.PushWorldMatrix();
            renderer.SetWorldMatrix(math::Matrix4::Translation(x, y, 0.0f));
            renderer.DrawTexture(target, white, texture.get(), math::Rect::Unit);
            renderer.PopWorldMatrix();
        }
        renderer.EndFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(DrawTextureQuads)
    ->ArgName("px")
    ->Arg(16)
    ->Arg(64)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
