#include "tests/support/ShownPixels.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/gl.h>

#include <X11/Xutil.h>
#include <cstddef>
#include <cstring>

namespace test
{

std::vector<uint32_t> ShownPixels(SDL_Window* window, int width, int height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    // The frame must have reached the server before it is read there.
    glFinish();
    XSync(info.info.x11.display, False);
    XImage* image =
        XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    std::vector<uint32_t> pixels;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Read straight from rows of 32-bit pixels in the machine's order, as a 24-bit TrueColor
    // display sends them: a pixel at a time costs a call each.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        image->byte_order == LSBFirst && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    for (int y = 0; y < height; ++y)
    {
        const char* row = image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < width; ++x)
        {
            uint32_t value = 0;
            if (direct)
                std::memcpy(&value, row + static_cast<ptrdiff_t>(x) * 4, sizeof value);
            else
                value = static_cast<uint32_t>(XGetPixel(image, x, y));
            pixels.push_back(0xFF000000u | (value & 0xFFFFFFu));
        }
    }
    XDestroyImage(image);
    return pixels;
}

} // namespace test
