/*
 * Paints the board's fixed pictures and writes them as PNGs. Each picture is built from signed
 * distance shapes: imagekit::Fill paints inside a shape and Shadow paints a blurred copy, while
 * max(a, -b) keeps the part of a that lies outside b. Supersampled runs a drawing lambda with a
 * scale s, so every length below is in units times s, with a cell 40 units wide. BoardFrame alone
 * draws at full size in plain pixels. Write produces every file, and Cell is the only other public
 * entry.
 */
#include "tools/imagegen/BoardPainter.h"

#include "tools/imagegen/Palette.h"
#include "tools/imagekit/Shapes.h"

#include <cmath>

namespace imagegen
{
using imagekit::Color;
using imagekit::Hex;
using imagekit::Image;
using imagekit::Point;

namespace
{
constexpr int kCell = 40;
constexpr int kScale = 2;
constexpr float kPi = 3.14159265f;

// The colours of one cell look: the top and bottom of its vertical gradient.
struct CellTone
{
    uint32_t top;
    uint32_t bottom;
    float rim; // strength of the light rim that tells a counter cell from a plain one
};

// One look per counter step, indexed by PaintCell's step, so step must be 0 to 3; higher steps get
// brighter tones and a stronger rim.
const CellTone kTones[] = {
    {0x161A36, 0x1E2349, 0.0f},
    {0x252C60, 0x2F3876, 0.35f},
    {0x343E86, 0x3F4B9E, 0.5f},
    {0x4753A6, 0x5564C0, 0.65f},
};

// A dark inset tile: shadow inside its top-left edge, a light bevel on its bottom-right.
void PaintCell(Image& image, float s, int step, float ox, float oy)
{
    const CellTone& tone = kTones[step];
    const Point centre{ox + 20.0f * s, oy + 20.0f * s};
    // A half size of 18.5 units leaves a 1.5-unit dark gap round each tile, so two neighbouring
    // tiles show a 3-unit seam.
    const float half = 18.5f * s;
    const float corner = 5.0f * s;
    // The whole 40-unit square is first filled near-black; a corner radius of 0 keeps its corners
    // square.
    imagekit::Fill(
        image,
        [&](Point p) { return imagekit::RoundBoxDistance(p, centre, 20.0f * s, 20.0f * s, 0.0f); },
        Hex(0x0A0C1C));
    const auto tile = [&](Point p)
    { return imagekit::RoundBoxDistance(p, centre, half, half, corner); };
    imagekit::Fill(image, tile,
                   [&](Point p)
                   {
                       // 0 at the tile's top edge and 1 at its bottom.
                       const float t = (p.y - (centre.y - half)) / (2.0f * half);
                       return imagekit::Mix(Hex(tone.top), Hex(tone.bottom), imagekit::Clamp01(t));
                   });
    const float bevel = 2.0f * s;
    // The tile minus a copy moved 2 units down and right leaves a 2-unit strip along its top and
    // left edges, which is darkened for the inset shadow.
    imagekit::Fill(
        image,
        [&](Point p)
        {
            return std::max(tile(p),
                            -imagekit::RoundBoxDistance(p, {centre.x + bevel, centre.y + bevel},
                                                        half, half, corner));
        },
        Hex(0x05060F, 0.55f));
    imagekit::Fill(
        image,
        [&](Point p)
        {
            // The same cut with the copy moved 1.2 units up and left keeps a strip along the
            // bottom and right edges, lit at alpha 0.3 for the plain cell up to 0.625 at step 3.
            return std::max(tile(p), -imagekit::RoundBoxDistance(
                                         p, {centre.x - bevel * 0.6f, centre.y - bevel * 0.6f},
                                         half, half, corner));
        },
        Hex(0x6470C8, 0.3f + tone.rim * 0.5f));
    // Step 0 has a rim of 0, so the plain cell gets no centre light.
    if (tone.rim > 0.0f)
        imagekit::Fill(image, tile,
                       [&](Point p)
                       {
                           // A soft light in the middle of the tile.
                           const float d = imagekit::Length(p.x - centre.x, p.y - centre.y) / half;
                           // Alpha is rim * 0.28 at the centre and falls linearly to 0 at 18.5
                           // units out; step 3 peaks at 0.182.
                           return Hex(0xB8C2FF, tone.rim * 0.28f * (1.0f - imagekit::Clamp01(d)));
                       });
}

// A glowing ring of the given radius and stroke width, centred in a square of size units.
Image Ring(int size, float radius, float width, const Color& color, float glow)
{
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            const Point c{static_cast<float>(size) * s / 2.0f, static_cast<float>(size) * s / 2.0f};
            const auto ring = [&](Point p)
            { return std::abs(imagekit::CircleDistance(p, c, radius * s)) - width * s / 2.0f; };
            // The glow is the band grown by 1.5 units and blurred over 3 units, in the colour at
            // alpha glow.
            imagekit::Shadow(
                image, [&](Point p) { return ring(p) - 1.5f * s; },
                imagekit::WithAlpha(color, glow), static_cast<int>(3.0f * s));
            // A faint tint across the whole disc inside the ring.
            imagekit::Fill(
                image, [&](Point p) { return imagekit::CircleDistance(p, c, radius * s); },
                imagekit::WithAlpha(color, 0.12f));
            imagekit::Fill(
                image, ring,
                [&](Point p)
                {
                    // Lit from the top left like everything else.
                    const float t =
                        imagekit::Clamp01((p.x + p.y) / (2.0f * static_cast<float>(size) * s));
                    return imagekit::Mix(imagekit::Mix(color, Color{1, 1, 1, 1}, 0.35f), color, t);
                });
        });
}

