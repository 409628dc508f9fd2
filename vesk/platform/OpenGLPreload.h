#pragma once

#include <thread>

namespace platform
{

// SDL's OpenGL library loaded, its driver with it, on a thread of its own while the caller does
// work that needs no video: loading a software OpenGL driver is most of making a window. SDL's
// video is started; the caller calls no SDL function between construction and Wait.
class OpenGLPreload
{
public:
    OpenGLPreload();
    // Unloads it; after the windows that use it are gone.
    ~OpenGLPreload();
    OpenGLPreload(const OpenGLPreload&) = delete;
    OpenGLPreload& operator=(const OpenGLPreload&) = delete;

    void Wait();
    // Waits, then keeps the library: a lost display would hang its release.
    void Abandon();

private:
    std::thread m_thread;
    bool m_loaded = false;
};

} // namespace platform
