#include "compat/d3d8/TextureLoader.h"

#include "compat/d3d8/Formats.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/UnsetPixels.h"

#include <stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace d3d8
{

namespace
{

constexpr std::size_t kPngSignatureBytes = 8;

// A start marker, after any run of the fill byte 0xFF, as the decoder takes it.
bool IsJpeg(const unsigned char* bytes, std::size_t size)
{
    std::size_t at = 0;
    while (at < size && bytes[at] == 0xFF)
        ++at;
    return at > 0 && at < size && bytes[at] == 0xD8;
}

ImageFileFormat FileFormatOf(const unsigned char* bytes, std::size_t size)
{
    if (size >= kPngSignatureBytes && std::memcmp(bytes, "\x89PNG", 4) == 0)
        return ImageFileFormat::Png;
    if (IsJpeg(bytes, size))
        return ImageFileFormat::Jpg;
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ImageFileFormat::Bmp;
    return ImageFileFormat::Tga;
}

uint32_t BigEndian32(const unsigned char* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// The decoder sizes its buffer for a PNG chunk by the chunk's length before it reads the chunk,
// so every length must fit in the bytes after it.
bool PngChunksFit(const unsigned char* bytes, std::size_t size)
{
    constexpr std::size_t kHeaderBytes = 8; // length and type
    constexpr std::size_t kCheckBytes = 4;
    std::size_t at = kPngSignatureBytes;
    while (size - at >= kHeaderBytes)
    {
        const uint32_t length = BigEndian32(bytes + at);
        if (length > size - at - kHeaderBytes)
            return false;
        at += kHeaderBytes + length + std::min(kCheckBytes, size - at - kHeaderBytes - length);
    }
    return true;
}

// The TGA decoder reads past the end of its data as zeros, so a short file would still cost its
// whole picture: the header must be whole, and the pixels must fit in the bytes after it and the
// colour map, at most 128 to a packet of one pixel when run-length encoded. Other formats pass.
bool TgaPixelsFit(const unsigned char* bytes, std::size_t size, uint64_t pixels)
{
    constexpr std::size_t kHeaderBytes = 18;
    constexpr uint64_t kPixelsPerPacket = 128;
    if (size < kHeaderBytes)
        return false;
    const unsigned type = bytes[2];
    const bool encoded = type >= 9 && type <= 11;
    if (!encoded && !(type >= 1 && type <= 3))
        return true;
    const auto bytesOf = [](unsigned bits) { return uint64_t{(bits + 7) / 8}; };
    const uint64_t mapEntries = bytes[1] ? uint64_t{bytes[5]} | uint64_t{bytes[6]} << 8 : 0;
    const uint64_t start = kHeaderBytes + bytes[0] + mapEntries * bytesOf(bytes[7]);
    const uint64_t pixelBytes = bytesOf(bytes[16]);
    const uint64_t needed =
        encoded ? (pixels + kPixelsPerPacket - 1) / kPixelsPerPacket * (1 + pixelBytes)
                : pixels * pixelBytes;
    return start + needed <= size;
}

// The decoder fills a table of 256 symbols with as many as a Huffman table's 16 counts add up
// to, unchecked, and starts another table while its segment's length has bytes left. The walk
// takes every byte pair FF C4 for the start of such a segment, as the decoder might.
bool JpegHuffmanTablesFit(const unsigned char* bytes, std::size_t size)
{
    constexpr unsigned kMaxSymbols = 256;
    constexpr std::size_t kCounts = 16;
    for (std::size_t marker = 0; marker + 4 <= size; ++marker)
    {
        if (bytes[marker] != 0xFF || bytes[marker + 1] != 0xC4)
            continue;
        const std::size_t end =
            marker + 2 + (std::size_t{bytes[marker + 2]} << 8 | bytes[marker + 3]);
        for (std::size_t table = marker + 4; table < end && table < size;)
        {
            unsigned symbols = 0;
            for (std::size_t i = table + 1; i < table + 1 + kCounts && i < size; ++i)
                symbols += bytes[i];
            if (symbols > kMaxSymbols)
                return false;
            table += 1 + kCounts + symbols;
        }
    }
    return true;
}

// The file itself gives every value the decoder makes its pixels of: none comes from whatever
// memory held, nor, for TGA, from the zeros read past its end.
bool SetsEveryPixel(ImageFileFormat format, const unsigned char* bytes, std::size_t size,
                    uint64_t pixels)
{
    switch (format)
    {
    case ImageFileFormat::Jpg:
        return JpegScansSetEveryPixel(bytes, size);
    case ImageFileFormat::Bmp:
        return BmpIndicesInPalette(bytes, size);
    case ImageFileFormat::Png:
        return PngIndicesInPalette(bytes, size);
    case ImageFileFormat::Tga:
        return TgaPixelsFit(bytes, size, pixels);
    default:
        return true;
    }
}

bool FitsDevice(const ImageInfo& image, const Caps& caps)
{
    return image.width <= caps.maxTextureWidth && image.height <= caps.maxTextureHeight;
}

} // namespace

bool GetImageInfoFromFileInMemory(const void* data, std::size_t size, ImageInfo& info)
{
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    const ImageFileFormat format = FileFormatOf(bytes, size);
    if ((format == ImageFileFormat::Png && !PngChunksFit(bytes, size)) ||
        (format == ImageFileFormat::Jpg && !JpegHuffmanTablesFit(bytes, size)))
        return false;
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &width, &height, &channels))
        return false;
    info = ImageInfo{};
    info.width = static_cast<uint32_t>(width);
    info.height = static_cast<uint32_t>(height);
    info.depth = 1;
    info.mipLevels = 1;
    info.format = channels == 2 || channels == 4 ? Format::A8R8G8B8 : Format::X8R8G8B8;
    info.resourceType = ResourceType::Texture;
    info.imageFileFormat = format;
    return true;
}

