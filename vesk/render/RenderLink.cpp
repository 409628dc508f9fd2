#include "vesk/render/RenderLink.h"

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

} // namespace render
