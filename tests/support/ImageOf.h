#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test
{

// The bytes of a PNG file of the given size. Pixels are 0xAARRGGBB, row by row from the top; a
// short list leaves the rest opaque black.
std::string PngOf(int width, int height, const std::vector<uint32_t>& pixels = {});

} // namespace test
