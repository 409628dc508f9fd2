// The least an OpenGL program does before its first picture: SDL's video, an 800x600 window with
// an OpenGL 3.3 context, one cleared frame presented. app_bench starts it to show how early any
// first screen drawn with OpenGL can come on the machine. It creates the file its argument names
// before it presents, and runs until it is ended.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{

constexpr unsigned kColourBufferBit = 0x00004000; // GL_COLOR_BUFFER_BIT

using ClearColour = void (*)(float, float, float, float);
using Clear = void (*)(unsigned);

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("Bare window", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 800, 600, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
        return 1;
    const auto clearColour = reinterpret_cast<ClearColour>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<Clear>(SDL_GL_GetProcAddress("glClear"));
    std::FILE* marker = std::fopen(argv[1], "w");
    if (!clearColour || !clear || !marker)
        return 1;
    std::fclose(marker);
    clearColour(0.1f, 0.2f, 0.4f, 1.0f);
    clear(kColourBufferBit);
    SDL_GL_SwapWindow(window);
    // SDL turns SIGTERM into a quit event.
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT)
    {
    }
    // Gone at once, as a peer ended by the benchmark would be: the driver's leftovers at an
    // orderly exit are no finding of ours.
    std::_Exit(0);
}
