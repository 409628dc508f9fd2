/*
 * Makes repeatable noise from an integer hash. Hash01 maps a lattice point and seed to 0..1, and
 * ValueNoise blends the four lattice values around a point with a smoothstep curve. FractalNoise
 * sums octaves, each with its own seed.
 */
#include "tools/imagekit/Noise.h"

#include <cmath>

namespace imagekit
{
namespace
{
uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

float Fade(float t)
{
    return t * t * (3.0f - 2.0f * t);
}
} // namespace

float Hash01(int x, int y, uint32_t seed)
{
    // Only 24 bits are kept, so every value is exact in a float.
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float y, uint32_t seed)
{
    // Floor rather than truncation: -0.3 lies in cell -1 with fraction 0.7.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    const float a = Hash01(ix, iy, seed);
    const float b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed);
    const float d = Hash01(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float FractalNoise(float x, float y, int octaves, uint32_t seed)
{
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += ValueNoise(x, y, seed + static_cast<uint32_t>(i)) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the total weight keeps the result in 0..1.
    return sum / total;
}

} // namespace imagekit
