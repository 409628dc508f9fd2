#include "compat/d3d8/TextureLoader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

using d3d8::DecodedImage;
using d3d8::DecodeImage;
using ByteList = std::vector<uint8_t>;

void Append(ByteList& bytes, const ByteList& part)
{
    bytes.insert(bytes.end(), part.begin(), part.end());
}

void AppendBigEndian(ByteList& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

void AppendLittleEndian(ByteList& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A JPEG segment: its marker, its length and what it holds.
ByteList Segment(uint8_t marker, const ByteList& payload)
{
    const auto length = static_cast<uint16_t>(payload.size() + 2);
    ByteList bytes = {0xFF, marker, static_cast<uint8_t>(length >> 8),
                      static_cast<uint8_t>(length)};
    Append(bytes, payload);
    return bytes;
}

constexpr uint8_t kBaseline = 0xC0;
constexpr uint8_t kProgressive = 0xC2;

struct JpegScan
{
    ByteList components;
    uint8_t first;
    uint8_t last;
    uint8_t approximation; // the bit the scan refines (high four bits) and the bit it sets
};

// An 8 by 8 grey JPEG: components 1, 2... of one block each, naming the quantisation tables
// given; the tables defined; the scans. Every block is coded as zeros, through Huffman tables of a
// single one-bit code: a DC difference of 0, an AC end of block.
ByteList JpegOf(uint8_t frame, const ByteList& componentTables, const ByteList& definedTables,
                const std::vector<JpegScan>& scans)
{
    ByteList bytes = {0xFF, 0xD8};
    for (const uint8_t table : definedTables)
    {
        ByteList steps(65, 1);
        steps[0] = table;
        Append(bytes, Segment(0xDB, steps));
    }
    ByteList header = {8, 0, 8, 0, 8, static_cast<uint8_t>(componentTables.size())};
    for (size_t i = 0; i < componentTables.size(); ++i)
        Append(header, {static_cast<uint8_t>(i + 1), 0x11, componentTables[i]});
    Append(bytes, Segment(frame, header));
    ByteList huffman;
    for (const uint8_t tableClass : ByteList{0x00, 0x10})
    {
        Append(huffman, {tableClass, 1});
        huffman.resize(huffman.size() + 15, 0);
        huffman.push_back(0);
    }
    Append(bytes, Segment(0xC4, huffman));
    for (const JpegScan& scan : scans)
    {
        ByteList scanHeader = {static_cast<uint8_t>(scan.components.size())};
        for (const uint8_t id : scan.components)
            Append(scanHeader, {id, 0x00});
        Append(scanHeader, {scan.first, scan.last, scan.approximation});
        Append(bytes, Segment(0xDA, scanHeader));
        bytes.push_back(0x03); // two zero bits a block at most, padded with ones
    }
    Append(bytes, {0xFF, 0xD9});
    return bytes;
}

// A row of a 4 pixels wide picture's indices, packed at the bits a pixel given, the first pixel in
// the high bits, into as many bytes as given.
ByteList PackedRow(const ByteList& indices, int row, int bits, size_t bytes)
{
    ByteList packed(bytes, 0);
    for (int x = 0; x < 4; ++x)
    {
        const int bit = x * bits;
        packed[static_cast<size_t>(bit / 8)] |=
            static_cast<uint8_t>(indices[static_cast<size_t>(row * 4 + x)] << (8 - bits - bit % 8));
    }
    return packed;
}

// A 4 by 2 palettised bitmap of 1, 4 or 8 bits a pixel, indices row by row from the top; its
// pixels start at the offset given, or right after the palette for 0.
ByteList BmpOf(int bits, int entries, const ByteList& indices, uint32_t offset = 0)
{
    const uint32_t rowBytes = (4u * static_cast<uint32_t>(bits) + 31) / 32 * 4;
    const uint32_t end = 14 + 40 + 4 * static_cast<uint32_t>(entries);
    ByteList bytes = {'B', 'M'};
    AppendLittleEndian(bytes, end + 2 * rowBytes, 4);
    AppendLittleEndian(bytes, 0, 4);
    AppendLittleEndian(bytes, offset ? offset : end, 4);
    for (const uint32_t field : {40u, 4u, 2u})
        AppendLittleEndian(bytes, field, 4);
    AppendLittleEndian(bytes, 1, 2);
    AppendLittleEndian(bytes, static_cast<uint32_t>(bits), 2);
    for (const uint32_t field :
         {0u, 2 * rowBytes, 2835u, 2835u, static_cast<uint32_t>(entries), 0u})
        AppendLittleEndian(bytes, field, 4);
    for (int i = 0; i < entries; ++i)
        Append(bytes, {static_cast<uint8_t>(i * 60), 0x40, static_cast<uint8_t>(255 - i * 60), 0});
    for (int row = 1; row >= 0; --row) // bottom row first
        Append(bytes, PackedRow(indices, row, bits, rowBytes));
    return bytes;
}

uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    uint32_t crc = ~0u;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void AppendChunk(ByteList& png, const char* type, const ByteList& data)
{
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    Append(png, data);
    AppendBigEndian(png, Crc32(png.data() + start, png.size() - start));
}

// Data in one stored deflate block, in a zlib stream.
ByteList Stored(const ByteList& data)
{
    const auto length = static_cast<uint16_t>(data.size());
    ByteList stream = {0x78, 0x01, 0x01};
    AppendLittleEndian(stream, length, 2);
    AppendLittleEndian(stream, static_cast<uint16_t>(~length), 2);
    Append(stream, data);
    uint32_t low = 1, high = 0;
    for (const uint8_t byte : data)
    {
        low = (low + byte) % 65521;
        high = (high + low) % 65521;
    }
    AppendBigEndian(stream, high << 16 | low);
    return stream;
}

// A 4 by 2 palettised PNG of 1, 2, 4 or 8 bits a pixel, indices row by row from the top; the
// first entry half transparent when transparent.
ByteList PngOf(int bits, int entries, const ByteList& indices, bool transparent = false)
{
    ByteList png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    ByteList header;
    AppendBigEndian(header, 4);
    AppendBigEndian(header, 2);
    Append(header, {static_cast<uint8_t>(bits), 3, 0, 0, 0});
    AppendChunk(png, "IHDR", header);
    ByteList palette;
    for (int i = 0; i < entries; ++i)
        Append(palette, {static_cast<uint8_t>(255 - i * 60), 0x40, static_cast<uint8_t>(i * 60)});
    AppendChunk(png, "PLTE", palette);
    if (transparent)
        AppendChunk(png, "tRNS", {0x80});
    ByteList rows;
    for (int row = 0; row < 2; ++row)
    {
        rows.push_back(0); // no filter
        Append(rows, PackedRow(indices, row, bits, static_cast<size_t>((4 * bits + 7) / 8)));
    }
    AppendChunk(png, "IDAT", Stored(rows));
    AppendChunk(png, "IEND", {});
    return png;
}

// The colour of palette entry i in both files above, 0xAARRGGBB.
uint32_t EntryColour(int i, uint32_t alpha = 0xFF)
{
    const auto step = static_cast<uint32_t>(i * 60);
    return alpha << 24 | (255 - step) << 16 | 0x40 << 8 | step;
}

const ByteList kInTwo = {0, 1, 1, 0, 1, 0, 0, 1};
const ByteList kPastTwo = {0, 1, 1, 0, 1, 0, 3, 1};
const JpegScan kWholeScan = {{1}, 0, 63, 0};

struct DamagedCase
{
    const char* what;
    ByteList sound;
    ByteList damaged;
};

// Each damaged file leaves pixels that the decoder once took from whatever the heap or stack held,
// different from run to run; it is refused as damaged. Its sound neighbour shows that only the
// damage is refused.
TEST(UnsetPixels, DamagedPicturesAreRefused)
{
    const DamagedCase cases[] = {
        {"a JPEG frame that no scan covers, the file ending before its first scan",
         JpegOf(kBaseline, {0}, {0}, {kWholeScan}), JpegOf(kBaseline, {0}, {0}, {})},
        {"a JPEG component naming a quantisation table that no segment defined",
         JpegOf(kBaseline, {0}, {0}, {kWholeScan}), JpegOf(kBaseline, {1}, {0}, {kWholeScan})},
        {"a JPEG component that no scan covers",
         JpegOf(kBaseline, {0, 0, 0}, {0}, {{{1, 2, 3}, 0, 63, 0}}),
         JpegOf(kBaseline, {0, 0, 0}, {0}, {kWholeScan})},
        {"a progressive JPEG component whose first scan is a refinement",
         JpegOf(kProgressive, {0}, {0}, {{{1}, 0, 0, 0x00}, {{1}, 0, 0, 0x10}}),
         JpegOf(kProgressive, {0}, {0}, {{{1}, 0, 0, 0x10}})},
        {"a progressive JPEG component given AC coefficients and no DC ones",
         JpegOf(kProgressive, {0}, {0}, {{{1}, 0, 0, 0x00}, {{1}, 1, 63, 0x00}}),
         JpegOf(kProgressive, {0}, {0}, {{{1}, 1, 63, 0x00}})},
        {"a palettised bitmap whose pixel offset lies inside its header", BmpOf(8, 2, kInTwo),
         BmpOf(8, 2, kInTwo, 20)},
        {"an 8-bit bitmap index past the palette", BmpOf(8, 2, kInTwo), BmpOf(8, 2, kPastTwo)},
        {"a 4-bit bitmap index past the palette", BmpOf(4, 2, kInTwo), BmpOf(4, 2, kPastTwo)},
        {"a 1-bit bitmap index past the palette", BmpOf(1, 2, kInTwo), BmpOf(1, 1, kInTwo)},
        {"an 8-bit PNG index past the palette", PngOf(8, 2, kInTwo), PngOf(8, 2, kPastTwo)},
        {"a 2-bit PNG index past the palette", PngOf(2, 2, kInTwo, true),
         PngOf(2, 2, kPastTwo, true)},
        {"a 1-bit PNG index past the palette", PngOf(1, 2, kInTwo), PngOf(1, 1, kInTwo)},
    };
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        DecodedImage image;
        EXPECT_TRUE(DecodeImage(c.sound.data(), c.sound.size(), image));
        EXPECT_FALSE(DecodeImage(c.damaged.data(), c.damaged.size(), image));
    }
}

// The checks refuse no sound palettised picture, and leave its decoding to the decoder: it comes
// out through its palette, transparency included, at every depth.
TEST(UnsetPixels, PalettisedPicturesDecodeThroughTheirPalette)
{
    const ByteList indices = {0, 1, 2, 3, 3, 2, 1, 0};
    std::vector<uint32_t> expected;
    for (const uint8_t index : indices)
        expected.push_back(EntryColour(index));
    std::vector<uint32_t> transparent = expected;
    for (uint32_t& colour : transparent)
        if (colour == EntryColour(0))
            colour = EntryColour(0, 0x80);
    for (const int bits : {2, 4, 8})
    {
        SCOPED_TRACE(bits);
        DecodedImage image;
        const ByteList png = PngOf(bits, 4, indices);
        ASSERT_TRUE(DecodeImage(png.data(), png.size(), image));
        EXPECT_EQ(image.pixels, expected);
        const ByteList seeThrough = PngOf(bits, 4, indices, true);
        ASSERT_TRUE(DecodeImage(seeThrough.data(), seeThrough.size(), image));
        EXPECT_EQ(image.pixels, transparent);
        if (bits == 2)
            continue;
        const ByteList bmp = BmpOf(bits, 4, indices);
        ASSERT_TRUE(DecodeImage(bmp.data(), bmp.size(), image));
        EXPECT_EQ(image.pixels, expected);
    }
}

} // namespace
