/*
 * Paints game balls as lit spheres with signed-distance fills. Paint fills a disc whose colour
 * comes from Base, the flat colour of the ball's kind at a point given in radius units, passed
 * through Lit, which adds diffuse shading, a darkened rim, bounced light, a gloss and a specular
 * point; it then draws the kind's emblem on top. m_look selects the kind, colour, phase, fuse and
 * spark. PrepareMark fills m_markCorners, which MarkDistance reads for three of the shapes, so
 * PaintMark calls it first. PaintShadow paints onto whatever is already there, so it belongs
 * before Paint when the shadow should lie beneath the ball.
 */
#include "tools/imagegen/BallPainter.h"

#include "tools/imagegen/Palette.h"
#include "tools/imagekit/Noise.h"

#include <algorithm>
#include <cmath>

namespace imagegen
{
using imagekit::Clamp01;
using imagekit::Color;
using imagekit::Image;
using imagekit::Mix;
using imagekit::Point;
using imagekit::Shade;
using imagekit::SmoothStep;

namespace
{
constexpr float kPi = 3.14159265f;

struct Vec3
{
    float x, y, z;
};

// Applied here only to the two nonzero constants below.
Vec3 Normalised(Vec3 v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The light comes from the upper left (y grows downwards) and towards the viewer; kHalfway lies
// between it and the view direction (0, 0, 1) and aims the specular point.
const Vec3 kLight = Normalised({-0.5f, -0.65f, 0.6f});
const Vec3 kHalfway = Normalised({kLight.x, kLight.y, kLight.z + 1.0f});

// The marks' size against the ball's radius.
constexpr float kMarkSize = 0.4f;

// Moves the colour towards white but keeps its alpha: 0 leaves it unchanged, 1 gives white.
Color Lighter(const Color& c, float amount)
{
    return Mix(c, Color{1, 1, 1, c.a}, amount);
}

// Clamping lets strong highlights saturate to white instead of leaving the 0 to 1 range.
Color Add(const Color& c, float amount)
{
    return {Clamp01(c.r + amount), Clamp01(c.g + amount), Clamp01(c.b + amount), c.a};
}

// The crack lines of the stone, in units of the radius.
const std::vector<std::vector<Point>> kCracks = {
    {{-0.12f, -0.92f}, {0.04f, -0.42f}, {-0.10f, -0.02f}, {0.14f, 0.38f}, {0.02f, 0.9f}},
    {{0.04f, -0.42f}, {0.42f, -0.22f}, {0.86f, -0.32f}},
    {{-0.10f, -0.02f}, {-0.48f, 0.22f}, {-0.82f, 0.18f}},
    {{0.14f, 0.38f}, {0.5f, 0.52f}},
};
} // namespace

// nx and ny are offsets from the centre divided by the radius, so the ball covers nx² + ny² <= 1.
Color BallPainter::Base(float nx, float ny) const
{
    switch (m_look.kind)
    {
    case BallKind::Hameleon:
    {
        const float r = std::sqrt(nx * nx + ny * ny);
        // The hue follows the angle around the centre, one full turn of hue per revolution,
        // twisted by 0.45 of a turn at the rim and shifted by phase, so animating phase turns the
        // colours.
        const float angle = std::atan2(ny, nx) / (2.0f * kPi);
        return imagekit::Hsv(angle + 0.45f * r + m_look.phase, 0.72f, 1.0f);
    }
    case BallKind::Bomb:
        return imagekit::Hex(0x2C313D);
    case BallKind::Bad:
    {
        // The fixed seed 11 and offsets give every bad ball the same grain, which scales the grey
        // by 0.8 + 0.4 × grain.
        const float grain = imagekit::FractalNoise(nx * 3.0f + 7.0f, ny * 3.0f + 3.0f, 4, 11);
        return Shade(imagekit::Hex(0x8E939D), 0.8f + 0.4f * grain);
    }
    case BallKind::Freeze:
        return imagekit::Hex(0xCDEFFF);
    // Colour and Remover balls reach this case and index palette::Balls by m_look.colour, which
    // must be within the palette.
    default:
        return palette::Balls[static_cast<size_t>(m_look.colour)];
    }
}

Color BallPainter::Lit(const Color& base, float nx, float ny) const
{
    // Clamping r² to 1 gives antialiased pixels just outside the edge a rim normal with z = 0
    // instead of the square root of a negative number.
    const float r2 = std::min(nx * nx + ny * ny, 1.0f);
    const float r = std::sqrt(r2);
    // The normal of a hemisphere facing the viewer: (0, 0, 1) at the centre, flat at the rim.
    const Vec3 normal{nx, ny, std::sqrt(1.0f - r2)};
    const bool metal = m_look.kind == BallKind::Bomb;
    const bool stone = m_look.kind == BallKind::Bad;

    const float diffuse = std::max(0.0f, Dot(normal, kLight));
    // An ambient 0.42 plus up to 0.7 diffuse, so the lit side can be 12% brighter than the base
    // and the far side 58% darker.
    Color c = Shade(base, 0.42f + 0.7f * diffuse);
    // The far rim falls into shade; light bounced from the board lifts the bottom edge.
    const float away = Clamp01(0.5f + 0.5f * (nx * 0.6f + ny * 0.8f));
    c = Shade(c, 1.0f - 0.3f * SmoothStep(0.55f, 1.0f, r) * away);
    // Bounced light lifts only the lower half (ny > 0), mixing up to 45% of a lighter base in at
    // the bottom edge.
    c = Mix(c, Lighter(base, 0.25f), 0.45f * SmoothStep(0.55f, 1.0f, r) * Clamp01(ny));
    if (metal)
    {
        // A horizon reflected in polished metal.
        const float band = SmoothStep(0.35f, 0.0f, std::abs(ny + 0.05f)) * (1.0f - r2 * 0.6f);
        c = Mix(c, imagekit::Hex(0x7D889E), 0.35f * band);
    }

    // One soft broad gloss towards the light and one sharp specular point inside it.
    const float shimmer = 0.85f + 0.15f * std::sin(m_look.phase * 2.0f * kPi);
    // The gloss is an ellipse centred at (-0.34, -0.46) with half-axes 0.46 and 0.3, full at its
    // centre and gone at its edge.
    const float gx = (nx + 0.34f) / 0.46f;
    const float gy = (ny + 0.46f) / 0.3f;
    const float gloss = SmoothStep(1.0f, 0.0f, std::sqrt(gx * gx + gy * gy));
    c = Lighter(c, gloss * (stone ? 0.12f : 0.38f) * shimmer);
    // Higher shininess shrinks the specular point: metal gets the sharpest and brightest one,
    // stone a broad faint one.
    const float shininess = metal ? 70.0f : stone ? 10.0f : 45.0f;
    const float strength = metal ? 1.0f : stone ? 0.18f : 0.75f;
    const float specular = std::pow(std::max(0.0f, Dot(normal, kHalfway)), shininess);
    return Add(c, specular * strength * shimmer);
}

void BallPainter::Paint(Image& image, Point centre, float radius)
{
    // The outline is the darkened centre colour; freeze uses a fixed blue because its base is near
    // white, and the bomb's already dark base is darkened less.
    const Color outline =
        Shade(m_look.kind == BallKind::Freeze ? imagekit::Hex(0x5BA7C9) : Base(0.0f, 0.0f),
              m_look.kind == BallKind::Bomb ? 0.5f : 0.42f);
    // At least 1.2 pixels: radius 17 gives 1.2, radius 40 gives 2.4.
    const float outlineWidth = std::max(1.2f, radius * 0.06f);
    // The bounds are padded by 2 to 3 pixels so that the antialiased edge falls inside them after
    // truncation.
    const int left = static_cast<int>(centre.x - radius - 2.0f);
    const int top = static_cast<int>(centre.y - radius - 2.0f);
    const int right = static_cast<int>(centre.x + radius + 3.0f);
    const int bottom = static_cast<int>(centre.y + radius + 3.0f);
    imagekit::Fill(
        image, [&](Point p) { return imagekit::CircleDistance(p, centre, radius); },
        [&](Point p)
        {
            const float nx = (p.x - centre.x) / radius;
            const float ny = (p.y - centre.y) / radius;
            Color c = Lit(Base(nx, ny), nx, ny);
            // edge is the depth inside the rim; the outline mix is 0.8 at the rim and fades out at
            // outlineWidth inside.
            const float edge = radius - imagekit::Length(p.x - centre.x, p.y - centre.y);
            c = Mix(c, outline, 0.8f * SmoothStep(outlineWidth, 0.0f, edge));
            if (m_look.kind == BallKind::Freeze)
                c.a = 0.8f + 0.2f * SmoothStep(0.4f, 1.0f, imagekit::Length(nx, ny));
            return c;
        },
        left, top, right, bottom);

    // Emblems are painted after the body so that they lie on top; the Hameleon ball has none.
    switch (m_look.kind)
    {
    case BallKind::Colour:
        PaintMark(image, centre, radius);
        break;
    case BallKind::Remover:
        PaintMark(image, centre, radius);
        PaintArrowRing(image, centre, radius);
        break;
    case BallKind::Bad:
        PaintCracks(image, centre, radius);
        break;
    case BallKind::Freeze:
        PaintSnowflake(image, centre, radius);
        break;
    case BallKind::Bomb:
        PaintFuse(image, centre, radius);
        break;
    case BallKind::Hameleon:
        break;
    }
}

void BallPainter::PaintShadow(Image& image, Point centre, float radius, float lift)
{
    // The shadow shrinks as the ball lifts, from full size at lift 0 to 0.75 once lift reaches a
    // third of the radius: radius 30 and lift 5 give 0.875; its alpha, 0.42 × spread, fades with
    // it.
    const float spread = 1.0f - 0.25f * Clamp01(lift / radius * 3.0f);
    const Point ground{centre.x, centre.y + radius * 0.84f};
    imagekit::Shadow(
        image,
        [&](Point p) {
            return imagekit::EllipseDistance(p, ground, radius * 0.74f * spread,
                                             radius * 0.2f * spread);
        },
        imagekit::Hex(0x000000, 0.42f * spread), std::max(2, static_cast<int>(radius * 0.12f)));
}

float BallPainter::MarkDistance(Point p, Point centre, float radius) const
{
    // The mark is 0.4 radius in size, its centre nudged down by 3% of the radius.
    const float s = radius * kMarkSize;
    const Point c{centre.x, centre.y + radius * 0.03f};
    // Each colour index has its own shape, so balls can be told apart without colour; any index
    // from 6 upwards gives the cross.
    switch (m_look.colour)
    {
    case 0: // dot
        return imagekit::CircleDistance(p, c, s * 0.62f);
    case 1: // ring
        // The absolute distance to a circle of radius 0.68 s, less 0.2 s, gives a ring 0.4 s
        // thick.
        return std::abs(imagekit::CircleDistance(p, c, s * 0.68f)) - s * 0.2f;
    case 2: // triangle
        // The triangle, diamond and star read m_markCorners, which PrepareMark must have built for
        // the same centre and radius.
        return imagekit::PolygonDistance(p, m_markCorners);
    case 3: // square
        return imagekit::RoundBoxDistance(p, c, s * 0.62f, s * 0.62f, s * 0.12f);
    case 4: // diamond
        return imagekit::PolygonDistance(p, m_markCorners);
    case 5: // star
        return imagekit::PolygonDistance(p, m_markCorners);
    default: // cross
        return std::min(imagekit::SegmentDistance(p, {c.x - s * 0.7f, c.y - s * 0.7f},
                                                  {c.x + s * 0.7f, c.y + s * 0.7f}, s * 0.2f),
                        imagekit::SegmentDistance(p, {c.x + s * 0.7f, c.y - s * 0.7f},
                                                  {c.x - s * 0.7f, c.y + s * 0.7f}, s * 0.2f));
    }
}

// Only colours 2, 4 and 5 build corners; the others leave m_markCorners as it was, and their
// shapes never read it.
void BallPainter::PrepareMark(Point centre, float radius)
{
    const float s = radius * kMarkSize;
    const Point c{centre.x, centre.y + radius * 0.03f};
    if (m_look.colour == 2)
        m_markCorners = {{c.x, c.y - s * 0.95f},
                         {c.x + s * 0.88f, c.y + s * 0.62f},
                         {c.x - s * 0.88f, c.y + s * 0.62f}};
    else if (m_look.colour == 4)
        m_markCorners = {
            {c.x, c.y - s}, {c.x + s * 0.8f, c.y}, {c.x, c.y + s}, {c.x - s * 0.8f, c.y}};
    else if (m_look.colour == 5)
        m_markCorners = imagekit::StarCorners(c, 5, s * 1.02f, s * 0.44f);
}

void BallPainter::PaintMark(Image& image, Point centre, float radius)
{
    PrepareMark(centre, radius);
    // Read at a glance at 34 units and in grey: a dark mark on the light colours and a light one
    // on the dark colours, each in a rim of the other tone, raised by a shadow to the bottom
    // right.
    const Color base = Base(0.0f, 0.0f);
    // Rec. 709 luminance weights; a base brighter than 0.55 counts as light and gets the dark
    // mark.
    const bool lightBall = 0.2126f * base.r + 0.7152f * base.g + 0.0722f * base.b > 0.55f;
    const Color face = lightBall ? Shade(base, 0.22f) : Lighter(base, 0.88f);
    const Color rim = lightBall ? Lighter(base, 0.55f) : Shade(base, 0.3f);
    const float outline = std::max(0.8f, radius * 0.05f);
    const float offset = std::max(1.0f, radius * 0.05f);
    // Returns the mark's distance moved by (dx, dy) and grown by grow on every side; the inner
    // lambda copies the three numbers because the outer call's parameters end with it.
    const auto distance = [&](float dx, float dy, float grow)
    {
        return [&, dx, dy, grow](Point p) {
            return MarkDistance({p.x - dx, p.y - dy}, centre, radius) - grow;
        };
    };
    // The bounds of ±0.6 radius hold the largest mark, the star at about 0.41 radius, together
    // with its rim and offset shadow.
    const int left = static_cast<int>(centre.x - radius * 0.6f);
    const int top = static_cast<int>(centre.y - radius * 0.6f);
    const int right = static_cast<int>(centre.x + radius * 0.6f);
    const int bottom = static_cast<int>(centre.y + radius * 0.6f);
    // Three layers from back to front: a shadow moved down-right and grown by the outline, the rim
    // grown by the outline, then the face.
    imagekit::Fill(
        image, distance(offset, offset, outline),
        [&](Point) { return imagekit::WithAlpha(Shade(base, 0.2f), 0.6f); }, left, top, right,
        bottom);
    imagekit::Fill(
        image, distance(0.0f, 0.0f, outline),
        [&](Point) { return imagekit::WithAlpha(rim, 0.95f); }, left, top, right, bottom);
    imagekit::Fill(
        image, distance(0.0f, 0.0f, 0.0f), [&](Point) { return face; }, left, top, right, bottom);
}

void BallPainter::PaintCracks(Image& image, Point centre, float radius) const
{
    // Each crack is a dark groove with a lit lower lip.
    for (int pass = 0; pass < 2; ++pass)
    {
        // Pass 0 lays a light lip moved down-right by 3.5% of the radius; pass 1 draws the dark
        // groove in place over it, so only the lip's lower edge shows.
        const float shift = pass == 0 ? radius * 0.035f : 0.0f;
        const Color color =
            pass == 0 ? imagekit::Hex(0xC9CDD6, 0.55f) : imagekit::Hex(0x2E3138, 0.9f);
        for (const std::vector<Point>& crack : kCracks)
            for (size_t i = 0; i + 1 < crack.size(); ++i)
            {
                // Segments narrow along each crack: 0.045 radius for the first, 0.037 for the
                // second, down to 0.021 for the fourth.
                const float width = radius * (0.045f - 0.008f * static_cast<float>(i));
                const Point a{centre.x + crack[i].x * radius + shift,
                              centre.y + crack[i].y * radius + shift};
                const Point b{centre.x + crack[i + 1].x * radius + shift,
                              centre.y + crack[i + 1].y * radius + shift};
                imagekit::Fill(
                    image,
                    [&](Point p)
                    {
                        // The max intersects the groove with a disc of 0.96 radius, so cracks stop
                        // just inside the rim.
                        return std::max(imagekit::SegmentDistance(p, a, b, width),
                                        imagekit::CircleDistance(p, centre, radius * 0.96f));
                    },
                    [&](Point) { return color; }, static_cast<int>(std::min(a.x, b.x) - width - 2),
                    static_cast<int>(std::min(a.y, b.y) - width - 2),
                    static_cast<int>(std::max(a.x, b.x) + width + 3),
                    static_cast<int>(std::max(a.y, b.y) + width + 3));
            }
    }
}

void BallPainter::PaintSnowflake(Image& image, Point centre, float radius) const
{
    const float arm = radius * 0.46f;
    const float width = std::max(0.8f, radius * 0.04f);
    const auto flake = [&](Point p)
    {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i)
        {
            // Six arms 60 degrees apart; phase turns them by up to one arm spacing, so phase 1
            // looks the same as 0.
            const float angle = kPi / 3.0f * static_cast<float>(i) + m_look.phase * kPi / 3.0f;
            const Point dir{std::cos(angle), std::sin(angle)};
            const Point tip{centre.x + dir.x * arm, centre.y + dir.y * arm};
            d = std::min(d, imagekit::SegmentDistance(p, centre, tip, width));
            // Two twigs branch 0.7 radians to either side at 60% along each arm, each 0.3 arm
            // long.
            const Point fork{centre.x + dir.x * arm * 0.6f, centre.y + dir.y * arm * 0.6f};
            for (float side : {-1.0f, 1.0f})
            {
                const float a = angle + side * 0.7f;
                const Point twig{fork.x + std::cos(a) * arm * 0.3f,
                                 fork.y + std::sin(a) * arm * 0.3f};
                d = std::min(d, imagekit::SegmentDistance(p, fork, twig, width * 0.85f));
            }
        }
        return d;
    };
    const int left = static_cast<int>(centre.x - arm - 3.0f);
    const int top = static_cast<int>(centre.y - arm - 3.0f);
    const int right = static_cast<int>(centre.x + arm + 4.0f);
    const int bottom = static_cast<int>(centre.y + arm + 4.0f);
    // A faint blue copy moved 0.8 pixels down-right sits under the white flake as its shadow.
    imagekit::Fill(
        image,
        [&](Point p) {
            return flake({p.x - 0.8f, p.y - 0.8f});
        },
        [](Point) { return imagekit::Hex(0x6FB6D8, 0.55f); }, left, top, right, bottom);
    imagekit::Fill(
        image, flake, [](Point) { return imagekit::Hex(0xFFFFFF, 0.92f); }, left, top, right,
        bottom);
}

void BallPainter::PaintArrowRing(Image& image, Point centre, float radius) const
{
    // Three arcs chasing each other clockwise, each led by an arrowhead.
    const float ring = radius * 0.68f;
    const float width = radius * 0.07f;
    std::vector<std::vector<Point>> heads;
    for (int i = 0; i < 3; ++i)
    {
        // The arcs start a third of a turn apart and rotate by phase / 3 turns, so phase 1 moves
        // each onto the next.
        const float start = 2.0f * kPi * (static_cast<float>(i) / 3.0f + m_look.phase / 3.0f);
        // Each arc spans 0.2 of a turn; its head's tip lies 0.28 radians past the end, with base
        // corners 2.6 widths either side of the ring.
        const float baseAngle = start + 2.0f * kPi * 0.2f;
        const float tipAngle = baseAngle + 0.28f;
        heads.push_back(
            {{centre.x + std::cos(tipAngle) * ring, centre.y + std::sin(tipAngle) * ring},
             {centre.x + std::cos(baseAngle) * (ring + width * 2.6f),
              centre.y + std::sin(baseAngle) * (ring + width * 2.6f)},
             {centre.x + std::cos(baseAngle) * (ring - width * 2.6f),
              centre.y + std::sin(baseAngle) * (ring - width * 2.6f)}});
    }
    const auto arrows = [&](Point p)
    {
        const float dx = p.x - centre.x;
        const float dy = p.y - centre.y;
        float d = 1e9f;
        for (int i = 0; i < 3; ++i)
        {
            const float start = 2.0f * kPi * (static_cast<float>(i) / 3.0f + m_look.phase / 3.0f);
            const float span = 2.0f * kPi * 0.2f;
            float rel = std::atan2(dy, dx) - start;
            // rel is wrapped into [0, 2π), so an arc that crosses the seam of atan2 at ±π is still
            // found.
            rel -= 2.0f * kPi * std::floor(rel / (2.0f * kPi));
            if (rel <= span)
                d = std::min(d, std::abs(imagekit::Length(dx, dy) - ring) - width);
            // Round caps close both ends of each arc.
            for (float end : {start, start + span})
            {
                const Point cap{centre.x + std::cos(end) * ring, centre.y + std::sin(end) * ring};
                d = std::min(d, imagekit::CircleDistance(p, cap, width));
            }
            d = std::min(d, imagekit::PolygonDistance(p, heads[static_cast<size_t>(i)]));
        }
        return d;
    };
    const int left = static_cast<int>(centre.x - radius);
    const int top = static_cast<int>(centre.y - radius);
    const int right = static_cast<int>(centre.x + radius + 1.0f);
    const int bottom = static_cast<int>(centre.y + radius + 1.0f);
    // A dark copy grown by 3.5% of the radius lies behind the white arrows.
    imagekit::Fill(
        image, [&](Point p) { return arrows(p) - radius * 0.035f; },
        [](Point) { return imagekit::Hex(0x151826, 0.45f); }, left, top, right, bottom);
    imagekit::Fill(
        image, arrows, [](Point) { return imagekit::Hex(0xFFFFFF, 0.96f); }, left, top, right,
        bottom);
}

void BallPainter::PaintFuse(Image& image, Point centre, float radius) const
{
    // A brass cap on the top right, a curled cord out of it and, when lit, a spark at its end.
    const float capAngle = -kPi * 0.3f;
    // -0.3π is up and to the right, as y grows downwards; the cap sits 0.9 radius from the centre.
    const Point cap{centre.x + std::cos(capAngle) * radius * 0.9f,
                    centre.y + std::sin(capAngle) * radius * 0.9f};
    imagekit::Fill(
        image,
        [&](Point p) {
            return imagekit::RoundBoxDistance(p, cap, radius * 0.2f, radius * 0.2f, radius * 0.06f);
        },
        [&](Point p)
        {
            // The cap shades from light brass at its top to dark at its bottom over 0.4 radius.
            const float t = Clamp01((p.y - cap.y) / (radius * 0.4f) + 0.5f);
            return Mix(imagekit::Hex(0xE8CB8A), imagekit::Hex(0x8C6A36), t);
        });
    const Point start{cap.x + radius * 0.06f, cap.y - radius * 0.14f};
    const Point control{cap.x + radius * 0.1f, cap.y - radius * 0.55f};
    const Point end{cap.x + radius * 0.5f, cap.y - radius * 0.36f};
    // along evaluates a quadratic Bézier curve from start through control towards end.
    const auto along = [&](float t)
    {
        const float u = 1.0f - t;
        return Point{u * u * start.x + 2 * u * t * control.x + t * t * end.x,
                     u * u * start.y + 2 * u * t * control.y + t * t * end.y};
    };
    // fuse is the share of the cord that remains, drawn from t = 0 to t = left in 12 straight
    // pieces, so it shortens from its free end towards the cap.
    const float left = Clamp01(m_look.fuse);
    const float width = std::max(1.0f, radius * 0.055f);
    const auto cord = [&](Point p)
    {
        float d = 1e9f;
        const int steps = 12;
        for (int i = 0; i < steps; ++i)
        {
            const float t0 = left * static_cast<float>(i) / steps;
            const float t1 = left * static_cast<float>(i + 1) / steps;
            d = std::min(d, imagekit::SegmentDistance(p, along(t0), along(t1), width));
        }
        return d;
    };
    imagekit::Fill(
        image, [&](Point p) { return cord(p) - 0.8f; }, imagekit::Hex(0x3B2E1E, 0.8f));
    imagekit::Fill(image, cord, imagekit::Hex(0xE0CFA6));
    // A spark of 0 or less leaves the cord unlit.
    if (m_look.spark <= 0.0f)
        return;
    const Point spark = along(left);
    // The glow grows from 0.14 to 0.44 radius as spark goes from 0 to 1, centred on the cord's
    // burning end.
    const float glow = radius * (0.14f + 0.3f * m_look.spark);
    imagekit::Fill(
        image, [&](Point p) { return imagekit::CircleDistance(p, spark, glow); },
        [&](Point p)
        {
            const float t = imagekit::Length(p.x - spark.x, p.y - spark.y) / glow;
            // Alpha falls quadratically from 0.8 at the centre to 0 at the glow's edge.
            return imagekit::Hex(0xFFB020, 0.8f * (1.0f - t) * (1.0f - t));
        });
    const std::vector<Point> rays =
        imagekit::StarCorners(spark, 4, glow * 1.1f, glow * 0.22f, m_look.phase * kPi);
    imagekit::Fill(
        image, [&](Point p) { return imagekit::PolygonDistance(p, rays); },
        imagekit::Hex(0xFFF3C4, 0.95f));
    // A white core a quarter of the glow's radius.
    imagekit::Fill(
        image, [&](Point p) { return imagekit::CircleDistance(p, spark, glow * 0.25f); },
        imagekit::Hex(0xFFFFFF));
}

} // namespace imagegen
