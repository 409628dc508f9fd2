/*
 * Checks how math::Rect reads itself from XML attributes, along with its constructors, moving and
 * sizing, clipping and segment tests. A Rect takes left, top, right and bottom, so every expected
 * value is a pair of corners, not a size.
 */
#include "vesk/math/Rect.h"

#include "vesk/math/Line.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace
{
// Parses the text, fails the test on a parse error, and builds a Rect from the root element.
math::Rect FromXml(const std::string& xml)
{
    TiXmlDocument doc;
    doc.Parse(xml.c_str());
    EXPECT_FALSE(doc.Error()) << xml;
    return math::Rect(doc.RootElement());
}

struct XmlCase
{
    const char* xml;
    math::Rect expected;
};

// Attributes are applied in a fixed order, not the order they are written in, so a later spelling
// overrides an earlier one: x then left, and w or width after right. w sets right from the current
// left, so w="-4" with x 10 gives right 6, and normalising then gives 6..10. Numbers are read as
// far as they parse: " 2.5" gives 2.5, "3px" gives 3, and "abc" gives 0.
const XmlCase kXmlCases[] = {
    {R"(<r x="10" y="20" w="30" h="40"/>)", {10, 20, 40, 60}},
    {R"(<r left="10" top="20" width="30" height="40"/>)", {10, 20, 40, 60}},
    {R"(<r left="10" top="20" right="40" bottom="60"/>)", {10, 20, 40, 60}},
    {R"(<r left="50" right="10"/>)", {10, 0, 50, 0}}, // normalised
    {R"(<r x="5"/>)", {5, 0, 5, 0}},                  // a position alone: empty there
    {R"(<r w="30" x="10"/>)", {10, 0, 40, 0}},        // "x" is applied before "w"
    {R"(<r x="1" left="7" w="2"/>)", {7, 0, 9, 0}},   // "left" after "x" wins
    {R"(<r y="1" top="7" h="2"/>)", {0, 7, 0, 9}},
    {R"(<r x="10" right="15" w="20"/>)", {10, 0, 30, 0}}, // "w" after "right" wins
    {R"(<r w="5" width="8"/>)", {0, 0, 8, 0}},
    {R"(<r h="5" height="8"/>)", {0, 0, 0, 8}},
    {R"(<r x="10" w="-4"/>)", {6, 0, 10, 0}},
    {R"(<r x=" 2.5" y="-1.5e1" w="abc" h="3px"/>)", {2.5f, -15, 2.5f, -12}},
    {R"(<r/>)", {0, 0, 0, 0}},
};
} // namespace

TEST(Rect, ReadsEveryAttributeSpellingInOrder)
{
    for (const XmlCase& c : kXmlCases)
    {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(FromXml(c.xml), c.expected);
    }
}

// A node that is not an element, here the text child, gives Rect::Empty, as does a null element.
TEST(Rect, FromNodeReadsOnlyElements)
{
    TiXmlDocument doc;
    doc.Parse(R"(<r x="1" y="2" w="3" h="4">text</r>)");
    const TiXmlNode* element = doc.RootElement();
    EXPECT_EQ(math::Rect(element), math::Rect(1, 2, 4, 6));
    EXPECT_EQ(math::Rect(element->FirstChild()), math::Rect::Empty);
    EXPECT_EQ(math::Rect(static_cast<const TiXmlElement*>(nullptr)), math::Rect::Empty);
}

// ReadXml does not normalise: left 50 and right 10 stay as they were read. Top keeps 2, and bottom
// also comes out as 2, not the earlier 4.
TEST(Rect, ReadXmlWithoutNormalising)
{
    TiXmlDocument doc;
    doc.Parse(R"(<r left="50" right="10"/>)");
    math::Rect rect(1, 2, 3, 4);
    rect.ReadXml(doc.RootElement());
    EXPECT_EQ(rect, math::Rect(50, 2, 10, 2));
}

// The four-number constructor keeps its values even when left > right; FromCorners puts them in
// order.
TEST(Rect, ConstructionKeepsOrderFromCornersNormalises)
{
    EXPECT_EQ(math::Rect(5, 6, 1, 2).left, 5);
    EXPECT_EQ(math::Rect::FromCorners({5, 6}, {1, 2}), math::Rect(1, 2, 5, 6));
    EXPECT_EQ(math::Rect::Unit, math::Rect(0, 0, 1, 1));
}

// MoveTo keeps the 3-by-4 size, Offset moves both corners, and SetSize moves only right and
// bottom.
TEST(Rect, MovingAndSizing)
{
    math::Rect rect(1, 2, 4, 6);
    rect.MoveTo(10, 10);
    EXPECT_EQ(rect, math::Rect(10, 10, 13, 14));
    rect.Offset(-1, 2);
    EXPECT_EQ(rect, math::Rect(9, 12, 12, 16));
    rect.SetSize(5, 1);
    EXPECT_EQ(rect, math::Rect(9, 12, 14, 13));
    rect.SetSize(math::Vec2(2, 3));
    EXPECT_EQ(rect, math::Rect(9, 12, 11, 15));
    EXPECT_EQ(rect.Size(), math::Vec2(2, 3));
}

// Clip keeps the overlap by taking the larger left and top and the smaller right and bottom. For
// rects that do not meet this still happens, giving left 20 > right 10.
TEST(Rect, ClipIntersectsAndLeavesDisjointResultInverted)
{
    math::Rect rect(0, 0, 10, 10);
    rect.Clip({5, -5, 20, 8});
    EXPECT_EQ(rect, math::Rect(5, 0, 10, 8));

    math::Rect apart(0, 0, 10, 10);
    apart.Clip({20, 20, 30, 30});
    EXPECT_EQ(apart, math::Rect(20, 20, 10, 10));
}

// A segment counts if either end is inside or on the border, or if it crosses the rect: an end at
// the corner (10,10) is enough, while a segment wholly to one side is not.
TEST(Rect, IntersectsSegments)
{
    const math::Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Intersects({-5, 5}, {15, 5}));   // crosses, neither end inside
    EXPECT_TRUE(rect.Intersects({5, 5}, {50, 50}));   // one end inside
    EXPECT_TRUE(rect.Intersects({10, 10}, {20, 20})); // an end on the corner
    EXPECT_TRUE(rect.Intersects({5, -5}, {5, 15}));
    EXPECT_TRUE(rect.Intersects(math::Line(-1, 5, 5, -1))); // cuts the top-left corner
    EXPECT_FALSE(rect.Intersects({-5, -5}, {-5, 15}));
    EXPECT_FALSE(rect.Intersects({11, -1}, {20, 5}));
}
