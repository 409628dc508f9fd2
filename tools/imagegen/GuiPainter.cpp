/*
 * Paints the interface pictures and writes them as PNGs: buttons in four states, panels, dialogs,
 * check and radio boxes, slider and progress parts, fields, a row band and icons. A Look selects a
 * Face through FaceOf, and PaintFace turns that Face into a button. The other pictures use the
 * same signed distance shapes, where max(a, -b) keeps the part of a outside b, and abs(d + k) - k
 * makes a band 2k wide just inside an edge. Most pictures are supersampled at kScale, with s
 * converting units to pixels; Panel and Dialog draw at full size in plain pixels. Write is the
 * entry point and names every file.
 */
#include "tools/imagegen/GuiPainter.h"

#include "tools/imagegen/Palette.h"
#include "tools/imagekit/Shapes.h"

#include <cmath>
#include <string>

namespace imagegen
{
using imagekit::Color;
using imagekit::Hex;
using imagekit::Image;
using imagekit::Point;

namespace
{
constexpr int kScale = 2;

// Everything PaintFace needs for one button state; the three colours are 0xRRGGBB values handed to
// Hex.
struct Face
{
    uint32_t top;
    uint32_t bottom;
    uint32_t rim;
    float shine;  // the light line along the top inside edge
    float shadow; // the drop shadow below
    float glow;   // a halo around the rim
    float drop;   // units the body sits lower
    // Alpha of the body and of the rim.
    float opacity;
};

Face FaceOf(Look look)
{
    // Normal and any other Look fall to the default. Only Hover glows, only Pressed drops by a
    // unit and loses its shine and shadow, and Disabled is drawn at 70 percent opacity.
    switch (look)
    {
    case Look::Hover:
        return {0x5B69C8, 0x36408E, 0xB4BEFF, 0.4f, 0.5f, 0.55f, 0.0f, 1.0f};
    case Look::Pressed:
        return {0x262D66, 0x353F88, 0x6C78CC, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
    case Look::Disabled:
        return {0x33385A, 0x292D48, 0x474D72, 0.1f, 0.25f, 0.0f, 0.0f, 0.7f};
    default:
        return {0x4A57AC, 0x2C3476, 0x7F8BE0, 0.3f, 0.5f, 0.0f, 0.0f, 1.0f};
    }
}

// A rounded body with a vertical gradient, a one-unit rim, shine, shadow and glow.
void PaintFace(Image& image, float s, float width, float height, float radius, const Face& face)
{
    // The body is centred 2 units above the picture's middle, moved down by drop, which leaves
    // room below for the shadow; e.g. height 50 gives 23.5 units from the top, or 24.5 when
    // pressed.
    const Point c{width * s / 2.0f, (height - 4.0f + 2.0f * face.drop) * s / 2.0f + 0.5f * s};
    // Half sizes fall 2 and 2.5 units short of the picture's halves, so a 240 by 50 button's body
    // spans 236 by 45 units.
    const float hw = (width / 2.0f - 2.0f) * s;
    const float hh = (height / 2.0f - 2.5f) * s;
    const auto body = [&](Point p) { return imagekit::RoundBoxDistance(p, c, hw, hh, radius * s); };
    // The glow is the body grown by half a unit and blurred over 2 units.
    if (face.glow > 0.0f)
        imagekit::Shadow(
            image, [&](Point p) { return body(p) - 0.5f * s; }, Hex(0x8C98FF, face.glow),
            static_cast<int>(2.0f * s));
    if (face.shadow > 0.0f)
        imagekit::Shadow(
            image,
            [&](Point p) {
                // Evaluating at p.y - 2 draws the body 2 units lower, as the drop shadow.
                return body({p.x, p.y - 2.0f * s});
            },
            Hex(0x000000, face.shadow), static_cast<int>(2.0f * s));
    imagekit::Fill(image, body,
                   [&](Point p)
                   {
                       // 0 at the body's top edge and 1 at its bottom.
                       const float t = imagekit::Clamp01((p.y - (c.y - hh)) / (2.0f * hh));
                       // A glassy step: the upper half lighter, bending into the lower tone.
                       const float bend = t < 0.5f ? t * 0.8f : 0.4f + (t - 0.5f) * 1.2f;
                       // bend runs from 0 to 0.4 over the upper half and from 0.4 to 1 over the
                       // lower, so the lower half changes tone faster; e.g. t = 0.75 gives 0.7.
                       return imagekit::WithAlpha(
                           imagekit::Mix(Hex(face.top), Hex(face.bottom), bend), face.opacity);
                   });
    if (face.shine > 0.0f)
        imagekit::Fill(
            image,
            [&](Point p) {
                // The body minus itself moved 1.2 units down leaves a 1.2-unit crescent along the
                // top edge.
                return std::max(body(p), -body({p.x, p.y - 1.2f * s}));
            },
            Hex(0xFFFFFF, face.shine));
    if (face.drop > 0.0f)
        imagekit::Fill(
            image,
            [&](Point p) {
                // On a pressed button the same cut, 2.5 units deep, darkens the top so the button
                // reads as pushed in.
                return std::max(body(p), -body({p.x, p.y - 2.5f * s}));
            },
            Hex(0x05060F, 0.45f));
    // A one-unit band just inside the body's edge, faded like the body for Disabled.
    imagekit::Fill(
        image, [&](Point p) { return std::abs(body(p) + 0.5f * s) - 0.5f * s; },
        imagekit::WithAlpha(Hex(face.rim), face.opacity));
}

// An inset field (edit box, list, groove): darker than its surroundings, shaded at the top.
Image Field(int width, int height, float radius, uint32_t rim, float rimAlpha)
{
    return Image::Supersampled(
        width, height, kScale,
        [&](Image& image, float s)
        {
            const Point c{static_cast<float>(width) * s / 2.0f,
                          static_cast<float>(height) * s / 2.0f};
            // Half a unit in from each side, so the picture's border does not cut the rim.
            const float hw = static_cast<float>(width) * s / 2.0f - 0.5f * s;
            const float hh = static_cast<float>(height) * s / 2.0f - 0.5f * s;
            const auto field = [&](Point p)
            { return imagekit::RoundBoxDistance(p, c, hw, hh, radius * s); };
            imagekit::Fill(image, field, Hex(0x10132A, 0.92f));
            imagekit::Fill(
                image,
                [&](Point p)
                {
                    // The part of the field not covered by a copy moved 2.5 units down: shade
                    // along its top inside edge.
                    return std::max(field(p), -imagekit::RoundBoxDistance(p, {c.x, c.y + 2.5f * s},
                                                                          hw, hh, radius * s));
                },
                Hex(0x000000, 0.4f));
            imagekit::Fill(
                image, [&](Point p) { return std::abs(field(p) + 0.5f * s) - 0.5f * s; },
                Hex(rim, rimAlpha));
        });
}

// A flat band behind a table row: no gloss, so the text over it stays clear.
Image RowHighlight(int width, int height)
{
    return Image::Supersampled(
        width, height, kScale,
        [&](Image& image, float s)
        {
            const Point c{static_cast<float>(width) * s / 2.0f,
                          static_cast<float>(height) * s / 2.0f};
            // Half sizes of c.x and c.y less half a unit, so the band fills the picture.
            const auto band = [&](Point p)
            { return imagekit::RoundBoxDistance(p, c, c.x - 0.5f * s, c.y - 0.5f * s, 6.0f * s); };
            imagekit::Fill(image, band, Hex(0x4C5AB8, 0.55f));
            imagekit::Fill(
                image, [&](Point p) { return std::abs(band(p) + 0.5f * s) - 0.5f * s; },
                Hex(0x7A86D0, 0.8f));
        });
}

Image Bar(int width, int height, uint32_t left, uint32_t right)
{
    return Image::Supersampled(
        width, height, kScale,
        [&](Image& image, float s)
        {
            const float h = static_cast<float>(height) * s;
            const float w = static_cast<float>(width) * s;
            const Point c{w / 2.0f, h / 2.0f};
            const auto bar = [&](Point p)
            {
                // A corner radius equal to the half height makes a capsule with fully round ends.
                return imagekit::RoundBoxDistance(p, c, w / 2.0f - 1.5f * s, h / 2.0f - 1.5f * s,
                                                  h / 2.0f - 1.5f * s);
            };
            imagekit::Fill(image, bar,
                           [&](Point p)
                           {
                               // A horizontal blend from left at x = 0 to right at the far edge.
                               Color color =
                                   imagekit::Mix(Hex(left), Hex(right), imagekit::Clamp01(p.x / w));
                               // A rounded look: lighter on top.
                               const float k = 1.15f - 0.35f * imagekit::Clamp01(p.y / h);
                               // k runs from 1.15 at the top to 0.8 at the bottom.
                               return imagekit::Shade(color, k);
                           });
            imagekit::Fill(
                image,
                [&](Point p)
                {
                    // A gloss streak 0.3 of the height down, running between the round ends and
                    // clipped to the bar; on a 12-unit bar it sits 3.6 units down and is 2.88
                    // units thick.
                    return std::max(bar(p),
                                    imagekit::SegmentDistance(p, {h * 0.5f, h * 0.3f},
                                                              {w - h * 0.5f, h * 0.3f}, h * 0.12f));
                },
                Hex(0xFFFFFF, 0.35f));
        });
}

Image Checkbox(Look look, bool mark)
{
    const int size = 28;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            const Point c{14.0f * s, 14.0f * s};
            // With mark set, only the tick is drawn, with no box under it.
            if (mark)
            {
                const auto tick = [&](Point p)
                {
                    return std::min(imagekit::SegmentDistance(p, {7.5f * s, 14.5f * s},
                                                              {12.0f * s, 19.5f * s}, 2.2f * s),
                                    imagekit::SegmentDistance(p, {12.0f * s, 19.5f * s},
                                                              {21.0f * s, 8.0f * s}, 2.2f * s));
                };
                imagekit::Fill(
                    image,
                    [&](Point p) {
                        // The shadow copy sits 0.8 units right and 1.2 down.
                        return tick({p.x - 0.8f * s, p.y - 1.2f * s});
                    },
                    Hex(0x000000, 0.5f));
                imagekit::Fill(image, tick,
                               [&](Point p) {
                                   return imagekit::Mix(Hex(0xFFF0C8), palette::Gold,
                                                        imagekit::Clamp01(p.y / (28.0f * s)));
                               });
                return;
            }
            // Only the glow and rim come from the face; the fill depends only on whether the look
            // is Pressed.
            const Face face = FaceOf(look);
            const auto box = [&](Point p)
            { return imagekit::RoundBoxDistance(p, c, 12.0f * s, 12.0f * s, 5.0f * s); };
            if (face.glow > 0.0f)
                imagekit::Shadow(image, box, Hex(0x8C98FF, face.glow), static_cast<int>(2.0f * s));
            imagekit::Fill(image, box, look == Look::Pressed ? Hex(0x0B0D20) : Hex(0x141835));
            imagekit::Fill(
                image,
                [&](Point p) {
                    // An inner shade 2 units deep along the top.
                    return std::max(box(p), -box({p.x, p.y - 2.0f * s}));
                },
                Hex(0x000000, 0.45f));
            // A 1.2-unit rim just inside the box's edge.
            imagekit::Fill(
                image, [&](Point p) { return std::abs(box(p) + 0.6f * s) - 0.6f * s; },
                Hex(face.rim));
        });
}

// A round box for one of several choices, and the dot that marks the chosen one.
Image Radio(Look look, bool dot)
{
    const int size = 28;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            const Point c{14.0f * s, 14.0f * s};
            // With dot set, only the dot is drawn, with no ring.
            if (dot)
            {
                const auto mark = [&](Point p) { return imagekit::CircleDistance(p, c, 5.5f * s); };
                imagekit::Shadow(
                    image,
                    [&](Point p) {
                        return mark({p.x - 0.6f * s, p.y - 1.0f * s});
                    },
                    Hex(0x000000, 0.5f), static_cast<int>(1.0f * s));
                imagekit::Fill(image, mark,
                               [&](Point p)
                               {
                                   // The 5.5-unit dot spans y 8.5 to 19.5 units, so the gradient
                                   // covers exactly its height.
                                   return imagekit::Mix(
                                       Hex(0xFFF0C8), palette::Gold,
                                       imagekit::Clamp01((p.y - 8.5f * s) / (11.0f * s)));
                               });
                return;
            }
            // Built the same way as the checkbox's empty box, with a 12-unit circle.
            const Face face = FaceOf(look);
            const auto ring = [&](Point p) { return imagekit::CircleDistance(p, c, 12.0f * s); };
            if (face.glow > 0.0f)
                imagekit::Shadow(image, ring, Hex(0x8C98FF, face.glow), static_cast<int>(2.0f * s));
            imagekit::Fill(image, ring, look == Look::Pressed ? Hex(0x0B0D20) : Hex(0x141835));
            imagekit::Fill(
                image,
                [&](Point p) {
                    return std::max(ring(p), -ring({p.x, p.y - 2.0f * s}));
                },
                Hex(0x000000, 0.45f));
            imagekit::Fill(
                image, [&](Point p) { return std::abs(ring(p) + 0.6f * s) - 0.6f * s; },
                Hex(face.rim));
        });
}

