/*
 * Forwards the platform's renderer requests to the Render singleton. Shutdown and Exposed reach
 * past it only when the installed implementation is a RenderD3D8, and Exposed acts only when that
 * renderer's device is the OpenGL DeviceGL.
 */
#include "vesk/render/RenderLink.h"

#include "compat/d3d8/DeviceGL.h"
#include "vesk/render/Render.h"
#include "vesk/render/RenderD3D8.h"

namespace render
{

bool RenderLink::HasRenderer()
{
    return Render::Get().HasImplementation();
}

bool RenderLink::Init(int width, int height, int bpp, bool fullscreen)
{
    return Render::Get().Init(width, height, bpp, fullscreen);
}

bool RenderLink::SetFullscreen(bool fullscreen)
{
    return Render::Get().SetFullscreen(fullscreen);
}

void RenderLink::Shutdown()
{
    if (auto* renderer = dynamic_cast<RenderD3D8*>(&Render::Get().GetImplementation()))
        renderer->Shutdown();
}

void RenderLink::Exposed()
{
    if (!Render::Get().HasImplementation())
        return;
    // Any other renderer or device ignores the expose.
    if (auto* renderer = dynamic_cast<RenderD3D8*>(&Render::Get().GetImplementation()))
        if (auto* device = dynamic_cast<d3d8::DeviceGL*>(renderer->GetDevice()))
            device->Expose();
}

} // namespace render
