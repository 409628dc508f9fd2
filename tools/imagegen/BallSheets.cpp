/*
 * Builds every ball sprite sheet and writes one PNG per ball kind. Kinds lists the file names with
 * their looks, and Write turns each entry into a sheet. Sheet fills rows of frames by varying the
 * look's phase, spark and fuse, along with the scale and lift it passes on. Picture paints one
 * frame with BallPainter at twice the size, then shrinks it back to Frame pixels.
 */
#include "tools/imagegen/BallSheets.h"

#include <cmath>
#include <string>

namespace imagegen
{
namespace
{
constexpr int kScale = 2; // drawn at twice the size and shrunk, for clean edges
constexpr float kPi = 3.14159265f;
constexpr float kRadius = 17.0f; // a 34-unit ball with 3 units of air each side

struct Kind
{
    std::string file;
    BallLook look;
};

// Seven colour balls ball0 to ball6, then the four special kinds, then six removers rc0 to rc5:
// seventeen sheets in all.
std::vector<Kind> Kinds()
{
    std::vector<Kind> kinds;
    for (int i = 0; i < 7; ++i)
        kinds.push_back({"ball" + std::to_string(i), {BallKind::Colour, i}});
    kinds.push_back({"hameleon", {BallKind::Hameleon}});
    kinds.push_back({"bomb", {BallKind::Bomb}});
    kinds.push_back({"bad", {BallKind::Bad}});
    kinds.push_back({"freeze", {BallKind::Freeze}});
    for (int i = 0; i < 6; ++i)
        kinds.push_back({"rc" + std::to_string(i), {BallKind::Remover, i}});
    return kinds;
}
} // namespace

imagekit::Image BallSheets::Picture(const BallLook& look, float scale, float lift)
{
    const int size = Frame * kScale;
    imagekit::Image frame(size, size);
    // The bomb sits a little smaller and lower, leaving room for its fuse.
    const bool bomb = look.kind == BallKind::Bomb;
    // At scale 1 a plain ball's radius is 17 * 2 = 34 pixels of the 80-pixel frame; a bomb's is
    // about 29.2.
    const float radius = kRadius * kScale * scale * (bomb ? 0.86f : 1.0f);
    const float half = static_cast<float>(size) / 2.0f;
    const imagekit::Point ground{half - (bomb ? 1.5f * kScale : 0.0f),
                                 half + (bomb ? 2.0f * kScale : 0.0f)};
    // The shadow slides lower as the ball shrinks, e.g. scale 0.12: 0.88 * 4.08 * 0.8 ≈ 2.9 pixels
    // down, and is left out at scale 0.05 or less. Only the ball is raised by the lift, so the
    // shadow stays on the ground.
    if (scale > 0.05f)
        BallPainter::PaintShadow(frame, {ground.x, ground.y + (1.0f - scale) * radius * 0.8f},
                                 radius, lift * kScale);
    BallPainter(look).Paint(frame, {ground.x, ground.y - lift * kScale}, radius);
    return frame.Downsampled(kScale);
}

imagekit::Image BallSheets::Sheet(const BallLook& look)
{
    imagekit::Image sheet(256, 256);
    // The ball grows, overshoots to 1.1, and settles back through 0.97 to 1.
    const float appear[Frames] = {0.12f, 0.42f, 0.78f, 1.1f, 0.97f, 1.0f};
    const bool bomb = look.kind == BallKind::Bomb;
    for (int i = 0; i < Frames; ++i)
    {
        // t runs from 0 to 5/6 and never reaches 1, so the last frame leads back into the first.
        const float t = static_cast<float>(i) / Frames;
        const int x = i * Frame;
        BallLook idle = look;
        idle.phase = t;
        if (bomb)
            idle.spark = 0.35f + 0.25f * std::sin(t * 2.0f * kPi * 2.0f);
        sheet.Draw(Picture(look, appear[i], 0.0f), x, 0 * Frame);
        sheet.Draw(Picture(idle, 1.0f, 0.0f), x, 1 * Frame);
        sheet.Draw(Picture(look, 1.0f, 3.0f * std::sin(kPi * t)), x, 2 * Frame);
        sheet.Draw(Picture(idle, 0.42f + 0.04f * std::sin(2.0f * kPi * t), 0.0f), x, 3 * Frame);
        if (bomb)
        {
            BallLook fire = look;
            fire.phase = t * 3.0f;
            // The fuse burns from 1 at the first frame to 0.15 at the last.
            fire.fuse = 1.0f - 0.85f * static_cast<float>(i) / (Frames - 1);
            fire.spark = 0.8f + 0.2f * std::sin(t * 2.0f * kPi * 3.0f);
            sheet.Draw(Picture(fire, 1.0f, 0.0f), x, 4 * Frame);
        }
    }
    return sheet;
}

void BallSheets::Write(AssetWriter& writer)
{
    for (const Kind& kind : Kinds())
        writer.Png("data/gfx/balls/" + kind.file + ".png", Sheet(kind.look));
}

} // namespace imagegen