Image Knob(bool active)
{
    const int size = 24;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            // Set half a unit above the middle, so the shadow 1.5 units lower still fits.
            const Point c{12.0f * s, 11.5f * s};
            const auto knob = [&](Point p) { return imagekit::CircleDistance(p, c, 9.5f * s); };
            imagekit::Shadow(
                image,
                [&](Point p) {
                    return knob({p.x, p.y - 1.5f * s});
                },
                Hex(0x000000, 0.5f), static_cast<int>(1.5f * s));
            // The active knob gets a gold halo.
            if (active)
                imagekit::Shadow(image, knob, Hex(0xFFD77A, 0.8f), static_cast<int>(2.0f * s));
            imagekit::Fill(image, knob,
                           [&](Point p)
                           {
                               const float nx = (p.x - c.x) / (9.5f * s);
                               const float ny = (p.y - c.y) / (9.5f * s);
                               // nx and ny run from -1 to 1 across the knob. Light is 0.75 at the
                               // centre, about 1 at the rim's point 45 degrees up-left (nx = ny ≈
                               // -0.71) and about 0.43 at the opposite point.
                               const float light =
                                   imagekit::Clamp01(0.75f - 0.45f * (nx + ny) * 0.5f);
                               return imagekit::Mix(Hex(0x8C96D0), Hex(0xF4F5FF), light);
                           });
            imagekit::Fill(
                image, [&](Point p) { return std::abs(knob(p) + 0.5f * s) - 0.5f * s; },
                Hex(0x2E3470));
        });
}

