/*
 * Draws the particle sprites and the mouse cursor and hands each picture to AssetWriter as a PNG.
 * Radial fills a white square whose alpha comes from a function of the normalised distance to the
 * centre. Star, Ring and Cursor draw distance-field shapes at twice the size through
 * Image::Supersampled, and every coordinate is multiplied by the callback's scale s. Smoke sets
 * each pixel directly from fractal noise. Write builds every picture and writes it to its path.
 */
#include "tools/imagegen/ParticlePainter.h"

#include "tools/imagegen/Palette.h"
#include "tools/imagekit/Noise.h"
#include "tools/imagekit/Shapes.h"

#include <cmath>

namespace imagegen
{
using imagekit::Hex;
using imagekit::Image;
using imagekit::Point;

namespace
{
// Star, Smoke, Ring and Cursor hard-code 16 as the centre, so those constants must change together
// with kSize.
constexpr int kSize = 32;

// White with alpha from the distance to the centre, in units of the half size.
Image Radial(int size, float (*alpha)(float))
{
    Image image(size, size, {1, 1, 1, 0});
    const float half = static_cast<float>(size) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Pixel centres are used, so r is 0 at the middle, 0.97 at pixel (0,16) of a 32-pixel
            // image and about 1.41 at the corners; alpha must cope with r above 1, and its result
            // is clamped.
            const float r = imagekit::Length(static_cast<float>(x) + 0.5f - half,
                                             static_cast<float>(y) + 0.5f - half) /
                            half;
            image.Set(x, y, {1, 1, 1, imagekit::Clamp01(alpha(r))});
        }
    return image;
}

Image Star()
{
    return Image::Supersampled(
        kSize, kSize, 2,
        [](Image& image, float s)
        {
            const Point c{16.0f * s, 16.0f * s};
            const auto rays = imagekit::StarCorners(c, 4, 15.0f * s, 3.0f * s);
            // The glow is drawn at kSize*2 to cover the canvas that the factor 2 gives; the rays
            // go over it and the core last.
            image.Draw(Radial(kSize * 2, [](float r) { return 0.45f * std::exp(-6.0f * r * r); }),
                       0, 0);
            imagekit::Fill(
                image, [&](Point p) { return imagekit::PolygonDistance(p, rays); },
                Hex(0xFFFFFF, 0.9f));
            imagekit::Fill(
                image, [&](Point p) { return imagekit::CircleDistance(p, c, 2.5f * s); },
                Hex(0xFFFFFF));
        });
}

Image Smoke()
{
    Image image(kSize, kSize, {1, 1, 1, 0});
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
        {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float r = imagekit::Length(fx - 16.0f, fy - 16.0f) / 16.0f;
            const float puff = imagekit::FractalNoise(fx / 9.0f, fy / 9.0f, 3, 21);
            // SmoothStep(1, 0.2, r) is 1 inside r = 0.2 and 0 from r = 1 on; with puff = 0.5 the
            // centre alpha is 0.6 * 0.825 = 0.495.
            const float alpha = 0.6f * imagekit::SmoothStep(1.0f, 0.2f, r) * (0.45f + 0.75f * puff);
            image.Set(x, y,
                      {0.9f + 0.1f * puff, 0.92f + 0.08f * puff, 1.0f, imagekit::Clamp01(alpha)});
        }
    return image;
}

Image Ring()
{
    return Image::Supersampled(kSize, kSize, 2,
                               [](Image& image, float s)
                               {
                                   const Point c{16.0f * s, 16.0f * s};
                                   // A band 2.6 units wide, centred on radius 12.
                                   const auto ring = [&](Point p) {
                                       return std::abs(imagekit::CircleDistance(p, c, 12.0f * s)) -
                                              1.3f * s;
                                   };
                                   // The glow is the band widened by 1 unit, and it is drawn
                                   // before the band so the opaque fill covers its middle.
                                   imagekit::Shadow(
                                       image, [&](Point p) { return ring(p) - 1.0f * s; },
                                       Hex(0xFFFFFF, 0.6f), static_cast<int>(2.0f * s));
                                   imagekit::Fill(image, ring, Hex(0xFFFFFF));
                               });
}
} // namespace

Image ParticlePainter::Cursor()
{
    return Image::Supersampled(
        kSize, kSize, 2,
        [](Image& image, float s)
        {
            const std::vector<Point> arrow = {{2.0f * s, 2.0f * s},   {2.0f * s, 24.0f * s},
                                              {7.5f * s, 19.0f * s},  {11.5f * s, 27.5f * s},
                                              {15.0f * s, 26.0f * s}, {11.2f * s, 17.8f * s},
                                              {18.5f * s, 17.8f * s}};
            const auto shape = [&](Point p) { return imagekit::PolygonDistance(p, arrow); };
            // Shifting the sample point by (-1.5, -2) moves the shadow 1.5 units right and 2 down.
            imagekit::Shadow(
                image,
                [&](Point p) {
                    return shape({p.x - 1.5f * s, p.y - 2.0f * s});
                },
                Hex(0x000000, 0.5f), static_cast<int>(2.0f * s));
            // The arrow is grown by 1.2 units and filled dark first; the body drawn over it leaves
            // that rim as an outline.
            imagekit::Fill(
                image, [&](Point p) { return shape(p) - 1.2f * s; }, palette::Ink);
            imagekit::Fill(image, shape,
                           [&](Point p) {
                               return imagekit::Mix(Hex(0xFFFFFF), Hex(0xC9CEF2),
                                                    imagekit::Clamp01(p.y / (28.0f * s)));
                           });
        });
}

void ParticlePainter::Write(AssetWriter& writer)
{
    // At r = 0 the sum is 1.6, clamped to 1; the SmoothStep term adds a hard core out to r = 0.25.
    writer.Png(
        "data/gfx/particles/spark.png",
        Radial(kSize, [](float r)
               { return std::exp(-9.0f * r * r) + 0.6f * imagekit::SmoothStep(0.25f, 0.0f, r); }));
    // SmoothStep(1, 0.8, r) brings alpha to 0 by r = 1, so the corners of the 64-pixel square are
    // empty; the centre alpha is 0.8.
    writer.Png(
        "data/gfx/particles/glow.png",
        Radial(64, [](float r)
               { return 0.8f * std::exp(-5.0f * r * r) * imagekit::SmoothStep(1.0f, 0.8f, r); }));
    writer.Png("data/gfx/particles/star.png", Star());
    writer.Png("data/gfx/particles/smoke.png", Smoke());
    writer.Png("data/gfx/particles/ring.png", Ring());
    writer.Png("data/gfx/mouse/cursor1.png", Cursor());
}

} // namespace imagegen
