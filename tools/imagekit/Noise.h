#pragma once

#include <cstdint>

namespace imagekit
{

// Smooth value noise, 0 to 1, repeatable for a seed.
float ValueNoise(float x, float y, uint32_t seed);
// Octaves of value noise, each twice as fine and half as strong; 0 to 1.
float FractalNoise(float x, float y, int octaves, uint32_t seed);
// A hash of a pixel to 0..1, for dithering.
float Hash01(int x, int y, uint32_t seed);

} // namespace imagekit
