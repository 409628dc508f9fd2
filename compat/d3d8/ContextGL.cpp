#include "compat/d3d8/ContextGL.h"

#include <SDL.h>

namespace d3d8
{

std::unique_ptr<ContextGL> ContextGL::Create(SDL_Window* window, uint32_t width, uint32_t height,
                                             bool withoutDepthStencil)
{
    std::unique_ptr<ContextGL> context(new ContextGL());
    if (!context->Open(window, width, height, withoutDepthStencil))
        return nullptr;
    return context;
}

bool ContextGL::Open(SDL_Window* window, uint32_t width, uint32_t height, bool withoutDepthStencil)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    m_videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (withoutDepthStencil)
    {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    }
    m_window = window;
    if (!m_window)
    {
        m_window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    static_cast<int>(width), static_cast<int>(height),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        m_ownsWindow = true;
        if (!m_window)
            return false;
    }
    else
        m_showAtFirstPresent = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0;
    m_context = SDL_GL_CreateContext(m_window);
    return m_context && SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

ContextGL::~ContextGL()
{
    if (m_context)
    {
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    if (m_ownsWindow && m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void ContextGL::DrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(m_window, &width, &height);
}

bool ContextGL::CallersWindowUnseen() const
{
    return !m_ownsWindow && !m_showAtFirstPresent &&
           (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

void ContextGL::ShowWindowIfWaiting()
{
    if (!m_showAtFirstPresent)
        return;
    SDL_ShowWindow(m_window);
    m_showAtFirstPresent = false;
}

void ContextGL::SetWindowed(bool windowed)
{
    if (m_ownsWindow)
        return;
    const bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fullscreen == windowed)
        SDL_SetWindowFullscreen(m_window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

} // namespace d3d8
