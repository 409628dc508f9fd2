/*
 * Checks the 2D geometry types: Vec2 read from XML and its constants, Line lengths and its segment
 * and side tests, Quad containment and intersection, and Plane built from three points or from a
 * screen edge. The segment cases sit in a table and are run in both argument orders.
 */
#include "vesk/math/Line.h"
#include "vesk/math/Plane.h"
#include "vesk/math/Quad.h"
#include "vesk/math/Rect.h"
#include "vesk/math/Vec2.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

// A missing x or y attribute reads as 0, and a null element gives Vec2::Zero.
TEST(Vec2, ReadsXmlAttributesWithZeroDefaults)
{
    TiXmlDocument doc;
    doc.Parse(R"(<root><a x="1.5" y="-2"/><b y="7"/><c/></root>)");
    const TiXmlElement* root = doc.RootElement();
    EXPECT_EQ(math::Vec2(root->FirstChildElement("a")), math::Vec2(1.5f, -2));
    EXPECT_EQ(math::Vec2(root->FirstChildElement("b")), math::Vec2(0, 7));
    EXPECT_EQ(math::Vec2(root->FirstChildElement("c")), math::Vec2::Zero);
    EXPECT_EQ(math::Vec2(static_cast<const TiXmlElement*>(nullptr)), math::Vec2::Zero);
}

// Lerp extrapolates for t outside 0..1: t = -1 gives a - (b - a) = (-10, 0).
TEST(Vec2, LerpAndConstants)
{
    EXPECT_EQ(math::Lerp({0, 10}, {10, 20}, 0.5f), math::Vec2(5, 15));
    EXPECT_EQ(math::Lerp({0, 10}, {10, 20}, -1), math::Vec2(-10, 0));
    EXPECT_EQ(math::Vec2::UnitX + math::Vec2::UnitY, math::Vec2::One);
    EXPECT_EQ(-math::Vec2::UnitX, math::Vec2::NegUnitX);
    EXPECT_EQ(-math::Vec2::UnitY, math::Vec2::NegUnitY);
}

// From (1, 2) to (4, 6) the delta is (3, 4), so the length is 5 and the squared length is 25.
TEST(Line, LengthsAndDelta)
{
    const math::Line line(1, 2, 4, 6);
    EXPECT_EQ(line.Delta(), math::Vec2(3, 4));
    EXPECT_FLOAT_EQ(line.Length(), 5);
    EXPECT_FLOAT_EQ(line.LengthSquared(), 25);
}

namespace
{
struct SegmentCase
{
    const char* what;
    math::Line a;
    math::Line b;
    bool intersect;
};

// Segments that touch only at an end, or where one ends on the other's middle, count as
// intersecting; collinear overlapping, parallel and zero-length ones do not. The two "apart" pairs
// lie on lines that cross at (10, 10) and (5, 5), beyond the end of one of the two segments.
const SegmentCase kSegments[] = {
    {"crossing", {0, 0, 10, 10}, {0, 10, 10, 0}, true},
    {"touching at an end", {0, 0, 10, 0}, {10, 0, 10, 10}, true},
    {"end on the other's middle", {5, 0, 5, 10}, {0, 10, 10, 10}, true},
    {"collinear overlap", {0, 0, 10, 0}, {5, 0, 15, 0}, false},
    {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false},
    {"apart along A", {0, 0, 10, 10}, {20, 0, 11, 9}, false},
    {"apart along B", {0, 0, 4, 4}, {0, 10, 10, 0}, false},
    {"degenerate", {3, 3, 3, 3}, {0, 0, 10, 10}, false},
};
} // namespace

// Each pair is also tested with the roles swapped, so the result must not depend on which segment
// makes the call.
TEST(Line, SegmentIntersection)
{
    for (const SegmentCase& c : kSegments)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.Intersects(c.b), c.intersect);
        EXPECT_EQ(c.b.Intersects(c.a), c.intersect);
    }
}

// On the left-to-right line (0,0)-(10,0), with y growing downwards, a point at negative y gives 1.
// Points at positive y, and points on the line including its end, give -1. Reversing the line
// flips the sign.
TEST(Line, SideIsPositiveOnTheLeftOnScreen)
{
    const math::Line line(0, 0, 10, 0);
    EXPECT_EQ(line.Side({5, -1}), 1);
    EXPECT_EQ(line.Side({5, 1}), -1);
    EXPECT_EQ(line.Side({5, 0}), -1);
    EXPECT_EQ(line.Side({10, 0}), -1);
    EXPECT_EQ(math::Line(10, 0, 0, 0).Side({5, 1}), 1);
}

