/*
 * Measures how fast the D3D8 compatibility device draws a sprite-heavy frame on software OpenGL
 * without a screen. The device, a 64x64 half-transparent texture and a four-vertex buffer are made
 * once, and the projection and blend states are set before timing starts. Each timed iteration
 * rewrites the vertex buffer and binds the buffer and texture again for every quad, then ends the
 * scene and presents. Reading back the back buffer makes each iteration include the finished
 * frame.
 */
#include "compat/d3d8/DeviceGL.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/IVertexBuffer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace
{

// Fields follow the order of the flags Xyz, Diffuse and Tex1: position, packed colour, texture
// coordinates; sizeof(Vertex) is the stride given to SetStreamSource.
struct Vertex
{
    float x, y, z;
    uint32_t diffuse;
    float u, v;
};

// A frame as the game's screens make them: 2,000 textured, alpha-blended 32x32 quads at 800x600,
// each written into the one rectangle buffer and drawn on its own, then presented.
void TexturedQuads(benchmark::State& state)
{
    using namespace d3d8;
    // The final 0 keeps any value already in the environment, so a caller can pick another video
    // driver or a hardware GL.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    PresentParameters params;
    params.backBufferWidth = 800;
    params.backBufferHeight = 600;
    auto device = DeviceGL::Create(params);
    if (!device)
    {
        // SDL's last error says why the device could not start.
        state.SkipWithError(SDL_GetError());
        return;
    }
    auto texture = device->CreateTexture(64, 64, 1, Usage::None, Format::A8R8G8B8, Pool::Managed);
    LockedRect locked;
    texture->LockRect(0, locked, nullptr, Lock::None);
    for (int i = 0; i < 64 * 64; ++i)
        static_cast<uint32_t*>(locked.bits)[i] = 0x80000000u | static_cast<uint32_t>(i * 997);
    texture->UnlockRect(0);
    auto rect = device->CreateVertexBuffer(4 * sizeof(Vertex), Usage::None,
                                           Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1, Pool::Managed);

    device->SetTransform(TransformType::Projection, MatrixOrthoOffCenterLH(0, 800, 600, 0, 0, 1));
    device->SetRenderState(RenderState::ZEnable, 0u);
    device->SetRenderState(RenderState::Lighting, 0u);
    device->SetRenderState(RenderState::CullMode, Cull::None);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
    device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TextureOp::Modulate);
    device->SetVertexFormat(Fvf::Xyz | Fvf::Diffuse | Fvf::Tex1);

    for (auto _ : state)
    {
        device->BeginScene();
        for (int i = 0; i < 2000; ++i)
        {
            // 768 = 800 - 32 and 568 = 600 - 32, so every 32-pixel quad stays on screen; the
            // half-pixel shift puts texel centres on pixel centres.
            const float x = static_cast<float>((i * 37) % 768) - 0.5f;
            const float y = static_cast<float>((i * 53) % 568) - 0.5f;
            const Vertex quad[4] = {{x, y, 0, 0xFFFFFFFF, 0, 0},
                                    {x + 32, y, 0, 0xFFFFFFFF, 1, 0},
                                    {x + 32, y + 32, 0, 0xFFFFFFFF, 1, 1},
                                    {x, y + 32, 0, 0xFFFFFFFF, 0, 1}};
            uint8_t* data = nullptr;
            // Discard gives up the old contents, which is fine as every quad rewrites all four
            // vertices.
            rect->Lock(0, 0, &data, Lock::Discard);
            std::memcpy(data, quad, sizeof quad);
            rect->Unlock();
            device->SetStreamSource(0, rect.get(), sizeof(Vertex));
            device->SetTexture(0, texture.get());
            // A fan of 2 triangles from vertex 0 covers the quad as 0-1-2 and 0-2-3.
            device->DrawPrimitive(PrimitiveType::TriangleFan, 0, 2);
        }
        device->EndScene();
        device->Present();
        benchmark::DoNotOptimize(device->ReadBackBuffer().front()); // waits for the frame
    }
    // kIsRate divides iterations by the measured time, which UseRealTime makes wall-clock time.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(TexturedQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