// White pictograms for small buttons, with a soft dark shadow.
Image Icon(const std::string& kind)
{
    const int size = 24;
    return Image::Supersampled(
        size, size, kScale,
        [&](Image& image, float s)
        {
            const auto at = [&](float x, float y) { return Point{x * s, y * s}; };
            const auto shape = [&](Point p) -> float
            {
                // kind picks the shape, and at(x, y) places points in 24-unit icon coordinates.
                if (kind == "pause")
                    return std::min(
                        imagekit::RoundBoxDistance(p, at(8.5f, 12), 2.3f * s, 7.0f * s, 1.0f * s),
                        imagekit::RoundBoxDistance(p, at(15.5f, 12), 2.3f * s, 7.0f * s, 1.0f * s));
                if (kind == "play")
                    return imagekit::PolygonDistance(p, {at(8, 5), at(19, 12), at(8, 19)}) -
                           0.8f * s;
                if (kind == "close")
                    return std::min(
                        imagekit::SegmentDistance(p, at(6.5f, 6.5f), at(17.5f, 17.5f), 1.9f * s),
                        imagekit::SegmentDistance(p, at(17.5f, 6.5f), at(6.5f, 17.5f), 1.9f * s));
                if (kind == "back")
                    return std::min(
                        {imagekit::SegmentDistance(p, at(6, 12), at(18, 12), 1.8f * s),
                         imagekit::SegmentDistance(p, at(6, 12), at(11.5f, 6.5f), 1.8f * s),
                         imagekit::SegmentDistance(p, at(6, 12), at(11.5f, 17.5f), 1.8f * s)});
                // undo: a hook arrow, the arrowhead pointing left and its shaft turning back
                // round below it (a closed circle would read as "start again")
                float hook =
                    std::abs(imagekit::CircleDistance(p, at(14, 13.5f), 5.0f * s)) - 1.8f * s;
                // Only the ring's right half stays: an arc from (14, 8.5) round to (14, 18.5). 1e9
                // puts the left half far outside.
                if (p.x < 14.0f * s)
                    hook = 1e9f;
                // The arrowhead: a triangle pointing left, its tip at (2.5, 8.5), level with the
                // top shaft.
                const float head =
                    imagekit::PolygonDistance(p, {at(2.5f, 8.5f), at(9.5f, 3.0f), at(9.5f, 14.0f)});
                // The top shaft joins the head to the arc's upper end, and the bottom one runs
                // left from the arc's lower end. Any kind not named above, including undo, draws
                // this shape.
                return std::min(
                    {hook, head,
                     imagekit::SegmentDistance(p, at(8.5f, 8.5f), at(14, 8.5f), 1.8f * s),
                     imagekit::SegmentDistance(p, at(14, 18.5f), at(7, 18.5f), 1.8f * s)});
            };
            imagekit::Fill(
                image,
                [&](Point p) {
                    // The shadow copy sits 0.7 units right and 1.2 down, grown by 0.3.
                    return shape({p.x - 0.7f * s, p.y - 1.2f * s}) - 0.3f * s;
                },
                Hex(0x05060F, 0.55f));
            imagekit::Fill(image, shape, palette::Text);
        });
}

