#pragma once

namespace platform
{

// How the platform starts and switches the renderer without the platform library depending on
// it. The renderer's side implements it over its facade and the program entry installs it.
class IRenderLink
{
public:
    virtual ~IRenderLink() = default;
    // False when no renderer is installed.
    virtual bool HasRenderer() = 0;
    // Starts the renderer in the window that has just been created; false when it cannot start.
    virtual bool Init(int width, int height, int bpp, bool fullscreen) = 0;
    virtual bool SetFullscreen(bool fullscreen) = 0;
    // The window is about to be destroyed: release everything that lives on it.
    virtual void Shutdown() {}
    // The window was uncovered or exposed and lost its picture: show the last frame again.
    virtual void Exposed() {}
};

} // namespace platform
