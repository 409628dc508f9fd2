/*
 * Tests MarkLines, which marks every ball in a same-kind row, column or diagonal run at least as
 * long as the given length, and BallKinds, which reads the ball layer of board text into a grid.
 * Boards are written "!width;height;" followed by layers, and the cases show the second layer
 * holds the kinds. MarksOf turns the marks into rows of 0 and 1 joined by "/".
 */
#include "vodad/LineRules.h"

#include "tests/vodad/GridText.h"
#include "vodad/Ball.h"
#include "vodad/BoardTextLayers.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The kinds are read at 18 by 12; the default length of 5 applies unless given.
std::string LinesOf(const std::string& boardText, uint32_t length = 5)
{
    return test::MarksOf(vodad::MarkLines(vodad::BallKinds(boardText, 18, 12), length));
}

struct LineCase
{
    const char* why;
    const char* board;
    const char* marks;
};

TEST(LineRules, LinesOfTheLengthOrLongerAreMarkedWhole)
{
    const LineCase cases[] = {
        {"a row of five", "!5;1;11111;11111;00000", "11111"},
        {"four are no line", "!5;1;11111;11110;00000", "00000"},
        {"another kind breaks the row", "!5;1;11111;11211;00000", "00000"},
        {"a longer line among others", "!7;1;1111111;2333333;0000000", "0111111"},
        {"a column", "!1;5;11111;44444;00000", "1/1/1/1/1"},
        {"a diagonal", "!5;5;1;1000001000001000001000001;0", "10000/01000/00100/00010/00001"},
        {"the other diagonal", "!5;5;1;0000200020002000200020000;0",
         "00001/00010/00100/01000/10000"},
        {"two lines crossing", "!5;5;1;0030000300333330030000300;0",
         "00100/00100/11111/00100/00100"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(LinesOf(c.board), c.marks) << c.why;
}

TEST(LineRules, TheLengthIsTheLevelsOwn)
{
    // The same run of three 5s is a line at length 3 but not at length 4.
    EXPECT_EQ(LinesOf("!4;1;1111;5550;0000", 3), "1110");
    EXPECT_EQ(LinesOf("!4;1;1111;5550;0000", 4), "0000");
}

TEST(LineRules, ABallLayerIsReadAsItsHeaderSaysAndClipped)
{
    // Width is clipped to the requested 2, height comes from the header's 2, "a" reads as Bad, and
    // cells past the 3-character layer read as 0.
    const auto kinds = vodad::BallKinds("!3;2;111111;1a9;000000", 2, 5);
    ASSERT_EQ(kinds.width, 2u);
    ASSERT_EQ(kinds.height, 2u);
    EXPECT_EQ(kinds.At(0, 0), 1);
    EXPECT_EQ(kinds.At(1, 0), vodad::BallKind::Bad);
    EXPECT_EQ(kinds.At(0, 1), 0); // past the layer's end
    EXPECT_EQ(vodad::BallKinds("not a board", 18, 12).width, 0u);
}

} // namespace