Image Dialog(int width, int height)
{
    // The dialog starts from an opaque panel at full pixel size, so the lengths below are pixels.
    Image image = GuiPainter::Panel(width, height, true);
    const float w = static_cast<float>(width);
    // A darker title band with a gold hairline under it and gold studs in the top corners.
    imagekit::Fill(
        image,
        [&](Point p)
        {
            // The panel's shape inset by 1 and cut off below y = 56.
            return std::max(imagekit::RoundBoxDistance(
                                p, {w / 2.0f, static_cast<float>(height) / 2.0f}, w / 2.0f - 1.0f,
                                static_cast<float>(height) / 2.0f - 1.0f, 7.0f),
                            p.y - 56.0f);
        },
        Hex(0x151A3C, 0.55f));
    imagekit::Fill(
        image,
        [&](Point p) {
            // A gold hairline at y 56.5, starting 24 pixels in from each side.
            return imagekit::SegmentDistance(p, {24.0f, 56.5f}, {w - 24.0f, 56.5f}, 0.6f);
        },
        imagekit::WithAlpha(palette::Gold, 0.8f));
    // One stud 14 pixels in from each top corner.
    for (float x : {14.0f, w - 14.0f})
        imagekit::Fill(
            image,
            [&](Point p) {
                return imagekit::CircleDistance(p, {x, 14.0f}, 2.5f);
            },
            [&](Point p) {
                // The gradient spans the 2.5-pixel stud's full height, from 11.5 to 16.5.
                return imagekit::Mix(Hex(0xFFF0C8), palette::Gold,
                                     imagekit::Clamp01((p.y - 11.5f) / 5.0f));
            });
    return image;
}
} // namespace

