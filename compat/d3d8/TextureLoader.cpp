#include "compat/d3d8/TextureLoader.h"

#include "compat/d3d8/Formats.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/ITexture.h"

#include <stb_image.h>

#include <climits>
#include <cstring>

namespace d3d8
{

namespace
{

ImageFileFormat FileFormatOf(const unsigned char* bytes, std::size_t size)
{
    if (size >= 8 && std::memcmp(bytes, "\x89PNG", 4) == 0)
        return ImageFileFormat::Png;
    if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return ImageFileFormat::Jpg;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ImageFileFormat::Bmp;
    if (size >= 2 && bytes[0] == 'P' && (bytes[1] == '5' || bytes[1] == '6'))
        return ImageFileFormat::Ppm;
    return ImageFileFormat::Tga;
}

} // namespace

bool DecodeImage(const void* data, std::size_t size, DecodedImage& image)
{
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
    if (!rgba)
        return false;
    image.width = static_cast<uint32_t>(width);
    image.height = static_cast<uint32_t>(height);
    image.hasAlpha = channels == 2 || channels == 4;
    image.fileFormat = FileFormatOf(bytes, size);
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
    {
        const stbi_uc* p = rgba + i * 4;
        image.pixels[i] = uint32_t{p[3]} << 24 | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    stbi_image_free(rgba);
    return true;
}

std::unique_ptr<ITexture> CreateTextureFromFileInMemory(IDevice& device, const void* data,
                                                        std::size_t size, Format format, Pool pool,
                                                        ImageInfo* info)
{
    DecodedImage image;
    if (!DecodeImage(data, size, image))
        return nullptr;
    const Format fileFormat = image.hasAlpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    if (format == Format::Unknown)
        format = fileFormat;
    const uint32_t bytesPerPixel = BytesPerPixel(format);
    if (bytesPerPixel == 0)
        return nullptr;
    std::unique_ptr<ITexture> texture =
        device.CreateTexture(image.width, image.height, 1, Usage::None, format, pool);
    LockedRect locked;
    if (!texture || texture->LockRect(0, locked, nullptr, Lock::None) != Result::Ok)
        return nullptr;
    for (uint32_t y = 0; y < image.height; ++y)
    {
        auto* row = static_cast<uint8_t*>(locked.bits) + static_cast<std::size_t>(y) * locked.pitch;
        for (uint32_t x = 0; x < image.width; ++x)
        {
            const uint32_t raw =
                PackColor(image.pixels[static_cast<std::size_t>(y) * image.width + x], format);
            std::memcpy(row + x * bytesPerPixel, &raw, bytesPerPixel); // little-endian
        }
    }
    texture->UnlockRect(0);
    if (info)
    {
        *info = ImageInfo{};
        info->width = image.width;
        info->height = image.height;
        info->depth = 1;
        info->mipLevels = 1;
        info->format = fileFormat;
        info->resourceType = ResourceType::Texture;
        info->imageFileFormat = image.fileFormat;
    }
    return texture;
}

} // namespace d3d8