// Chains across both diagonals with a small padlock, drawn over a locked ball's cell (44 units:
// the cell grown by 2 on every side).
Image Lock()
{
    const int size = 44;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            // Gives the distance to one chain link centred at c along the given angle. It turns p
            // by -angle into the link's own frame, where a flat link is a 5 by 3 oval outline and
            // any other link a short bar seen edge-on.
            const auto link = [&](Point p, Point c, float angle, bool flat)
            {
                const float cs = std::cos(-angle);
                const float sn = std::sin(-angle);
                const float u = (p.x - c.x) * cs - (p.y - c.y) * sn;
                const float v = (p.x - c.x) * sn + (p.y - c.y) * cs;
                if (flat)
                    return std::abs(imagekit::EllipseDistance({u, v}, {0, 0}, 5.0f * s, 3.0f * s)) -
                           1.1f * s;
                return imagekit::SegmentDistance({u, v}, {-4.2f * s, 0}, {4.2f * s, 0}, 1.2f * s);
            };
            for (int diagonal = 0; diagonal < 2; ++diagonal)
            {
                const float angle = diagonal == 0 ? kPi / 4.0f : -kPi / 4.0f;
                // Seven links per diagonal, 7 units apart, centred on the picture's middle (22,
                // 22) and reaching about 14.8 units out along each axis.
                for (int i = -3; i <= 3; ++i)
                {
                    const float t = static_cast<float>(i) * 7.0f * s;
                    const Point c{22.0f * s + t * std::cos(angle), 22.0f * s + t * std::sin(angle)};
                    // Adding 8 keeps the operand positive. Even i (0 and ±2) gives a flat link,
                    // and odd i, including both chain ends, an edge-on one.
                    const bool flat = (i + 8) % 2 == 0;
                    const auto shape = [&](Point p) { return link(p, c, angle, flat); };
                    imagekit::Fill(
                        image,
                        [&](Point p) {
                            // Evaluating the shape at p minus (0.8, 1.2) draws a copy moved that
                            // far down and right, as a drop shadow under the link.
                            return shape({p.x - 0.8f * s, p.y - 1.2f * s});
                        },
                        Hex(0x000000, 0.45f));
                    imagekit::Fill(image, shape,
                                   [&](Point p)
                                   {
                                       // Light 3 units above the link's centre, shading to dark 3
                                       // units below it.
                                       const float k =
                                           imagekit::Clamp01((p.y - c.y) / (6.0f * s) + 0.5f);
                                       return imagekit::Mix(Hex(0xE6EAF5), Hex(0x6B7286), k);
                                   });
                }
            }
            // The padlock: a shackle arc over a rounded body with a keyhole.
            const Point body{22.0f * s, 26.0f * s};
            const auto shackle = [&](Point p)
            {
                const float d =
                    std::abs(imagekit::CircleDistance(p, {body.x, body.y - 4.0f * s}, 4.0f * s)) -
                    1.3f * s;
                // Below the arc's centre, the max removes the ring between that centre and 2 units
                // above body, so the shackle's sides stop there; what stays lower is covered by
                // the box painted after it.
                return p.y > body.y - 4.0f * s ? std::max(d, body.y - 2.0f * s - p.y) : d;
            };
            const auto box = [&](Point p)
            {
                return imagekit::RoundBoxDistance(p, {body.x, body.y + 2.0f * s}, 6.5f * s,
                                                  5.0f * s, 1.6f * s);
            };
            // A dark outline: the union of shackle and box grown by 0.9 units, painted first so
            // both sit on it.
            imagekit::Fill(
                image, [&](Point p) { return std::min(shackle(p), box(p)) - 0.9f * s; },
                Hex(0x0B0D1E, 0.85f));
            imagekit::Fill(image, shackle, Hex(0xC9CFDE));
            imagekit::Fill(image, box,
                           [&](Point p)
                           {
                               // The box runs from body - 3 to body + 7, so k goes from 0 at its
                               // top edge to 1 at its bottom edge.
                               const float k =
                                   imagekit::Clamp01((p.y - body.y + 3.0f * s) / (10.0f * s));
                               return imagekit::Mix(Hex(0xFFD97A), Hex(0xB7822A), k);
                           });
            imagekit::Fill(
                image,
                [&](Point p)
                {
                    // The keyhole: a 1.4-unit circle above a narrow stem reaching 3 units down.
                    return std::min(
                        imagekit::CircleDistance(p, {body.x, body.y + 1.2f * s}, 1.4f * s),
                        imagekit::SegmentDistance(p, {body.x, body.y + 1.2f * s},
                                                  {body.x, body.y + 4.2f * s}, 0.6f * s));
                },
                Hex(0x3A2A10));
        });
}

