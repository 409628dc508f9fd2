#include "vesk/platform/FatalError.h"

#include "vesk/core/Log.h"
#include "vesk/platform/MessageBox.h"
#include "vesk/platform/Platform.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{
namespace
{
std::string g_boxTitle;

// Before the video starts, the driver asked for in the environment.
bool BoxShowsNothing()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return ShowsNothing(driver ? driver : SDL_getenv("SDL_VIDEODRIVER"));
}
} // namespace

bool ShowsNothing(const char* videoDriver)
{
    return videoDriver &&
           (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

void SetErrorBoxTitle(const std::string& title)
{
    g_boxTitle = title;
}

void ExitWithError(const std::string& text, bool showBox)
{
    core::Log::Get().Printf("Error: %s", text.c_str());
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
    // Without a display the box fails at once; on a driver that shows nothing it is not tried.
    if (showBox && !g_boxTitle.empty() && !ShowsNothing(SDL_GetCurrentVideoDriver()))
        ShowMessageBox(true, g_boxTitle, text);
    std::exit(1);
}

void ShowWarning(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
    if (g_boxTitle.empty() || BoxShowsNothing())
        return;
    // Over the window: a full-screen game would hide a box of its own.
    SDL_Window* window = Platform::Exists() ? Platform::Get().GetWindow() : nullptr;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, g_boxTitle.c_str(), text.c_str(), window);
}

} // namespace platform
