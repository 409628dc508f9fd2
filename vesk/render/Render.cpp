#include "vesk/render/Render.h"

namespace render
{

Render::Render() = default;

Render::~Render() = default;

void Render::SetImplementation(IRender* implementation)
{
    m_implementation = implementation;
    if (m_owned.get() != implementation)
        m_owned.reset();
}

void Render::SetImplementation(std::unique_ptr<IRender> implementation)
{
    m_implementation = implementation.get();
    m_owned = std::move(implementation);
}

void Render::SetCursor(const core::ptr<ITexture>& texture)
{
    if (m_implementation)
        m_implementation->SetCursor(texture);
}

bool Render::Init(int width, int height, int bpp, bool fullscreen)
{
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    return m_implementation && m_implementation->Init(width, height, bpp, fullscreen);
}

bool Render::SetMode(int width, int height, int bpp, bool fullscreen)
{
    if (!m_implementation)
        return false;
    bool result = m_implementation->SetMode(width, height, bpp, fullscreen);
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    return result;
}

void Render::Resize(int width, int height)
{
    if (!m_implementation)
        return;
    m_implementation->Resize(width, height);
    m_realWidth = static_cast<float>(width);
    m_realHeight = static_cast<float>(height);
    m_implementation->SetViewSize(m_virtualWidth, m_virtualHeight);
}

bool Render::SetFullscreen(bool fullscreen)
{
    return m_implementation && m_implementation->SetFullscreen(fullscreen);
}

void Render::ResetDevice()
{
    if (!m_implementation)
        return;
    m_implementation->ResetDevice();
    m_implementation->SetViewSize(m_virtualWidth, m_virtualHeight);
}

void Render::SetViewSize(float width, float height)
{
    if (m_implementation)
        m_implementation->SetViewSize(width, height);
    m_virtualWidth = width;
    m_virtualHeight = height;
}

void Render::EnableStencilTest()
{
    if (m_implementation)
        m_implementation->EnableStencilTest();
}

void Render::DisableStencilTest()
{
    if (m_implementation)
        m_implementation->DisableStencilTest();
}

float Render::GetScaleX() const
{
    return m_realWidth != 0.0f ? m_virtualWidth / m_realWidth : 1.0f;
}

float Render::GetScaleY() const
{
    return m_realHeight != 0.0f ? m_virtualHeight / m_realHeight : 1.0f;
}

} // namespace render