// A quad built from a rect lists its corners clockwise on screen: corner 1 is (10, 0) and corner 3
// is (0, 10). A point on an edge counts as inside.
TEST(Quad, FromRectIsClockwiseAndContainsItsEdges)
{
    const math::Quad quad(math::Rect(0, 0, 10, 10));
    EXPECT_EQ(quad.corners[1], math::Vec2(10, 0));
    EXPECT_EQ(quad.corners[3], math::Vec2(0, 10));
    EXPECT_TRUE(quad.Contains({5, 5}));
    EXPECT_TRUE(quad.Contains({5, 0}));
    EXPECT_FALSE(quad.Contains({15, 5}));
    EXPECT_FALSE(quad.Contains({5, -0.5f}));
}

// The same diamond listed clockwise and counter-clockwise must contain the same points.
TEST(Quad, ContainsWhateverTheWindingAndRotation)
{
    const math::Quad diamond(5, 0, 10, 5, 5, 10, 0, 5);
    const math::Quad reversed(0, 5, 5, 10, 10, 5, 5, 0);
    for (const math::Quad& q : {diamond, reversed})
    {
        EXPECT_TRUE(q.Contains({5, 5}));
        EXPECT_TRUE(q.Contains({7, 4}));
        EXPECT_FALSE(q.Contains({1, 1}));
        EXPECT_FALSE(q.Contains({9, 9}));
    }
}

// A rect wholly inside the quad gives false while one holding the whole quad gives true, so this
// is not a plain test of overlapping area.
TEST(Quad, IntersectsRectangles)
{
    const math::Quad quad(math::Rect(0, 0, 100, 100));
    EXPECT_FALSE(quad.Intersects(math::Rect(40, 40, 60, 60)));    // wholly inside, no edge touched
    EXPECT_TRUE(quad.Intersects(math::Rect(90, 40, 110, 60)));    // an edge crosses it
    EXPECT_TRUE(quad.Intersects(math::Rect(-10, -10, 10, 10)));   // a corner inside it
    EXPECT_TRUE(quad.Intersects(math::Rect(-10, -10, 110, 110))); // the quad inside it
    EXPECT_FALSE(quad.Intersects(math::Rect(200, 0, 300, 100)));
}

// As with rectangles, a line lying wholly inside the quad meets no edge and gives false.
TEST(Quad, IntersectsLines)
{
    const math::Quad quad(math::Rect(0, 0, 10, 10));
    EXPECT_TRUE(quad.Intersects(math::Line(-5, 5, 15, 5)));
    EXPECT_TRUE(quad.Intersects(math::Line(5, 5, 5, 50)));
    EXPECT_FALSE(quad.Intersects(math::Line(2, 2, 8, 8))); // inside, meets no edge
    EXPECT_FALSE(quad.Intersects(math::Line(20, 0, 20, 10)));
}

// Three points at z = 2 give the normal (0, 0, 1) and d = -2, so Evaluate works out to z - 2:
// positive above the plane and 0 anywhere on it.
TEST(Plane, ThroughThreePoints)
{
    const math::Plane plane(math::Vec3(0, 0, 2), math::Vec3(1, 0, 2), math::Vec3(0, 1, 2));
    EXPECT_EQ(plane.a, 0);
    EXPECT_EQ(plane.b, 0);
    EXPECT_EQ(plane.c, 1);
    EXPECT_EQ(plane.d, -2);
    EXPECT_GT(plane.Evaluate({5, 5, 3}), 0);
    EXPECT_EQ(plane.Evaluate({5, -7, 2}), 0);
}

// The two-point form gives a vertical plane through the edge, with c = 0, so depth has no effect.
// For (10,20) to (30,60): a = 10 * (20 - 60) = -400, b = 10 * (30 - 10) = 200, d = 10 * (600 -
// 600) = 0, and (20, 40) gives -8000 + 8000 = 0. For the top edge, positive y is the positive
// side.
TEST(Plane, FromScreenEdgeIsPositiveToTheRight)
{
    const math::Plane top({0, 0}, {100, 0});
    EXPECT_GT(top.Evaluate({50, 10, 0}), 0);
    EXPECT_LT(top.Evaluate({50, -10, 0}), 0);

    const math::Plane edge({10, 20}, {30, 60});
    EXPECT_EQ(edge.a, 10 * (20 - 60));
    EXPECT_EQ(edge.b, 10 * (30 - 10));
    EXPECT_EQ(edge.c, 0);
    EXPECT_EQ(edge.d, 10 * (10 * 60 - 30 * 20));
    EXPECT_EQ(edge.Evaluate({20, 40, 7}), 0); // on the edge at any depth
}
