/*
 * Encodes a picture as PNG in memory through stb's callback writer, which appends each chunk to a
 * string. WriteFile puts the bytes on disk after creating the folder.
 */
#include "tools/imagekit/PngFile.h"

#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace imagekit
{
namespace
{
void Append(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}
} // namespace

std::string EncodePng(const Image& image)
{
    const std::vector<uint8_t> pixels = image.Rgba8();
    std::string bytes;
    // The strongest deflate level stb offers: pictures are made once and loaded often.
    stbi_write_png_compression_level = 9;
    stbi_write_png_to_func(Append, &bytes, image.Width(), image.Height(), 4, pixels.data(),
                           image.Width() * 4);
    return bytes;
}

bool WritePng(const std::string& path, const Image& image)
{
    return WriteFile(path, EncodePng(image));
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    // A failed folder creation is ignored here and shows up in the stream state below, as a file
    // that could not be opened or written.
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace imagekit