bool DecodeImage(const void* data, std::size_t size, DecodedImage& image)
{
    ImageInfo header;
    if (!GetImageInfoFromFileInMemory(data, size, header))
        return false;
    const uint64_t pixels = uint64_t{header.width} * header.height;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (pixels > kMaxImagePixels || !SetsEveryPixel(header.imageFileFormat, bytes, size, pixels))
        return false;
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

bool DecodeImageFitting(const void* data, std::size_t size, const Caps& caps, DecodedImage& image)
{
    ImageInfo header;
    return GetImageInfoFromFileInMemory(data, size, header) && FitsDevice(header, caps) &&
           DecodeImage(data, size, image);
}

std::unique_ptr<ITexture> CreateTextureFromFileInMemory(IDevice& device, const void* data,
                                                        std::size_t size, Format format, Pool pool,
                                                        ImageInfo* info)
{
    Caps caps;
    DecodedImage image;
    if (device.GetDeviceCaps(caps) != Result::Ok || !DecodeImageFitting(data, size, caps, image))
        return nullptr;
    return CreateTextureFromImage(device, image, format, pool, info);
}

std::unique_ptr<ITexture> CreateTextureFromImage(IDevice& device, DecodedImage& image,
                                                 Format format, Pool pool, ImageInfo* info)
{
    Caps caps;
    const ImageInfo size{image.width, image.height};
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height ||
        device.GetDeviceCaps(caps) != Result::Ok || !FitsDevice(size, caps))
        return nullptr;
    const Format fileFormat = image.hasAlpha ? Format::A8R8G8B8 : Format::X8R8G8B8;
    if (format == Format::Unknown)
        format = fileFormat;
    const uint32_t bytesPerPixel = BytesPerPixel(format);
    if (bytesPerPixel == 0)
        return nullptr;
    std::unique_ptr<ITexture> texture =
        device.CreateTexture(image.width, image.height, 1, Usage::None, format, pool);
    if (!texture)
        return nullptr;
    // Packed in place: each packed pixel is no wider than the decoded one it replaces, and only
    // the little-endian low bytes of each are kept.
    auto* packed = reinterpret_cast<uint8_t*>(image.pixels.data());
    if (format != Format::A8R8G8B8)
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
        {
            const uint32_t raw = PackColor(image.pixels[i], format);
            std::memcpy(packed + i * bytesPerPixel, &raw, bytesPerPixel);
        }
    if (texture->Write(packed, image.width * bytesPerPixel) != Result::Ok)
        return nullptr;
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
