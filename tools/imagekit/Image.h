#pragma once

#include "tools/imagekit/Color.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace imagekit
{

// A picture of straight-alpha float pixels that the generators paint into and save as PNG.
class Image
{
public:
    Image() = default;
    Image(int width, int height, const Color& fill = {});

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    const Color& At(int x, int y) const { return m_pixels[Index(x, y)]; }
    void Set(int x, int y, const Color& color) { m_pixels[Index(x, y)] = color; }

    // Source-over blending of a colour of which only `coverage` (0 to 1) reaches the pixel;
    // pixels outside the picture are ignored.
    void Blend(int x, int y, const Color& color, float coverage = 1.0f);
    // The other picture blended over this one with its top-left corner at (x, y).
    void Draw(const Image& other, int x, int y, float opacity = 1.0f);
    // The picture shrunk by a whole factor, each pixel the mean of factor x factor pixels
    // weighted by their alpha, so that transparent pixels lend no colour to the edges.
    Image Downsampled(int factor) const;
    // Gaussian-like blur (three box passes) of the given radius in pixels.
    Image Blurred(int radius) const;

    // Gives fully transparent pixels the colour of their visible neighbours (a few pixels deep),
    // so that filtering at the edge of a shape blends towards its own colour and not black.
    void BleedEdges(int depth = 4);

    // A picture of the given size painted at `factor` times the size (the painter gets the
    // scale) and shrunk, for clean edges.
    static Image Supersampled(int width, int height, int factor,
                              const std::function<void(Image&, float)>& paint);

    // 8-bit RGBA bytes, row by row from the top.
    std::vector<uint8_t> Rgba8() const;

private:
    size_t Index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace imagekit
