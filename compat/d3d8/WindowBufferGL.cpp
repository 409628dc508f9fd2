#include "compat/d3d8/WindowBufferGL.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>
#include <epoxy/glx.h>

namespace d3d8
{

WindowBufferGL::WindowBufferGL(SDL_Window* window) : m_window(window)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLboolean doubleBuffered = GL_TRUE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    m_singleBuffer = !doubleBuffered;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (m_singleBuffer || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // A swap may leave the back buffer anything (the driver's swap method is "undefined"); a
    // copy leaves it as it was.
    Display* display = info.info.x11.display;
    if (glXGetCurrentContext() &&
        epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer"))
        m_display = display;
}

void WindowBufferGL::PresentWhole(int width, int height)
{
    if (m_display)
        glXCopySubBufferMESA(m_display, glXGetCurrentDrawable(), 0, 0, width, height);
    else
    {
        glFlush(); // the frame is made, as a swap would
        SDL_GL_SwapWindow(m_window);
    }
}

void WindowBufferGL::PresentAreas(const std::vector<FrameRecord::Area>& areas, int height)
{
    if (!m_display)
    {
        glFlush();
        SDL_GL_SwapWindow(m_window);
        return;
    }
    // The copy counts rows from the bottom, as OpenGL does.
    for (const FrameRecord::Area& area : areas)
        glXCopySubBufferMESA(m_display, glXGetCurrentDrawable(), area.left, height - area.bottom,
                             area.right - area.left, area.bottom - area.top);
    glFlush();
}

} // namespace d3d8