// Frost over a frozen next ball: a translucent ice pane (30 units: the cell shrunk by 5).
Image IceLock()
{
    const int size = 30;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            const Point c{15.0f * s, 15.0f * s};
            const auto pane = [&](Point p)
            { return imagekit::RoundBoxDistance(p, c, 14.0f * s, 14.0f * s, 5.0f * s); };
            imagekit::Fill(image, pane,
                           [&](Point p)
                           {
                               // A diagonal gradient from pale at the top-left to deeper blue at
                               // the bottom-right.
                               const float t = imagekit::Clamp01((p.x + p.y) / (30.0f * s * 2.0f));
                               return imagekit::Mix(Hex(0xE4F7FF, 0.55f), Hex(0x7CC8EC, 0.4f), t);
                           });
            // A white band from 0.1 to 1.5 units inside the pane's edge.
            imagekit::Fill(
                image, [&](Point p) { return std::abs(pane(p) + 0.8f * s) - 0.7f * s; },
                Hex(0xFFFFFF, 0.85f));
            // Frost streaks given as end points in units, scaled by s when drawn.
            const Point frost[][2] = {
                {{5, 9}, {12, 4}}, {{4, 20}, {17, 7}}, {{10, 26}, {25, 11}}, {{19, 25}, {26, 18}}};
            for (const auto& line : frost)
                imagekit::Fill(
                    image,
                    [&](Point p)
                    {
                        return imagekit::SegmentDistance(p, {line[0].x * s, line[0].y * s},
                                                         {line[1].x * s, line[1].y * s}, 0.6f * s);
                    },
                    Hex(0xFFFFFF, 0.5f));
            imagekit::Fill(
                image,
                [&](Point p)
                {
                    // A small white star sparkle at (8, 8), near the pane's top-left corner.
                    return imagekit::PolygonDistance(
                        p, imagekit::StarCorners({8.0f * s, 8.0f * s}, 4, 4.0f * s, 0.9f * s));
                },
                Hex(0xFFFFFF, 0.95f));
        });
}

