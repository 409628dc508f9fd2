/*
 * Tests the in-memory texture loader. Pictures are encoded on the fly with stb_image_write from
 * one fixed 3x2 RGBA picture, then given to CreateTextureFromFileInMemory,
 * GetImageInfoFromFileInMemory or DecodeImage. Results are compared with the same picture packed
 * into the target format. Each test gets a fresh fake system and a fake device built on it, and
 * the fixture's Read locks a texture's top level to pull its pixels back out. The failure tests
 * feed damaged, truncated, oversized or unsupported files and injected device failures, and expect
 * a null texture or false.
 */
#include "compat/d3d8/TextureLoader.h"

#include "compat/d3d8/Formats.h"
#include "compat/d3d8/IDevice.h"
#include "compat/d3d8/ITexture.h"
#include "compat/d3d8/fake/FakeDevice.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using namespace d3d8;

// A 3x2 RGBA picture: red, green, blue / white, half-transparent grey, transparent black.
const uint8_t kRgba[] = {255, 0,   0,   255, 0,   255, 0,   255, 0, 0, 255, 255,
                         255, 255, 255, 255, 128, 128, 128, 128, 0, 0, 0,   0};
// The same six pixels as 0xAARRGGBB: red 255,0,0,255 becomes 0xFFFF0000 and the grey
// 128,128,128,128 becomes 0x80808080.
const uint32_t kArgb[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0x80808080, 0x00000000};