Image GuiPainter::Button(int width, int height, Look look)
{
    // The corner radius is 10 unless the button is short: below height 26 it becomes half the
    // height less 3, e.g. 7 for height 20.
    const float radius = std::min(10.0f, static_cast<float>(height) / 2.0f - 3.0f);
    return Image::Supersampled(width, height, kScale,
                               [&](Image& image, float s)
                               {
                                   PaintFace(image, s, static_cast<float>(width),
                                             static_cast<float>(height), radius, FaceOf(look));
                               });
}

Image GuiPainter::Panel(int width, int height, bool opaque)
{
    Image image(width, height);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A full-size rounded box with 8-pixel corners, touching every edge of the picture.
    const auto panel = [&](Point p) {
        return imagekit::RoundBoxDistance(p, {w / 2.0f, h / 2.0f}, w / 2.0f, h / 2.0f, 8.0f);
    };
    imagekit::Fill(image, panel,
                   [&](Point p)
                   {
                       // The top colour at 0.88 alpha shades to palette::Panel at the bottom;
                       // opaque forces alpha 1 all the way down.
                       const float t = imagekit::Clamp01(p.y / h);
                       imagekit::Color colour =
                           imagekit::Mix(Hex(0x333A72, 0.88f), palette::Panel, t);
                       if (opaque)
                           colour.a = 1.0f;
                       return colour;
                   });
    imagekit::Fill(
        image,
        [&](Point p) {
            // The top crescent 1 pixel deep, thinned by adding 0.5, as a faint light line.
            return std::max(panel(p), -panel({p.x, p.y - 1.0f})) + 0.5f;
        },
        Hex(0xFFFFFF, 0.12f));
    // A one-pixel edge line in palette::PanelEdge.
    imagekit::Fill(
        image, [&](Point p) { return std::abs(panel(p) + 0.5f) - 0.5f; }, palette::PanelEdge);
    return image;
}

