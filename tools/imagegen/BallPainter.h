#pragma once

#include "tools/imagekit/Image.h"
#include "tools/imagekit/Shapes.h"

#include <vector>

namespace imagegen
{

enum class BallKind
{
    Colour,   // one of the seven colours with its embossed mark
    Hameleon, // the joker: a rainbow swirl
    Bomb,     // dark metal with a fuse
    Bad,      // the blocker: cracked grey stone
    Freeze,   // a pale ice shell
    Remover,  // a colour's ball ringed by white arrows
};

// What one picture of a ball shows.
struct BallLook
{
    BallKind kind = BallKind::Colour;
    int colour = 0;     // 0 to 6, for Colour and Remover
    float phase = 0.0f; // 0 to 1 through the idle shimmer (highlight, swirl, ring turn)
    float fuse = 1.0f;  // the bomb's fuse left, 0 to 1
    float spark = 0.0f; // the bomb's spark, 0 (none) to 1 (burning hard)
};

// Paints shaded balls: a light top-left, a darker rim, one soft highlight, a thin outline.
class BallPainter
{
public:
    explicit BallPainter(BallLook look) : m_look(look) {}

    // The ball with its centre and radius in pixels, blended over the picture.
    void Paint(imagekit::Image& image, imagekit::Point centre, float radius);
    // The soft contact shadow of a ball resting with its centre at `centre`, lifted by `lift`
    // pixels (the shadow shrinks and fades as the ball rises).
    static void PaintShadow(imagekit::Image& image, imagekit::Point centre, float radius,
                            float lift);

private:
    imagekit::Color Base(float nx, float ny) const;
    imagekit::Color Lit(const imagekit::Color& base, float nx, float ny) const;
    float MarkDistance(imagekit::Point p, imagekit::Point centre, float radius) const;
    void PrepareMark(imagekit::Point centre, float radius);
    void PaintMark(imagekit::Image& image, imagekit::Point centre, float radius);
    void PaintCracks(imagekit::Image& image, imagekit::Point centre, float radius) const;
    void PaintSnowflake(imagekit::Image& image, imagekit::Point centre, float radius) const;
    void PaintArrowRing(imagekit::Image& image, imagekit::Point centre, float radius) const;
    void PaintFuse(imagekit::Image& image, imagekit::Point centre, float radius) const;

    BallLook m_look;
    std::vector<imagekit::Point> m_markCorners; // of the polygon marks, set by PrepareMark
};

} // namespace imagegen
