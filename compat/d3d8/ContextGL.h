#pragma once

#include <cstdint>
#include <memory>

struct SDL_Window;

namespace d3d8
{

// The device's window and its OpenGL 3.3 core context, current while it lives, with the video
// subsystem they stand on. Without a window from the caller it makes a hidden one of its own.
class ContextGL final
{
public:
    // Null when the video subsystem, the window or the context cannot be had. window must have
    // been created with SDL_WINDOW_OPENGL; withoutDepthStencil asks for a window framebuffer
    // without them.
    static std::unique_ptr<ContextGL> Create(SDL_Window* window, uint32_t width, uint32_t height,
                                             bool withoutDepthStencil);
    ~ContextGL();
    ContextGL(const ContextGL&) = delete;
    ContextGL& operator=(const ContextGL&) = delete;

    SDL_Window* Window() const { return m_window; }
    bool OwnsWindow() const { return m_ownsWindow; }
    // The size of the window's framebuffer in pixels.
    void DrawableSize(int& width, int& height) const;
    // Whether the window is the caller's and cannot be seen: hidden or minimised, and not to be
    // shown at the next present. The device's own window, hidden, is never counted unseen: what
    // is drawn there is read back.
    bool CallersWindowUnseen() const;
    // A caller's window given hidden is shown with its first picture rather than empty while
    // the program starts.
    void ShowWindowIfWaiting();
    // Full screen is the desktop's own mode with the back buffer scaled into it.
    void SetWindowed(bool windowed);

private:
    ContextGL() = default;
    bool Open(SDL_Window* window, uint32_t width, uint32_t height, bool withoutDepthStencil);

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    bool m_ownsWindow = false;
    bool m_showAtFirstPresent = false;
    void* m_context = nullptr;
};

} // namespace d3d8
