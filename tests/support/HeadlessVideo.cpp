/*
 * Brings up SDL video on the offscreen driver once per process and opens one hidden 1x1 GL window;
 * every later call returns the first call's result.
 */
#include "tests/support/HeadlessVideo.h"

#include <SDL.h>

#include <cstdlib>

namespace test
{

bool StartHeadlessVideo()
{
    static const bool started = []
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 &&
               SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN) != nullptr;
    }();
    return started;
}

} // namespace test
