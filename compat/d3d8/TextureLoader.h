#pragma once

#include "compat/d3d8/Types.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace d3d8
{

class IDevice;
class ITexture;

// An image decoded from a file's bytes: pixels 0xAARRGGBB, rows top first.
struct DecodedImage
{
    uint32_t width = 0;
    uint32_t height = 0;
    bool hasAlpha = false;
    ImageFileFormat fileFormat = ImageFileFormat::Bmp;
    std::vector<uint32_t> pixels;
};

// The most pixels an image may have whatever the device allows: several copies of it are alive
// while it becomes a texture.
constexpr uint64_t kMaxImagePixels = uint64_t{4096} * 4096;

// The width, height and file format from the image's header alone; false when the bytes are no
// image that DecodeImage reads, or one whose parts claim more bytes than there are.
bool GetImageInfoFromFileInMemory(const void* data, std::size_t size, ImageInfo& info);

// PNG, JPEG, BMP or TGA from memory; false for anything else, never a crash. An image of more
// than kMaxImagePixels is refused from its header; a damaged one decodes the same way every time,
// or is refused where the decoder would take pixels from memory the file never set.
bool DecodeImage(const void* data, std::size_t size, DecodedImage& image);

// DecodeImage for a device of the given capabilities: false also for an image larger than its
// textures, refused from its header before anything is decoded. Touches no device, so it may run
// on any thread.
bool DecodeImageFitting(const void* data, std::size_t size, const Caps& caps, DecodedImage& image);

// A texture of the image's own size (no scaling) in format, each channel truncated to the format's
// bits; Format::Unknown keeps the file's own (A8R8G8B8 with alpha, X8R8G8B8 without). info, when
// given, receives what the file held. Null when the bytes are no image or the device refuses; an
// image larger than the device's textures or kMaxImagePixels is refused from its header, before
// anything is decoded.
std::unique_ptr<ITexture> CreateTextureFromFileInMemory(IDevice& device, const void* data,
                                                        std::size_t size, Format format, Pool pool,
                                                        ImageInfo* info);

// The decoded image as a texture, as CreateTextureFromFileInMemory makes it; the image's pixels
// are packed into the format in place and so spent. Null when the device refuses.
std::unique_ptr<ITexture> CreateTextureFromImage(IDevice& device, DecodedImage& image,
                                                 Format format, Pool pool, ImageInfo* info);

} // namespace d3d8
