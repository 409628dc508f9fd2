/*
 * Tests platform::Letterbox, which fits a fixed view size (the first two constructor arguments)
 * into a window size (the last two) at one scale and centres the image. ToView maps window pixels
 * to view pixels and ToWindow maps the other way. Pixels in a bar map to coordinates just outside
 * the view, for example -1 or 800. The Point helpers wrap the out-parameter calls so results
 * compare as values.
 */
#include "vesk/platform/Letterbox.h"

#include <gtest/gtest.h>

namespace
{
struct Point
{
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

Point ToView(const platform::Letterbox& box, int x, int y)
{
    Point p{};
    box.ToView(x, y, p.x, p.y);
    return p;
}

Point ToWindow(const platform::Letterbox& box, int x, int y)
{
    Point p{};
    box.ToWindow(x, y, p.x, p.y);
    return p;
}
} // namespace

TEST(Letterbox, SameSizeIsTheIdentity)
{
    // Equal sizes give scale 1 and no offset, so even coordinates outside the view, like -1 and
    // 600, map to themselves.
    const platform::Letterbox box(800, 600, 800, 600);
    for (Point p : {Point{0, 0}, Point{799, 599}, Point{-1, 600}, Point{412, 17}})
    {
        EXPECT_EQ(ToView(box, p.x, p.y), p);
        EXPECT_EQ(ToWindow(box, p.x, p.y), p);
    }
}

TEST(Letterbox, WideWindowHasBarsLeftAndRight)
{
    // Scale 1.8: the image is 1440 by 1080 at x 240.
    const platform::Letterbox box(800, 600, 1920, 1080);
    EXPECT_EQ(ToView(box, 240, 0), (Point{0, 0}));
    // Window x 239 is 1/1.8 of a view pixel left of the image, and maps to -1 rather than 0.
    // Results are floored, not truncated toward zero, so the bar never reads as the view's first
    // column.
    EXPECT_EQ(ToView(box, 239, 0).x, -1); // in the left bar
    // (1679 - 240) / 1.8 = 799.4 floors to 799, while 1680 gives exactly 800, the first column
    // past the view.
    EXPECT_EQ(ToView(box, 1679, 1079), (Point{799, 599}));
    EXPECT_EQ(ToView(box, 1680, 0).x, 800); // in the right bar
    EXPECT_EQ(ToWindow(box, 0, 0), (Point{240, 0}));
    // View column 799 covers window columns from 240 + 1438.2 to 240 + 1440; the result 240 + 1439
    // is the whole window pixel inside that span.
    EXPECT_EQ(ToWindow(box, 799, 599), (Point{240 + 1439, 1079}));
}

TEST(Letterbox, TallWindowHasBarsAboveAndBelow)
{
    // The scale is min(800/800, 1000/600) = 1, so the image keeps its size and (1000 - 600) / 2 =
    // 200 rows of bar sit above it.
    const platform::Letterbox box(800, 600, 800, 1000); // image 800 by 600 at y 200
    EXPECT_EQ(ToView(box, 0, 200), (Point{0, 0}));
    EXPECT_EQ(ToView(box, 0, 199).y, -1);
    EXPECT_EQ(ToView(box, 799, 799), (Point{799, 599}));
    EXPECT_EQ(ToView(box, 0, 800).y, 600);
}

TEST(Letterbox, EveryViewPixelSurvivesTheRoundTrip)
{
    for (const platform::Letterbox& box :
         {platform::Letterbox(800, 600, 1920, 1080), platform::Letterbox(800, 600, 1024, 768),
          platform::Letterbox(800, 600, 800, 600), platform::Letterbox(800, 600, 1366, 768)})
    {
        for (int x = 0; x < 800; ++x)
        {
            // y = x * 599 / 799 walks the diagonal, so both axes cover their full ranges. 1366 by
            // 768 gives the uneven scale 1.28, where rounding would most easily lose a pixel.
            const Point window = ToWindow(box, x, x * 599 / 799);
            EXPECT_EQ(ToView(box, window.x, window.y), (Point{x, x * 599 / 799}));
        }
    }
}

TEST(Letterbox, UnknownWindowSizeActsAsTheView)
{
    // A zero window size gives no scale to divide by, so the box maps coordinates unchanged.
    const platform::Letterbox box(800, 600, 0, 0);
    EXPECT_EQ(ToView(box, 10, 20), (Point{10, 20}));
}
