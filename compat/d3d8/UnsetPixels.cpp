#include "compat/d3d8/UnsetPixels.h"

#include <stb_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace d3d8
{

namespace
{

// A cursor that reads zeros past the end of the file, as the decoder does.
class Cursor
{
public:
    Cursor(const unsigned char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    bool AtEnd() const { return m_at >= m_size; }
    unsigned Byte() { return m_at < m_size ? m_bytes[m_at++] : 0u; }
    unsigned Word()
    {
        const unsigned high = Byte();
        return high << 8 | Byte();
    }
    void Skip(std::size_t bytes) { m_at = bytes < m_size - m_at ? m_at + bytes : m_size; }

    // The code after a 0xFF and any fill bytes; 0 when the next byte is no 0xFF.
    unsigned Marker()
    {
        if (Byte() != 0xFF)
            return 0;
        return CodeAfterFill();
    }

    // The marker that ends a scan's coded data: a 0xFF neither stuffed (0xFF 0x00) nor a restart.
    unsigned MarkerAfterScan()
    {
        while (!AtEnd())
        {
            if (Byte() != 0xFF)
                continue;
            const unsigned code = CodeAfterFill();
            if (code != 0 && (code < 0xD0 || code > 0xD7))
                return code;
        }
        return 0;
    }

private:
    unsigned CodeAfterFill()
    {
        unsigned code = Byte();
        while (code == 0xFF)
            code = Byte();
        return code;
    }

    const unsigned char* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
};

constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kStartOfScan = 0xDA;
constexpr unsigned kQuantisationTables = 0xDB;
constexpr unsigned kHuffmanTables = 0xC4;
constexpr unsigned kRestartInterval = 0xDD;
constexpr unsigned kLineCount = 0xDC;
constexpr unsigned kProgressiveFrame = 0xC2;

struct JpegComponent
{
    unsigned id = 0;
    unsigned table = 0;
    bool reached = false;
    uint64_t firstScanned = 0; // one bit a coefficient, in zigzag order
};

struct JpegFrame
{
    unsigned definedTables = 0; // one bit a quantisation table
    bool progressive = false;
    std::vector<JpegComponent> components;
};

bool IsFrameStart(unsigned marker)
{
    return marker >= 0xC0 && marker <= kProgressiveFrame;
}

// The quantisation tables a segment defines, read as the decoder reads them.
bool ReadQuantisationTables(Cursor& at, JpegFrame& frame)
{
    int left = static_cast<int>(at.Word()) - 2;
    while (left > 0)
    {
        const unsigned precisionAndTable = at.Byte();
        const unsigned wide = precisionAndTable >> 4;
        const unsigned table = precisionAndTable & 15;
        if (wide > 1 || table > 3)
            return false;
        at.Skip(wide ? 128 : 64);
        frame.definedTables |= 1u << table;
        left -= wide ? 129 : 65;
    }
    return left == 0;
}

// A restart interval or a line count: one 16-bit count, its segment's length 4.
bool SkipCountSegment(Cursor& at)
{
    const bool whole = at.Word() == 4;
    at.Skip(2);
    return whole;
}

// A segment other than a frame or scan header, which the decoder takes in any place.
bool ReadSegment(Cursor& at, unsigned marker, JpegFrame& frame)
{
    const bool application = (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
    if (marker == kQuantisationTables)
        return ReadQuantisationTables(at, frame);
    if (marker == kRestartInterval)
        return SkipCountSegment(at);
    if (marker != kHuffmanTables && !application)
        return false;
    const unsigned length = at.Word();
    if (length < 2)
        return false;
    at.Skip(length - 2);
    return true;
}

bool ReadFrameHeader(Cursor& at, unsigned marker, JpegFrame& frame)
{
    const unsigned length = at.Word();
    at.Skip(5); // precision, height, width
    const unsigned count = at.Byte();
    if ((count != 1 && count != 3 && count != 4) || length != 8 + 3 * count)
        return false;
    frame.progressive = marker == kProgressiveFrame;
    frame.components.resize(count);
    for (JpegComponent& component : frame.components)
    {
        component.id = at.Byte();
        at.Byte(); // sampling
        component.table = at.Byte();
        if (component.table > 3)
            return false;
    }
    return true;
}

uint64_t Band(unsigned first, unsigned last)
{
    const uint64_t upToLast = last >= 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
    return upToLast & ~((uint64_t{1} << first) - 1);
}

// A progressive component's first scan must set the DC coefficients, which clears each block; a
// later scan may set a band of coefficients first, or refine one that an earlier scan set.
bool ScanSetsWhatItReads(JpegComponent& component, unsigned first, unsigned last, bool refines)
{
    if (first > last || last > 63)
        return false;
    const uint64_t band = Band(first, last);
    if (first > 0 && !(component.firstScanned & 1))
        return false;
    if (refines)
        return (component.firstScanned & band) == band;
    component.firstScanned |= band;
    return true;
}

bool ReadScanHeader(Cursor& at, JpegFrame& frame)
{
    const unsigned length = at.Word();
    const unsigned count = at.Byte();
    if (count < 1 || count > frame.components.size() || length != 6 + 2 * count)
        return false;
    std::vector<JpegComponent*> scanned;
    for (unsigned i = 0; i < count; ++i)
    {
        const unsigned id = at.Byte();
        at.Byte(); // Huffman tables
        JpegComponent* match = nullptr;
        for (JpegComponent& component : frame.components)
            if (!match && component.id == id)
                match = &component;
        if (!match || !(frame.definedTables & 1u << match->table))
            return false;
        match->reached = true;
        scanned.push_back(match);
    }
    const unsigned first = at.Byte();
    const unsigned last = at.Byte();
    const bool refines = at.Byte() >> 4 != 0;
    if (frame.progressive)
        for (JpegComponent* component : scanned)
            if (!ScanSetsWhatItReads(*component, first, last, refines))
                return false;
    return true;
}

// The segments after the frame header: scans, the tables between them, up to the end marker.
bool ReadScans(Cursor& at, JpegFrame& frame)
{
    unsigned marker = at.Marker();
    while (marker != kEndOfImage)
    {
        if (marker == kStartOfScan)
        {
            if (!ReadScanHeader(at, frame))
                return false;
            marker = at.MarkerAfterScan();
            continue;
        }
        if (!(marker == kLineCount ? SkipCountSegment(at) : ReadSegment(at, marker, frame)))
            return false;
        marker = at.Marker();
    }
    for (const JpegComponent& component : frame.components)
        if (!component.reached)
            return false;
    return true;
}

uint32_t LittleEndian(const unsigned char* bytes, std::size_t size, std::size_t at, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | (at + static_cast<std::size_t>(i) < size ? bytes[at + i] : 0u);
    return value;
}

// The palette entries the decoder reads: as many as fit between the header and the pixels. An
// offset inside the header would leave it none, and the pixels read from where it lies.
int64_t BmpPaletteEntries(int64_t offset, uint32_t headerBytes)
{
    constexpr int64_t kFileHeaderBytes = 14;
    // The decoder counts four entries fewer in the small header's palette than it holds.
    if (headerBytes == 12)
        return (offset - kFileHeaderBytes - 24) / 3;
    const int64_t room = offset - kFileHeaderBytes - headerBytes;
    return room < 0 ? -1 : room / 4;
}

uint32_t BigEndian(const unsigned char* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

bool IsChunk(const unsigned char* chunk, const char* type)
{
    return std::memcmp(chunk + 4, type, 4) == 0;
}

} // namespace

bool JpegScansSetEveryPixel(const unsigned char* bytes, std::size_t size)
{
    Cursor at(bytes, size);
    if (at.Marker() != kStartOfImage)
        return true;
    JpegFrame frame;
    unsigned marker = at.Marker();
    while (!IsFrameStart(marker))
    {
        if (!ReadSegment(at, marker, frame))
            return false;
        // The decoder passes over anything between segments up to the frame header.
        marker = at.Marker();
        while (marker == 0 && !at.AtEnd())
            marker = at.Marker();
        if (marker == 0)
            return false;
    }
    return ReadFrameHeader(at, marker, frame) && ReadScans(at, frame);
}

bool BmpIndicesInPalette(const unsigned char* bytes, std::size_t size)
{
    if (size < 2 || bytes[0] != 'B' || bytes[1] != 'M')
        return true;
    const auto field = [&](std::size_t at, int count)
    { return LittleEndian(bytes, size, at, count); };
    const uint32_t headerBytes = field(14, 4);
    const bool small = headerBytes == 12;
    const uint32_t bits = field(small ? 24 : 28, 2);
    if (bits != 1 && bits != 4 && bits != 8)
        return true;
    const int64_t entries = BmpPaletteEntries(static_cast<int32_t>(field(10, 4)), headerBytes);
    if (entries < 1 || entries > 256)
        return false;
    const uint32_t width = field(18, small ? 2 : 4);
    const int64_t height = small ? field(20, 2) : std::llabs(static_cast<int32_t>(field(22, 4)));
    const std::size_t rowBytes = (std::size_t{width} * bits + 7) / 8;
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    const std::size_t pixels = field(10, 4);
    for (int64_t row = 0; row < height; ++row)
        for (uint32_t x = 0; x < width; ++x)
        {
            const std::size_t bit = std::size_t{x} * bits;
            const uint32_t byte =
                field(pixels + static_cast<std::size_t>(row) * stride + bit / 8, 1);
            const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= entries)
                return false;
        }
    return true;
}

bool PngIndicesInPalette(const unsigned char* bytes, std::size_t size)
{
    constexpr std::size_t kSignatureBytes = 8;
    constexpr std::size_t kChunkBytes = 12; // length, type and check around the data
    constexpr unsigned kPaletteColour = 3;
    if (size < kSignatureBytes + kChunkBytes + 13 || std::memcmp(bytes, "\x89PNG", 4) != 0 ||
        !IsChunk(bytes + kSignatureBytes, "IHDR") ||
        bytes[kSignatureBytes + 8 + 9] != kPaletteColour)
        return true;
    // The same file as a grey picture, without its palette: each grey value is an index.
    std::vector<unsigned char> grey(bytes, bytes + kSignatureBytes);
    std::size_t entries = 0;
    for (std::size_t at = kSignatureBytes; size - at >= kChunkBytes;)
    {
        const std::size_t length = BigEndian(bytes + at);
        if (length > size - at - kChunkBytes)
            break;
        const unsigned char* chunk = bytes + at;
        at += kChunkBytes + length;
        if (IsChunk(chunk, "PLTE"))
            entries = length / 3;
        if (!IsChunk(chunk, "PLTE") && !IsChunk(chunk, "tRNS"))
            grey.insert(grey.end(), chunk, bytes + at);
        if (IsChunk(chunk, "IEND"))
            break;
    }
    const int depth = bytes[kSignatureBytes + 8 + 8];
    // A palette of as many entries as the depth has values leaves no index outside it.
    if (depth <= 8 && entries >= std::size_t{1} << depth)
        return true;
    grey[kSignatureBytes + 8 + 9] = 0;
    const int scale = depth == 1 ? 255 : depth == 2 ? 85 : depth == 4 ? 17 : 1;
    int width = 0, height = 0, channels = 0;
    stbi_uc* values = stbi_load_from_memory(grey.data(), static_cast<int>(grey.size()), &width,
                                            &height, &channels, 1);
    if (!values)
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    bool inPalette = true;
    for (std::size_t i = 0; i < count && inPalette; ++i)
        inPalette = static_cast<std::size_t>(values[i] / scale) < entries;
    stbi_image_free(values);
    return inPalette;
}

} // namespace d3d8
