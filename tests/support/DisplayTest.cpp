/*
 * Skips each test when DISPLAY is unset or empty; otherwise the suite first starts SDL's X11 video
 * and makes one hidden 1x1 GL window that is never destroyed.
 */
#include "tests/support/DisplayTest.h"

#include "tests/support/ScopedEnv.h"

#include <SDL.h>

#include <cstdlib>

namespace test
{
namespace
{
bool HasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display && display[0];
}
} // namespace

void DisplayTest::SetUpTestSuite()
{
    if (!HasDisplay())
        return;
    ScopedEnv env;
    env.Set("SDL_VIDEODRIVER", "x11");
    // If SDL video fails to start, no window is made, but the tests still run.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
}

void DisplayTest::SetUp()
{
    if (!HasDisplay())
        GTEST_SKIP() << "no display: run under xvfb-run (scripts/test does)";
}

} // namespace test
