#include "vesk/platform/FatalError.h"

#include "vesk/core/Log.h"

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
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, g_boxTitle.c_str(), text.c_str(), nullptr);
    std::exit(1);
}

} // namespace platform