// A cell glow: light along the inside of the tile's edge, clear in the middle.
Image EdgeGlow(const Color& color, float strength)
{
    return Image::Supersampled(
        kCell, kCell, kScale,
        [&](Image& image, float s)
        {
            const Point c{20.0f * s, 20.0f * s};
            imagekit::Fill(
                image,
                [&](Point p)
                { return imagekit::RoundBoxDistance(p, c, 18.5f * s, 18.5f * s, 5.0f * s); },
                [&](Point p)
                {
                    // d is the depth inside the tile. SmoothStep with its edges given high to low
                    // yields full strength at the edge, d = 0, fading to clear 8 units in; e.g.
                    // strength 0.55 starts at 0.55 alpha.
                    const float d =
                        -imagekit::RoundBoxDistance(p, c, 18.5f * s, 18.5f * s, 5.0f * s);
                    return imagekit::WithAlpha(color,
                                               strength * imagekit::SmoothStep(8.0f * s, 0.0f, d));
                });
        });
}

Image SelectionMarker()
{
    return Image::Supersampled(
        kCell, kCell, kScale,
        [&](Image& image, float s)
        {
            const Point c{20.0f * s, 20.0f * s};
            const auto frame = [&](Point p) {
                // A 2.6-unit stroke on the outline of a rounded square 35 units wide.
                return std::abs(imagekit::RoundBoxDistance(p, c, 17.5f * s, 17.5f * s, 7.0f * s)) -
                       1.3f * s;
            };
            // A gold glow from the stroke grown by 1 unit, blurred over 3 units.
            imagekit::Shadow(
                image, [&](Point p) { return frame(p) - 1.0f * s; },
                imagekit::WithAlpha(palette::Gold, 0.8f), static_cast<int>(3.0f * s));
            imagekit::Fill(image, frame,
                           [&](Point p) {
                               // Pale cream at the top of the 40-unit cell, shading to gold at its
                               // bottom.
                               return imagekit::Mix(Hex(0xFFF0C8), palette::Gold,
                                                    imagekit::Clamp01(p.y / (40.0f * s)));
                           });
        });
}

Image Suggestion(bool start)
{
    const Color color = Hex(0x7FE7FF);
    return Image::Supersampled(
        kCell, kCell, kScale,
        [&](Image& image, float s)
        {
            const Point c{20.0f * s, 20.0f * s};
            const auto dashes = [&](Point p)
            {
                const float angle = std::atan2(p.y - c.y, p.x - c.x);
                // angle / 2π * 12 counts twelve dash slots round the circle, and the added 12.5
                // keeps fmod's argument positive. Slot centres come out at dash = 0, with 0.5
                // midway between slots; e.g. at angle 0 the value is 12.5, fmod gives 0.5, and
                // dash is 0.
                const float dash =
                    std::abs(std::fmod(angle / (2.0f * kPi) * 12.0f + 12.5f, 1.0f) - 0.5f);
                const float ring = std::abs(imagekit::CircleDistance(p, c, 14.0f * s)) - 1.4f * s;
                // The start marker keeps only points where dash is below 0.3, so each 30-degree
                // slot holds 18 degrees of dash and 12 of gap. The factor 14s scales that to about
                // pixel size at the ring's radius. The end marker keeps the whole ring.
                return start ? std::max(ring, (dash - 0.3f) * 14.0f * s) : ring;
            };
            imagekit::Shadow(
                image, [&](Point p) { return dashes(p) - 1.0f * s; },
                imagekit::WithAlpha(color, 0.6f), static_cast<int>(2.0f * s));
            imagekit::Fill(image, dashes, color);
            // The end marker adds a solid 4-unit dot in the middle.
            if (!start)
                imagekit::Fill(
                    image, [&](Point p) { return imagekit::CircleDistance(p, c, 4.0f * s); },
                    imagekit::WithAlpha(color, 0.9f));
        });
}

