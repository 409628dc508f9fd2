/*
 * Keeps a picture as a row-major vector of straight-alpha float colours and paints, composites and
 * filters it. Blend is the source-over step under Draw, and Supersampled paints large and relies
 * on Downsampled to average back down. Downsampled and Blurred weight colour by alpha so that
 * transparent pixels add none, and BleedEdges gives such pixels the colour of their neighbours.
 */
#include "tools/imagekit/Image.h"

#include <cmath>

namespace imagekit
{
namespace
{
uint8_t ToByte(float v)
{
    // Clamps and rounds to the nearest of 256 levels, so anything below 0.5/255 becomes 0.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

// One horizontal or vertical box pass over premultiplied pixels.
void BoxPass(std::vector<Color>& pixels, int width, int height, int radius, bool horizontal)
{
    // Rows and columns share this code by swapping which coordinate runs along the line. Taps past
    // either end are skipped but still counted in the divisor, so with radius 2 the first pixel
    // averages 3 of 5 taps and fades towards the border.
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    std::vector<Color> line(static_cast<size_t>(length));
    const float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int l = 0; l < lines; ++l)
    {
        auto at = [&](int i) -> Color&
        {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) +
                          static_cast<size_t>(x)];
        };
        for (int i = 0; i < length; ++i)
        {
            Color sum;
            for (int k = -radius; k <= radius; ++k)
            {
                const int j = i + k;
                if (j < 0 || j >= length)
                    continue;
                const Color& c = at(j);
                sum.r += c.r;
                sum.g += c.g;
                sum.b += c.b;
                sum.a += c.a;
            }
            // Results go to a scratch line so that later windows on the same line still read
            // unfiltered pixels.
            line[static_cast<size_t>(i)] = {sum.r * scale, sum.g * scale, sum.b * scale,
                                            sum.a * scale};
        }
        for (int i = 0; i < length; ++i)
            at(i) = line[static_cast<size_t>(i)];
    }
}
} // namespace

Image::Image(int width, int height, const Color& fill)
    : m_width(width), m_height(height),
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill)
{
}

// Half-covered opaque red over opaque blue gives a = 0.5, outA = 1 and r = 0.5. Over a fully
// transparent pixel keep is 0, so the colour passes unchanged. Once a > 0, outA is at least a, so
// the divisions never see zero.
void Image::Blend(int x, int y, const Color& color, float coverage)
{
    if (!Contains(x, y))
        return;
    const float a = Clamp01(color.a * coverage);
    if (a <= 0.0f)
        return;
    Color& d = m_pixels[Index(x, y)];
    const float outA = a + d.a * (1.0f - a);
    const float keep = d.a * (1.0f - a);
    d.r = (color.r * a + d.r * keep) / outA;
    d.g = (color.g * a + d.g * keep) / outA;
    d.b = (color.b * a + d.b * keep) / outA;
    d.a = outA;
}

void Image::Draw(const Image& other, int x, int y, float opacity)
{
    for (int sy = 0; sy < other.m_height; ++sy)
        for (int sx = 0; sx < other.m_width; ++sx)
            Blend(x + sx, y + sy, other.At(sx, sy), opacity);
}

Image Image::Downsampled(int factor) const
{
    // Integer division drops leftovers: 10 x 10 shrunk by 3 gives 3 x 3, ignoring the last row and
    // column. Blocks with no alpha keep the default fill.
    Image result(m_width / factor, m_height / factor);
    const float count = static_cast<float>(factor * factor);
    for (int y = 0; y < result.m_height; ++y)
        for (int x = 0; x < result.m_width; ++x)
        {
            Color sum;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                {
                    const Color& c = At(x * factor + dx, y * factor + dy);
                    // One opaque red pixel among three transparent ones gives pure red at alpha
                    // 0.25.
                    sum.r += c.r * c.a;
                    sum.g += c.g * c.a;
                    sum.b += c.b * c.a;
                    sum.a += c.a;
                }
            if (sum.a > 0.0f)
                result.Set(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / count});
        }
    return result;
}

Image Image::Blurred(int radius) const
{
    std::vector<Color> premultiplied = m_pixels;
    for (Color& c : premultiplied)
        c = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    // A radius of 6 gives half-width 3 (7-pixel boxes), and every radius below 4 gives half-width
    // 1.
    const int box = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass)
    {
        BoxPass(premultiplied, m_width, m_height, box, true);
        BoxPass(premultiplied, m_width, m_height, box, false);
    }
    Image result(m_width, m_height);
    for (size_t i = 0; i < premultiplied.size(); ++i)
    {
        const Color& c = premultiplied[i];
        if (c.a > 0.0f)
            result.m_pixels[i] = {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
    }
    return result;
}

void Image::BleedEdges(int depth)
{
    // Alpha that rounds to byte 0 counts as empty, matching what would be saved.
    std::vector<bool> coloured(m_pixels.size());
    for (size_t i = 0; i < m_pixels.size(); ++i)
        coloured[i] = ToByte(m_pixels[i].a) != 0;
    for (int pass = 0; pass < depth; ++pass)
    {
        // Flags are read from the start of the pass and written to a copy, so each pass spreads
        // colour by exactly one ring of pixels.
        std::vector<bool> next = coloured;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
            {
                if (coloured[Index(x, y)])
                    continue;
                Color sum;
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (Contains(x + dx, y + dy) && coloured[Index(x + dx, y + dy)])
                        {
                            const Color& c = At(x + dx, y + dy);
                            sum.r += c.r;
                            sum.g += c.g;
                            sum.b += c.b;
                            ++count;
                        }
                if (count == 0)
                    continue;
                const float n = static_cast<float>(count);
                Color& pixel = m_pixels[Index(x, y)];
                // Alpha is kept, so the pixel stays invisible but gives filters a nearby colour.
                pixel = {sum.r / n, sum.g / n, sum.b / n, pixel.a};
                next[Index(x, y)] = true;
            }
        coloured.swap(next);
    }
}

Image Image::Supersampled(int width, int height, int factor,
                          const std::function<void(Image&, float)>& paint)
{
    // For example, 64 x 64 at factor 4 paints 256 x 256 and averages each 4 x 4 block.
    Image large(width * factor, height * factor);
    paint(large, static_cast<float>(factor));
    return large.Downsampled(factor);
}

std::vector<uint8_t> Image::Rgba8() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_pixels.size() * 4);
    for (const Color& c : m_pixels)
    {
        bytes.push_back(ToByte(c.r));
        bytes.push_back(ToByte(c.g));
        bytes.push_back(ToByte(c.b));
        bytes.push_back(ToByte(c.a));
    }
    return bytes;
}

} // namespace imagekit
