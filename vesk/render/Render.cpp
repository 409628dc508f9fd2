/*
 * Forwards mode, device and stencil calls to the installed implementation and keeps two sizes
 * beside it: the logical view and the back buffer. Init, SetMode and Resize record the requested
 * back-buffer size, even when the implementation reports failure. The view size is kept across
 * resizes and device resets and is handed back to the implementation after each one.
 */
#include "vesk/render/Render.h"

namespace render
{

Render::Render() = default;

Render::~Render() = default;

void Render::SetCursor(const core::ptr<ITexture>& texture)
{
    GetImplementation().SetCursor(texture);
}

bool Render::Init(int width, int height, int bpp, bool fullscreen)
{
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    return GetImplementation().Init(width, height, bpp, fullscreen);
}

bool Render::SetMode(int width, int height, int bpp, bool fullscreen)
{
    const bool result = GetImplementation().SetMode(width, height, bpp, fullscreen);
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    return result;
}

void Render::Resize(int width, int height)
{
    GetImplementation().Resize(width, height);
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    // The back buffer has just changed, so the kept logical view is applied again.
    GetImplementation().SetViewSize(m_virtualWidth, m_virtualHeight);
}

bool Render::SetFullscreen(bool fullscreen)
{
    return GetImplementation().SetFullscreen(fullscreen);
}

void Render::ResetDevice()
{
    GetImplementation().ResetDevice();
    GetImplementation().SetViewSize(m_virtualWidth, m_virtualHeight);
}

void Render::SetViewSize(float width, float height)
{
    GetImplementation().SetViewSize(width, height);
    m_virtualWidth = width;
    m_virtualHeight = height;
}

void Render::EnableStencilTest()
{
    GetImplementation().EnableStencilTest();
}

void Render::DisableStencilTest()
{
    GetImplementation().DisableStencilTest();
}

float Render::GetScaleX() const
{
    // A 640-wide view on a 1280-wide back buffer gives 0.5. A zero back-buffer width, as before
    // Init, gives 1.
    return m_realWidth != 0.0f ? m_virtualWidth / m_realWidth : 1.0f;
}

float Render::GetScaleY() const
{
    return m_realHeight != 0.0f ? m_virtualHeight / m_realHeight : 1.0f;
}

} // namespace render
