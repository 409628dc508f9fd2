#pragma once

#include "vesk/platform/IRenderLink.h"

namespace render
{

// The platform's way to start and switch the renderer installed in render::Render. The program
// entry gives one to platform::PlatformSDL::SetRenderLink.
class RenderLink final : public platform::IRenderLink
{
public:
    bool HasRenderer() override;
    bool Init(int width, int height, int bpp, bool fullscreen) override;
    bool SetFullscreen(bool fullscreen) override;
    // Releases the device of a RenderD3D8 before its window goes.
    void Shutdown() override;
    // The OpenGL device shows its last frame again at the next present, drawn or not.
    void Exposed() override;
};

} // namespace render
