#include "vesk/platform/FatalError.h"

#include "vesk/core/Log.h"
#include "vesk/platform/BoxProcess.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform
{

bool ShowsNothing(const char* videoDriver)
{
    return videoDriver &&
           (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

void ExitWithError(const std::string& text, bool showBox)
{
    core::Log::Get().Printf("Error: %s", text.c_str());
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
    // Without a display the box fails at once; on a driver that shows nothing it is not tried.
    if (showBox && BoxProcess::Exists() && !ShowsNothing(SDL_GetCurrentVideoDriver()))
        BoxProcess::Get().ShowAndWait(BoxKind::Error, text);
    std::exit(1);
}

void ShowWarning(const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, text.c_str());
    std::fflush(stderr);
    // Shown once the window is: a box made before it would open under it.
    if (BoxProcess::Exists())
        BoxProcess::Get().Queue(text);
}

} // namespace platform
