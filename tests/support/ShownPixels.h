#pragma once

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace test
{

// What the X server shows of an OpenGL window after its last present: its width by height
// pixels, rows top first, 0xFFRRGGBB. Empty when the window is not on X. The part of the window
// off the display reads as nothing defined.
std::vector<uint32_t> ShownPixels(SDL_Window* window, int width, int height);

} // namespace test
