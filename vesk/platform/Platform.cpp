/*
 * Platform forwards every IPlatform call unchanged to whatever the facade's GetImplementation
 * returns, so callers reach the installed platform, or the facade's NullPlatform, through one
 * object. SetImplementation installs only once; Run alone checks its argument.
 */
#include "vesk/platform/Platform.h"

namespace platform
{

Platform::Platform() = default;

Platform::~Platform() = default;

bool Platform::SetImplementation(std::unique_ptr<IPlatform> implementation)
{
    // A second install or an empty pointer is refused; the offered pointer was moved in by value,
    // so it is destroyed on return.
    if (HasImplementation() || !implementation)
        return false;
    Facade::SetImplementation(std::move(implementation));
    return true;
}

void Platform::Sleep(int milliseconds)
{
    GetImplementation().Sleep(milliseconds);
}

void Platform::PrepareWindow()
{
    GetImplementation().PrepareWindow();
}

void Platform::CreateWindow(int width, int height, int bpp, bool fullscreen)
{
    GetImplementation().CreateWindow(width, height, bpp, fullscreen);
}

void Platform::SetFullscreen(bool fullscreen)
{
    GetImplementation().SetFullscreen(fullscreen);
}

void Platform::CloseWindow()
{
    GetImplementation().CloseWindow();
}

void Platform::Run(Application* application)
{
    // A null application never reaches the implementation.
    if (application)
        GetImplementation().Run(application);
}

std::string Platform::GetUserDataPath(int kind, const std::string& subfolder)
{
    return GetImplementation().GetUserDataPath(kind, subfolder);
}

void Platform::SetIcon(const std::string& file)
{
    GetImplementation().SetIcon(file);
}

void Platform::SetTitle(const std::string& title)
{
    GetImplementation().SetTitle(title);
}

bool Platform::OpenWebPage(const std::string& address)
{
    return GetImplementation().OpenWebPage(address);
}

SDL_Window* Platform::GetWindow() const
{
    return GetImplementation().GetWindow();
}

} // namespace platform
