#pragma once

#include <cstddef>

// Checks that refuse a damaged picture whose pixels the decoder would take from memory the file
// never set. Each passes files of other formats.
namespace d3d8
{

// Every component of the JPEG frame is reached by a scan, names a quantisation table that a
// segment defined before that scan, and has its progressive coefficients first scanned before any
// scan refines them or adds to them. False also when the segments cannot be followed to the end
// marker, which the decoder needs too.
bool JpegScansSetEveryPixel(const unsigned char* bytes, std::size_t size);

// A palettised bitmap's palette lies after its header and holds an entry for every index.
bool BmpIndicesInPalette(const unsigned char* bytes, std::size_t size);

// A palettised PNG's last palette holds an entry for every index. Unless it holds one for every
// value of the bit depth, the indices are decoded for it, as a grey picture of the same data.
bool PngIndicesInPalette(const unsigned char* bytes, std::size_t size);

} // namespace d3d8
