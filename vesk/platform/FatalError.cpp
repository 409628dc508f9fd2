#include "vesk/platform/FatalError.h"

#include "vesk/core/Log.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform
{
namespace
{
std::string g_boxTitle;
} // namespace

void SetErrorBoxTitle(const std::string& title)
{
    g_boxTitle = title;
}

void ExitWithError(const std::string& text, bool showBox)
{
    core::Log::Get().Printf("Error: %s", text.c_str());
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
    // Without a display the box fails at once.
    if (showBox && !g_boxTitle.empty())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, g_boxTitle.c_str(), text.c_str(), nullptr);
    std::exit(1);
}

} // namespace platform
