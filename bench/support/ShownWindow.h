#pragma once

#include <string>

struct SDL_Window;

namespace bench
{

// An 800 by 600 OpenGL window on the X display, made as the game's platform makes its own, for
// what a player sees: shown at the renderer's first present, drawn by Mesa's software OpenGL.
// Empty, with the failure saying why, without an X display or SDL's video on it.
class ShownWindow final
{
public:
    ShownWindow();
    ~ShownWindow();
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    SDL_Window* Get() const { return m_window; }
    const std::string& Failure() const { return m_failure; }

private:
    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    std::string m_failure;
};

} // namespace bench