void GuiPainter::Write(AssetWriter& writer)
{
    const std::string gui = "data/gfx/gui/";
    const struct
    {
        const char* name;
        int width;
        int height;
    } buttons[] = {{"button", 240, 50},
                   {"button_small", 140, 40},
                   {"button_dialog", 180, 40},
                   {"button_square", 44, 44},
                   {"button9", 48, 48}};
    const struct
    {
        Look look;
        const char* name;
    } looks[] = {{Look::Normal, "normal"},
                 {Look::Hover, "hover"},
                 {Look::Pressed, "pressed"},
                 {Look::Disabled, "disabled"}};
    // Each of the five sizes is written in each of the four looks: twenty files named like
    // button_small_hover.png.
    for (const auto& button : buttons)
        for (const auto& look : looks)
            writer.Png(gui + button.name + "_" + look.name + ".png",
                       Button(button.width, button.height, look.look));

    writer.Png(gui + "panel.png", Panel(400, 300));
    writer.Png(gui + "panel_small.png", Panel(300, 200));
    writer.Png(gui + "panel_wide.png", Panel(600, 400));
    writer.Png(gui + "hud_bar.png", Panel(760, 60));
    writer.Png(gui + "dialog.png", Dialog(440, 320));
    writer.Png(gui + "dialog_wide.png", Dialog(600, 320));
    // The results' panel, shorter than the pause's: drawn to its size, its title band stays.
    writer.Png(gui + "dialog_result.png", Dialog(600, 280));
    writer.Png(gui + "dialog_large.png", Dialog(640, 500));
    // A flat 8 by 8 dark tint at 0.6 alpha.
    writer.Png(gui + "dim.png", Image(8, 8, Hex(0x05060F, 0.6f)));

    // The active box files use the Hover look, and the checkmark and dot files hold only the mark.
    writer.Png(gui + "checkbox_default.png", Checkbox(Look::Normal, false));
    writer.Png(gui + "checkbox_active.png", Checkbox(Look::Hover, false));
    writer.Png(gui + "checkbox_pressed.png", Checkbox(Look::Pressed, false));
    writer.Png(gui + "checkbox_checkmark.png", Checkbox(Look::Normal, true));
    writer.Png(gui + "radio_default.png", Radio(Look::Normal, false));
    writer.Png(gui + "radio_active.png", Radio(Look::Hover, false));
    writer.Png(gui + "radio_pressed.png", Radio(Look::Pressed, false));
    writer.Png(gui + "radio_dot.png", Radio(Look::Normal, true));
    // The slider and progress pictures come in pairs of equal size: an inset track from Field and
    // a capsule fill from Bar.
    writer.Png(gui + "slider_track.png", Field(240, 12, 6.0f, 0x5A66B0, 0.8f));
    writer.Png(gui + "slider_fill.png", Bar(240, 12, 0xF5A524, 0xFFC857));
    writer.Png(gui + "slider_knob.png", Knob(false));
    writer.Png(gui + "slider_knob_active.png", Knob(true));
    writer.Png(gui + "progress_frame.png", Field(300, 20, 10.0f, 0x5A66B0, 0.8f));
    writer.Png(gui + "progress_fill.png", Bar(300, 20, 0x3FBF6A, 0xFFC857));
    writer.Png(gui + "editbox.png", Field(300, 40, 6.0f, 0x5A66B0, 0.9f));
    writer.Png(gui + "editbox_focus.png", Field(300, 40, 6.0f, 0xFFC857, 0.9f));
    writer.Png(gui + "listbox.png", Field(400, 300, 8.0f, 0x5A66B0, 0.9f));
    writer.Png(gui + "row_highlight.png", RowHighlight(660, 30));
    // Each name goes straight to Icon; "undo" gets the shape Icon draws when no other name
    // matches.
    for (const char* icon : {"undo", "pause", "play", "close", "back"})
        writer.Png(gui + "icon_" + icon + ".png", Icon(icon));
}

} // namespace imagegen
