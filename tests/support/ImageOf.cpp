/*
 * Encodes a list of 0xAARRGGBB pixels as PNG bytes in memory. The pixels are first expanded to
 * RGBA bytes, and stb_image_write then streams the encoded file into a string through a callback.
 */
#include "tests/support/ImageOf.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace test
{

namespace
{
// stb_image_write calls this once for each chunk it emits, so the string grows to the whole file
// in order.
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
} // namespace

std::string PngOf(int width, int height, const std::vector<uint32_t>& pixels)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size() / 4; ++i)
    {
        // Pixels past the end of the list default to opaque black.
        uint32_t argb = i < pixels.size() ? pixels[i] : 0xFF000000u;
        // ARGB is reordered to the RGBA byte order stb expects. For example, 0x80FF0000 becomes
        // bytes FF 00 00 80.
        rgba[4 * i + 0] = static_cast<unsigned char>(argb >> 16);
        rgba[4 * i + 1] = static_cast<unsigned char>(argb >> 8);
        rgba[4 * i + 2] = static_cast<unsigned char>(argb);
        rgba[4 * i + 3] = static_cast<unsigned char>(argb >> 24);
    }
    std::string bytes;
    // The stride is width * 4 because rows are packed with no padding.
    stbi_write_png_to_func(&Append, &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

} // namespace test
