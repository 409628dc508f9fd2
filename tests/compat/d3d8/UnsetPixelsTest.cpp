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
    };
    for (const DamagedCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        DecodedImage image;
        EXPECT_TRUE(DecodeImage(c.sound.data(), c.sound.size(), image));
        EXPECT_FALSE(DecodeImage(c.damaged.data(), c.damaged.size(), image));
    }
}

} // namespace