// Write callback for stb_image_write: context is the output vector, and each call appends its size
// bytes, so a file written in several pieces ends up whole and in order.
void Append(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// Encodes the 3x2 picture with channels bytes a pixel, taking the first channels bytes of each
// RGBA pixel, so 3 drops alpha. Any format other than PNG, BMP and TGA falls to the default and
// becomes a JPEG at quality 100; JPEG is lossy, so only the other three are compared pixel by
// pixel.
std::vector<uint8_t> Encode(ImageFileFormat format, int channels = 4)
{
    std::vector<uint8_t> pixels;
    for (size_t i = 0; i < 6; ++i)
        pixels.insert(pixels.end(), kRgba + i * 4, kRgba + i * 4 + channels);
    std::vector<uint8_t> out;
    switch (format)
    {
    case ImageFileFormat::Png:
        stbi_write_png_to_func(Append, &out, 3, 2, channels, pixels.data(), 3 * channels);
        break;
    case ImageFileFormat::Bmp:
        stbi_write_bmp_to_func(Append, &out, 3, 2, channels, pixels.data());
        break;
    case ImageFileFormat::Tga:
        stbi_write_tga_to_func(Append, &out, 3, 2, channels, pixels.data());
        break;
    default:
        stbi_write_jpg_to_func(Append, &out, 3, 2, channels, pixels.data(), 100);
        break;
    }
    return out;
}

// An uncompressed 32-bit TGA header claiming the size, and a few bytes: no picture.
std::vector<uint8_t> TgaHeader(uint16_t width, uint16_t height)
{
    // The 12 bytes before the size fields; byte 2 is the image type, which the TGA test switches
    // between 2 and 10.
    std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const uint16_t side : {width, height})
    {
        // Each side goes in low byte first: 12810 (0x320A) becomes 0x0A, 0x32.
        bytes.push_back(static_cast<uint8_t>(side & 0xFF));
        bytes.push_back(static_cast<uint8_t>(side >> 8));
    }
    // Two more header bytes complete the 18-byte header, then seven zeros follow: 12 + 4 + 9 = 25
    // bytes in all, far fewer than any picture it claims.
    bytes.insert(bytes.end(), {32, 8, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

class TextureLoaderTest : public ::testing::Test
{
protected:
    // Declared before device so it is built first; the device receives it, and tests use it to
    // inject failures.
    FakeSystemPtr system = std::make_shared<FakeSystem>();
    FakeDevice device{system, PresentParameters{}};

    // Reads level 0 back as one value per pixel. Rows are stepped by the locked pitch, not by
    // width times pixel size, and each pixel's BytesPerPixel bytes are copied into a zeroed 32-bit
    // value, so narrower formats leave the rest zero.
    std::vector<uint32_t> Read(ITexture& texture)
    {
        SurfaceDesc desc;
        texture.GetLevelDesc(0, desc);
        LockedRect locked;
        EXPECT_EQ(texture.LockRect(0, locked, nullptr, Lock::ReadOnly), Result::Ok);
        const uint32_t size = BytesPerPixel(desc.format);
        std::vector<uint32_t> raw;
        for (uint32_t y = 0; y < desc.height; ++y)
            for (uint32_t x = 0; x < desc.width; ++x)
            {
                uint32_t value = 0;
                std::memcpy(&value,
                            static_cast<uint8_t*>(locked.bits) + y * locked.pitch + x * size, size);
                raw.push_back(value);
            }
        texture.UnlockRect(0);
        return raw;
    }
};

// Every lossless file kind is loaded into every target format: info reports what the file holds
// (3x2, A8R8G8B8), while the texture takes the format asked for, and each pixel must equal kArgb
// packed into that format.
TEST_F(TextureLoaderTest, LosslessFilesDecodeIntoEachFormat)
{
    for (ImageFileFormat file : {ImageFileFormat::Png, ImageFileFormat::Bmp, ImageFileFormat::Tga})
        for (Format format : {Format::A8R8G8B8, Format::R5G6B5, Format::A4R4G4B4})
        {
            const std::vector<uint8_t> bytes = Encode(file);
            ImageInfo info;
            auto texture = CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(), format,
                                                         Pool::Managed, &info);
            ASSERT_TRUE(texture) << static_cast<int>(file);
            EXPECT_EQ(info.width, 3u);
            EXPECT_EQ(info.height, 2u);
            EXPECT_EQ(info.imageFileFormat, file);
            EXPECT_EQ(info.format, Format::A8R8G8B8);
            SurfaceDesc desc;
            texture->GetLevelDesc(0, desc);
            EXPECT_EQ(desc.format, format);
            const std::vector<uint32_t> raw = Read(*texture);
            for (size_t i = 0; i < 6; ++i)
                EXPECT_EQ(raw[i], PackColor(kArgb[i], format))
                    << "file " << static_cast<int>(file) << " format " << static_cast<int>(format)
                    << " pixel " << i;
        }
}

TEST_F(TextureLoaderTest, ChannelsAreTruncatedToTheFormat)
{
    EXPECT_EQ(PackColor(0x80FF8040, Format::A8R8G8B8), 0x80FF8040u);
    // Narrow formats keep each channel's high bits: 0xFF >> 3 = 31, 0x80 >> 2 = 32, 0x40 >> 3 = 8,
    // so 31 << 11 | 32 << 5 | 8 = 0xFC08, and alpha is dropped.
    EXPECT_EQ(PackColor(0x80FF8040, Format::R5G6B5), 0xFC08u);   // 31, 32, 8
    // Four bits a channel: alpha 0x80 >> 4 = 8, red 15, green 8, blue 4, giving 0x8F84.
    EXPECT_EQ(PackColor(0x80FF8040, Format::A4R4G4B4), 0x8F84u); // 8, 15, 8, 4
    // The colour is kept and the unused top byte is forced to 0xFF.
    EXPECT_EQ(PackColor(0x12345678, Format::X8R8G8B8), 0xFF345678u);
    EXPECT_EQ(UnpackColor(0xF800, Format::R5G6B5), 0xFFFF0000u);
    // Unpacking widens each four-bit channel by repeating it, so 8 becomes 0x88 and 4 becomes
    // 0x44; R5G6B5 has no alpha and unpacks as opaque.
    EXPECT_EQ(UnpackColor(0x8F84, Format::A4R4G4B4), 0x88FF8844u);
}

TEST_F(TextureLoaderTest, JpegDecodesWithoutAlpha)
{
    // Three channels only, so the JPEG carries no alpha; Format::Unknown lets the loader choose,
    // and it must choose X8R8G8B8.
    const std::vector<uint8_t> bytes = Encode(ImageFileFormat::Jpg, 3);
    ImageInfo info;
    auto texture = CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(),
                                                 Format::Unknown, Pool::Managed, &info);
    ASSERT_TRUE(texture);
    EXPECT_EQ(info.imageFileFormat, ImageFileFormat::Jpg);
    EXPECT_EQ(info.format, Format::X8R8G8B8);
    SurfaceDesc desc;
    texture->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.format, Format::X8R8G8B8);
    EXPECT_EQ(desc.width, 3u);
    // Pixel 3 is the white one, and its top byte must read 0xFF.
    EXPECT_EQ(Read(*texture)[3] >> 24, 0xFFu);
}

