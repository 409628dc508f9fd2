/*
 * Paints each background pixel by pixel from layers applied in a fixed order: a vertical gradient,
 * a broad light from above, coloured glows, faint cloud noise, a vignette and dither. The glows'
 * places, sizes and strengths and the cloud noise are hashed from the glow index and the seed, so
 * the same arguments always give the same picture. Write produces three backgrounds, the game one
 * without glows.
 */
#include "tools/imagegen/BackgroundPainter.h"

#include "tools/imagegen/Palette.h"
#include "tools/imagekit/Noise.h"
#include "tools/imagekit/Shapes.h"

#include <cmath>
#include <vector>

namespace imagegen
{
using imagekit::Color;
using imagekit::Image;

namespace
{
constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Glow
{
    float x;
    float y;
    float radius;
    Color color;
    float strength;
};
} // namespace

Image BackgroundPainter::Background(int glows, uint32_t seed)
{
    std::vector<Glow> lights;
    for (int i = 0; i < glows; ++i)
    {
        const float h1 = imagekit::Hash01(i, 1, seed);
        const float h2 = imagekit::Hash01(i, 2, seed);
        const float h3 = imagekit::Hash01(i, 3, seed);
        // Each glow lands inside the picture with a radius of 60 to 200 pixels and a strength of
        // 0.06 to 0.14; its colour cycles through palette::Balls by index.
        lights.push_back({h1 * kWidth, h2 * kHeight, 60.0f + 140.0f * h3,
                          palette::Balls[static_cast<size_t>(i) % palette::Balls.size()],
                          0.06f + 0.08f * imagekit::Hash01(i, 4, seed)});
    }
    Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            // Samples are taken at pixel centres.
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            Color c =
                imagekit::Mix(palette::BackgroundTop, palette::BackgroundBottom, fy / kHeight);
            // A wide soft light from above the middle.
            const float lx = (fx - 400.0f) / 520.0f;
            const float ly = (fy + 60.0f) / 420.0f;
            c = imagekit::Mix(c, imagekit::Hex(0x3A4290), 0.22f * std::exp(-(lx * lx + ly * ly)));
            for (const Glow& glow : lights)
            {
                const float dx = (fx - glow.x) / glow.radius;
                const float dy = (fy - glow.y) / glow.radius;
                // The weight exp(-2.5 d²) is the full strength at a glow's centre and about 8% of
                // it one radius away.
                c = imagekit::Mix(c, glow.color,
                                  glow.strength * std::exp(-2.5f * (dx * dx + dy * dy)));
            }
            // A cloudy texture too faint to see as such, and a vignette.
            const float cloud = imagekit::FractalNoise(fx / 160.0f, fy / 160.0f, 3, seed) - 0.5f;
            // Brightness changes by 12% of the noise's offset from 0.5.
            c = imagekit::Shade(c, 1.0f + 0.12f * cloud);
            const float vx = (fx - 400.0f) / 400.0f;
            const float vy = (fy - 300.0f) / 300.0f;
            // vx² + vy² runs from 0 at the centre to 2 at the corners; darkening starts at 0.35
            // and reaches its full 28% at 1.5.
            c = imagekit::Shade(c, 1.0f - 0.28f *
                                              imagekit::SmoothStep(0.35f, 1.5f, vx * vx + vy * vy));
            // One step of 8-bit dither against banding.
            const float dither = (imagekit::Hash01(x, y, 7) - 0.5f) / 255.0f;
            c = {c.r + dither, c.g + dither, c.b + dither, 1.0f};
            image.Set(x, y, c);
        }
    return image;
}

void BackgroundPainter::Write(AssetWriter& writer)
{
    writer.Png("data/gfx/backgrounds/title.png", Background(9, 3));
    writer.Png("data/gfx/backgrounds/menu.png", Background(5, 8));
    writer.Png("data/gfx/backgrounds/game.png", Background(0, 5));
}

} // namespace imagegen
