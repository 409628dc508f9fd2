/*
 * Opens a hidden, resizable 800 by 600 OpenGL window through SDL's X11 driver on the held display,
 * recording why in the failure when either step fails; the destructor undoes only what the
 * constructor achieved.
 */
#include "bench/support/ShownWindow.h"

#include "bench/support/HeldDisplay.h"

#include <SDL.h>

#include <cstdlib>

namespace bench
{

ShownWindow::ShownWindow()
{
    const DisplayConnection& display = HeldDisplay();
    if (!display.display)
    {
        m_failure = display.failure;
        return;
    }
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // Overwrite flag 0 keeps a software-rendering choice already in the environment, while the
    // video driver above is always forced.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (m_videoStarted)
    {
        // As the platform asks: the renderer adds depth and stencil off the window when it needs
        // them.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        m_window = SDL_CreateWindow("bench", 0, 0, 800, 600,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    }
    if (!m_window)
        m_failure = "no OpenGL window on the X display: " + std::string(SDL_GetError());
}

ShownWindow::~ShownWindow()
{
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (m_videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace bench