TEST_F(TextureLoaderTest, BadBytesGiveNullNeverACrash)
{
    std::vector<uint8_t> png = Encode(ImageFileFormat::Png);
    std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    std::vector<uint8_t> corrupt = png;
    // Flips bits in every third byte from offset 20 on, which leaves the PNG signature and the
    // start of the header chunk as they were.
    for (size_t i = 20; i < corrupt.size(); i += 3)
        corrupt[i] ^= 0x5A;
    // A bitmap header that claims a picture of 100000 x 100000 pixels.
    std::vector<uint8_t> huge = Encode(ImageFileFormat::Bmp);
    const int32_t side = 100000;
    // Offsets 18 and 22 are the width and height in the bitmap's info header, which follows the
    // 14-byte file header.
    std::memcpy(&huge[18], &side, 4);
    std::memcpy(&huge[22], &side, 4);
    const std::string text = "this is not a picture at all";
    const std::vector<std::vector<uint8_t>> cases = {
        truncated, corrupt, huge, std::vector<uint8_t>(text.begin(), text.end()), {0xFF, 0xD8}};
    for (const auto& bytes : cases)
        EXPECT_FALSE(CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(),
                                                   Format::A8R8G8B8, Pool::Managed, nullptr));
    // A null buffer with a nonzero size, and a real buffer with size zero, are refused too.
    EXPECT_FALSE(CreateTextureFromFileInMemory(device, nullptr, 10, Format::A8R8G8B8, Pool::Managed,
                                               nullptr));
    EXPECT_FALSE(CreateTextureFromFileInMemory(device, png.data(), 0, Format::A8R8G8B8,
                                               Pool::Managed, nullptr));
}

// A 25-byte header once made the loader allocate about 1.5 GB for a picture it did not have.
TEST_F(TextureLoaderTest, ImagesBeyondTheDeviceOrTheBudgetAreRefusedFromTheirHeader)
{
    // 12810 x 8192 is past the fake device's side limit; the file holds only a header and seven
    // bytes.
    const std::vector<uint8_t> header = TgaHeader(12810, 8192);
    ASSERT_EQ(header.size(), 25u);
    ImageInfo info;
    // Reading info needs only the header, so it succeeds although no pixel is present.
    ASSERT_TRUE(GetImageInfoFromFileInMemory(header.data(), header.size(), info));
    EXPECT_EQ(info.width, 12810u);
    EXPECT_EQ(info.height, 8192u);
    EXPECT_EQ(info.imageFileFormat, ImageFileFormat::Tga);

    // The fake device's textures are at most 4096 pixels a side.
    for (const auto& bytes : {header, TgaHeader(4097, 1), TgaHeader(1, 4097)})
        EXPECT_FALSE(CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(),
                                                   Format::Unknown, Pool::Managed, nullptr));
    DecodedImage image;
    // DecodeImage works without a device, so it must refuse this file on its own, and it leaves no
    // pixels behind.
    EXPECT_FALSE(DecodeImage(header.data(), header.size(), image));
    EXPECT_TRUE(image.pixels.empty());
    // 8192 x 2049 is 16,785,408 pixels, one row past 8192 x 2048 = 16,777,216.
    const std::vector<uint8_t> overBudget = TgaHeader(8192, 2049);
    EXPECT_FALSE(DecodeImage(overBudget.data(), overBudget.size(), image));
}

