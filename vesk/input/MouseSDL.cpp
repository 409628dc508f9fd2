#include "vesk/input/MouseSDL.h"

#include "vesk/platform/Letterbox.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"

#include <SDL.h>

#include <utility>

namespace input
{
namespace
{

// The view size is the SDL platform's own; null under any other platform.
platform::PlatformSDL* SdlPlatform()
{
    return dynamic_cast<platform::PlatformSDL*>(&platform::Platform::Get().GetImplementation());
}

// The window and how its view sits in it; null when there is no window.
SDL_Window* WindowAndLetterbox(platform::Letterbox& letterbox)
{
    platform::PlatformSDL* sdl = SdlPlatform();
    SDL_Window* window = sdl ? sdl->GetWindow() : nullptr;
    if (!window)
        return nullptr;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    letterbox = platform::Letterbox(sdl->GetViewWidth(), sdl->GetViewHeight(), width, height);
    return window;
}

} // namespace

MouseSDL::MouseSDL()
{
    platform::Platform::Get().GetImplementation().m_recordMouseButtons = true;
}

void MouseSDL::Update()
{
    m_wheel = std::exchange(platform::Platform::Get().GetImplementation().m_wheelNotches, 0);
    platform::Letterbox letterbox(1, 1, 1, 1);
    SDL_Window* window = WindowAndLetterbox(letterbox);
    // SDL follows the pointer relative to the window while it is over it, from the motion it
    // still reads when the motion events themselves are ignored. Window-relative, it needs no
    // window position, which a display without window manager reports wrongly in full screen.
    if (!window || SDL_GetMouseFocus() != window)
        return;
    int pointerX = 0, pointerY = 0;
    SDL_GetMouseState(&pointerX, &pointerY);
    int x = 0, y = 0;
    letterbox.ToView(pointerX, pointerY, x, y);
    platform::PlatformSDL* sdl = SdlPlatform();
    if (x >= 0 && y >= 0 && x < sdl->GetViewWidth() && y < sdl->GetViewHeight())
    {
        m_x = x;
        m_y = y;
    }
}

math::Vec2 MouseSDL::GetPosition()
{
    return math::Vec2(static_cast<float>(m_x), static_cast<float>(m_y));
}

bool MouseSDL::IsButtonDown(int button)
{
    if (button < 0 || button >= platform::IPlatform::MouseButtonCount)
        return false;
    return platform::Platform::Get().GetImplementation().m_mouseButtons[button];
}

void MouseSDL::SetPosition(int x, int y)
{
    platform::Letterbox letterbox(1, 1, 1, 1);
    SDL_Window* window = WindowAndLetterbox(letterbox);
    if (!window)
        return;
    int windowX = 0, windowY = 0;
    letterbox.ToWindow(x, y, windowX, windowY);
    SDL_WarpMouseInWindow(window, windowX, windowY);
}

} // namespace input
