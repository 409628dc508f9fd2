#include "compat/d3d8/UnsetPixels.h"

#include <cstdint>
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

} // namespace d3d8