// The frame around the 720 by 480 board: the board sits at (20, 20) inside it.
Image BoardFrame()
{
    // Drawn at full size with no supersampling, so the lengths below are pixels.
    const int width = 760;
    const int height = 520;
    Image image(width, height);
    const Point c{380.0f, 260.0f};
    imagekit::Shadow(
        image,
        [&](Point p) {
            // The shadow box is 4 pixels smaller each way than the frame and 4 pixels lower,
            // blurred over 6.
            return imagekit::RoundBoxDistance(p, {c.x, c.y + 4.0f}, 366.0f, 246.0f, 14.0f);
        },
        Hex(0x000000, 0.55f), 6);
    // The outer frame spans 10 to 750 across and 10 to 510 down.
    const auto outer = [&](Point p)
    { return imagekit::RoundBoxDistance(p, c, 370.0f, 250.0f, 14.0f); };
    imagekit::Fill(
        image, outer,
        [&](Point p)
        { return imagekit::Mix(Hex(0x3A4384), Hex(0x222852), imagekit::Clamp01(p.y / 520.0f)); });
    imagekit::Fill(
        image, [&](Point p) { return std::abs(outer(p) + 0.5f) - 0.5f; }, Hex(0x7D8AE0, 0.8f));
    // The dark well spans 18 to 742 by 18 to 502, leaving a 2-pixel margin round the 720 by 480
    // board placed at (20, 20).
    imagekit::Fill(
        image, [&](Point p) { return imagekit::RoundBoxDistance(p, c, 362.0f, 242.0f, 6.0f); },
        Hex(0x070814));
    return image;
}
} // namespace

Image BoardPainter::Cell(int step)
{
    // Offsets of 0 put the cell at the picture's top-left corner.
    return Image::Supersampled(kCell, kCell, kScale,
                               [&](Image& image, float s)
                               { PaintCell(image, s, step, 0.0f, 0.0f); });
}

void BoardPainter::Write(AssetWriter& writer)
{
    writer.Png("data/gfx/grid_block.png", Cell(0));
    // Counters 1, 2 and 3 in the top-left, top-right and bottom-left quarters; the brightest look
    // fills the last quarter.
    Image quarters(2 * kCell, 2 * kCell);
    // Cell(step) goes to column step % 2 and row step / 2: step 0 at the top-left, 1 top-right, 2
    // bottom-left and 3 bottom-right.
    for (int step = 0; step < 4; ++step)
        quarters.Draw(Cell(step), (step % 2) * kCell, (step / 2) * kCell);
    writer.Png("data/gfx/backgrounds/grid_blocks.png", quarters);
    writer.Png("data/gfx/marker.png", SelectionMarker());
    // The same edge glow in two colours: pale blue for the selected cell and gold for the
    // highlight.
    writer.Png("data/gfx/backgrounds/selected_marker.png", EdgeGlow(Hex(0xC9D1FF), 0.55f));
    writer.Png("data/gfx/highlight.png", EdgeGlow(palette::Gold, 0.45f));
    // The two pointer rings differ only in colour, taken from palette::Balls entries 3 and 0.
    writer.Png("data/gfx/pointer_yes.png", Ring(kCell, 15.0f, 2.6f, palette::Balls[3], 0.7f));
    writer.Png("data/gfx/pointer_no.png", Ring(kCell, 15.0f, 2.6f, palette::Balls[0], 0.7f));
    writer.Png("data/gfx/lock.png", Lock());
    writer.Png("data/gfx/balls/ice_lock.png", IceLock());
    writer.Png("data/gfx/suggest_start.png", Suggestion(true));
    writer.Png("data/gfx/suggest_end.png", Suggestion(false));
    writer.Png("data/gfx/backgrounds/board_frame.png", BoardFrame());
}

} // namespace imagegen