// A 63-byte TGA once decoded to a 3855 by 3855 picture of zeros: the data it lacks is not made up.
TEST_F(TextureLoaderTest, TgaFilesShorterThanTheirPixelsAreRefused)
{
    DecodedImage image;
    for (const bool encoded : {false, true})
    {
        SCOPED_TRACE(encoded);
        std::vector<uint8_t> bytes = TgaHeader(64, 32);
        // Type 10 is the run-length form and 2 the plain one.
        bytes[2] = encoded ? 10 : 2;
        // Whole: every pixel's bytes, or every pixel in packets of 128.
        const size_t whole = 18 + (encoded ? 16 * 5 : 64 * 32 * 4);
        bytes.resize(whole, 0);
        if (encoded)
            for (size_t packet = 18; packet < whole; packet += 5)
                bytes[packet] = 0x80 | 127;
        EXPECT_TRUE(DecodeImage(bytes.data(), bytes.size(), image));
        EXPECT_EQ(image.pixels.size(), 64u * 32u);
        // A file one byte short of whole must already be refused.
        bytes.pop_back();
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), image));
    }
    const std::vector<uint8_t> largest = TgaHeader(4096, 4096);
    EXPECT_FALSE(DecodeImage(largest.data(), largest.size(), image));
    // Cut inside the header, whose missing bytes the decoder reads as zeros: no pixel at all.
    std::vector<uint8_t> cut = TgaHeader(64, 32);
    // 17 bytes, one short of the 18-byte header.
    cut.resize(17);
    EXPECT_FALSE(DecodeImage(cut.data(), cut.size(), image));
}

// Only the formats the game's images come in are decoded: a hostile file reaches no other reader.
TEST_F(TextureLoaderTest, PortableAnymapsAreNotImages)
{
    // Binary PPM and PGM texts, one with a 16-bit maximum and one with an enormous width, must be
    // refused by all three entry points.
    for (const std::string& text :
         {std::string("P6\n1 1\n65535\n") + std::string(8, '\0'),
          std::string("P6 99999999999 1 255\n"), std::string("P5\n2 1\n255\n\x10\x20")})
    {
        const std::vector<uint8_t> bytes = Bytes(text);
        ImageInfo info;
        DecodedImage image;
        EXPECT_FALSE(GetImageInfoFromFileInMemory(bytes.data(), bytes.size(), info));
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), image));
        EXPECT_FALSE(CreateTextureFromFileInMemory(device, bytes.data(), bytes.size(),
                                                   Format::Unknown, Pool::Managed, nullptr));
    }
}

// The decoder sized its buffer by a chunk's claimed length before reading the chunk.
TEST_F(TextureLoaderTest, PngChunkLongerThanTheFileIsRefusedBeforeDecoding)
{
    // The four bytes before the IDAT type are that chunk's big-endian length. They are overwritten
    // with 0x7FFFFFF0 (2,147,483,632 bytes), far more than the file holds.
    std::vector<uint8_t> png = Encode(ImageFileFormat::Png);
    const char kIdat[] = "IDAT";
    const auto idat = std::search(png.begin(), png.end(), kIdat, kIdat + 4);
    ASSERT_NE(idat, png.end());
    const uint8_t length[] = {0x7F, 0xFF, 0xFF, 0xF0};
    std::copy(std::begin(length), std::end(length), idat - 4);
    ImageInfo info;
    DecodedImage image;
    EXPECT_FALSE(GetImageInfoFromFileInMemory(png.data(), png.size(), info));
    EXPECT_FALSE(DecodeImage(png.data(), png.size(), image));
    EXPECT_FALSE(CreateTextureFromFileInMemory(device, png.data(), png.size(), Format::Unknown,
                                               Pool::Managed, nullptr));
}

// Injects a failure of texture creation, then one of writing the pixels, and each load returns
// null. The third load succeeds with the same bytes, which shows that the nulls came from the
// injected failures and not from the file.
TEST_F(TextureLoaderTest, DeviceRefusalGivesNull)
{
    const std::vector<uint8_t> png = Encode(ImageFileFormat::Png);
    system->Fail(FakeFailure::CreateTexture, 1);
    EXPECT_FALSE(CreateTextureFromFileInMemory(device, png.data(), png.size(), Format::A8R8G8B8,
                                               Pool::Managed, nullptr));
    system->Fail(FakeFailure::WriteTexture, 1);
    EXPECT_FALSE(CreateTextureFromFileInMemory(device, png.data(), png.size(), Format::A8R8G8B8,
                                               Pool::Managed, nullptr));
    EXPECT_TRUE(CreateTextureFromFileInMemory(device, png.data(), png.size(), Format::A8R8G8B8,
                                              Pool::Managed, nullptr));
}

} // namespace
