#include "vesk/platform/OpenGLPreload.h"

#include <SDL.h>

namespace platform
{

OpenGLPreload::OpenGLPreload()
    : m_thread(
          [this]
          {
              // A failure shows again, and is reported, when the window is made.
              m_loaded = SDL_GL_LoadLibrary(nullptr) == 0;
              // What SDL keeps for this thread (its error text) goes with it.
              SDL_TLSCleanup();
          })
{
}

OpenGLPreload::~OpenGLPreload()
{
    Wait();
    if (m_loaded)
        SDL_GL_UnloadLibrary();
}

void OpenGLPreload::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void OpenGLPreload::Abandon()
{
    Wait();
    m_loaded = false;
}

} // namespace platform
