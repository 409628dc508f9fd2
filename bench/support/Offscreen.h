#pragma once

#include "vesk/render/RenderD3D8.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench
{

// Starts the renderer on Mesa's software OpenGL without a screen, with an 800 by 600 view; false
// (and the benchmark skipped) when it cannot.
inline bool StartOffscreen(render::RenderD3D8& renderer, benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (!renderer.Init(800, 600, 32, false))
    {
        state.SkipWithError("no OpenGL renderer");
        return false;
    }
    renderer.SetViewSize(800.0f, 600.0f);
    return true;
}

} // namespace bench
