/*
 * Checks math::Matrix4's layout, products, point transforms and element-wise operators. Most
 * checks use a counting matrix 1..16, whose elements all differ, so a wrong index gives a wrong
 * value.
 */
#include "vesk/math/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float kPi = 3.14159265358979f;

// Rotations carry rounding error, so their results are compared within 1e-5.
void ExpectNear(const math::Vec2& actual, const math::Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// Holds the values 1 to 16 in the order given; the first test shows that this order is row by row.
math::Matrix4 Counting()
{
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
}
} // namespace

// Element (r, c) is Data()[r * 4 + c]: (0, 3) is 4, (3, 0) is 13, and Data()[6] is (1, 2), which
// is 7. Translation goes in column 3.
TEST(Matrix4, StoresRowByRowWithTranslationInTheLastColumn)
{
    const math::Matrix4 m = Counting();
    EXPECT_EQ(m(0, 3), 4);
    EXPECT_EQ(m(3, 0), 13);
    EXPECT_EQ(m.Data()[6], 7);

    const math::Matrix4 t = math::Matrix4::Translation(1, 2, 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t(1, 3), 2);
    EXPECT_EQ(t(2, 3), 3);
    EXPECT_EQ(t(3, 3), 1);
    EXPECT_EQ(t(3, 0), 0);
}

// Adding Scaling(2,3,4) and Translation(1,0,0) adds both identity diagonals, which gives the b in
// the comment. Row 0 of a is (1,2,3,4): p(0,0) = 1 * 3 = 3, p(0,1) = 2 * 4 = 8, p(0,3) = 1 * 1 + 4
// * 2 = 9; p(2,2) = 11 * 5 = 55 and p(3,3) = 13 + 16 * 2 = 45.
TEST(Matrix4, ProductIsRowTimesColumn)
{
    const math::Matrix4 a = Counting();
    const math::Matrix4 b = math::Matrix4::Scaling(2, 3, 4) + math::Matrix4::Translation(1, 0, 0);
    const math::Matrix4 p = a * b;
    // b = [[3,0,0,1],[0,4,0,0],[0,0,5,0],[0,0,0,2]]
    EXPECT_EQ(p(0, 0), 3);
    EXPECT_EQ(p(0, 1), 8);
    EXPECT_EQ(p(0, 3), 1 + 8);
    EXPECT_EQ(p(2, 2), 55);
    EXPECT_EQ(p(3, 3), 13 + 32);
    EXPECT_EQ(a * math::Matrix4::Identity, a);
    EXPECT_EQ(math::Matrix4::Identity * a, a);
    EXPECT_EQ(a * math::Matrix4::Zero, math::Matrix4::Zero);
}

// t * s scales first: (1,1) becomes (2,2) and then (7,2). s * t translates first: (6,1), then
// scaled to (12,2).
TEST(Matrix4, ProductAppliesTheRightFactorFirst)
{
    const math::Matrix4 t = math::Matrix4::Translation(5, 0, 0);
    const math::Matrix4 s = math::Matrix4::Scaling(2, 2, 1);
    EXPECT_EQ((t * s).TransformPoint2({1, 1}), math::Vec2(7, 2));
    EXPECT_EQ((s * t).TransformPoint2({1, 1}), math::Vec2(12, 2));
    EXPECT_EQ((t * s).TransformPoint2({1, 1}), t.TransformPoint2(s.TransformPoint2({1, 1})));
}

TEST(Matrix4, TranslationMovesPoints)
{
    EXPECT_EQ(math::Matrix4::Translation(10, 20, 0).TransformPoint2({3, 4}), math::Vec2(13, 24));
    EXPECT_EQ(math::Matrix4::Translation(1, 2, 3).TransformPoint3({1, 1, 1}), math::Vec3(2, 3, 4));
}

// A positive angle about +z turns (1,0) into (0,1); applying the opposite angle afterwards brings
// the point back.
TEST(Matrix4, RotationAboutZTurnsXTowardsY)
{
    const math::Matrix4 r = math::Matrix4::Rotation(kPi / 2, 0, 0, 1);
    ExpectNear(r.TransformPoint2({1, 0}), {0, 1});
    ExpectNear(r.TransformPoint2({0, 1}), {-1, 0});
    const math::Matrix4 back = math::Matrix4::Rotation(-kPi / 2, 0, 0, 1);
    ExpectNear((back * r).TransformPoint2({3, 4}), {3, 4});
}

// A quarter turn about +x takes y to z: (2,1,0) goes to (2,0,1).
TEST(Matrix4, RotationAboutXLeavesXAlone)
{
    const math::Matrix4 r = math::Matrix4::Rotation(kPi / 2, 1, 0, 0);
    const math::Vec3 p = r.TransformPoint3({2, 1, 0});
    EXPECT_NEAR(p.x, 2, 1e-6f);
    EXPECT_NEAR(p.y, 0, 1e-6f);
    EXPECT_NEAR(p.z, 1, 1e-6f);
}

// Setting (3,3) to 2 makes w = 2 for the origin, so the translated (2,4,6) is divided down to
// (1,2,3).
TEST(Matrix4, TransformDividesByW)
{
    math::Matrix4 m = math::Matrix4::Translation(2, 4, 6);
    m(3, 3) = 2;
    EXPECT_EQ(m.TransformPoint3({0, 0, 0}), math::Vec3(1, 2, 3));
}

// Addition and negation work element by element; transposing swaps (0,3) with (3,0), and doing it
// twice gives back the original.
TEST(Matrix4, ElementWiseOperations)
{
    const math::Matrix4 a = Counting();
    const math::Matrix4 sum = a + (-a);
    EXPECT_EQ(sum, math::Matrix4::Zero);
    EXPECT_EQ((a + a)(2, 1), 20);
    EXPECT_NE(a, a.Transposed());
    EXPECT_EQ(a.Transposed()(0, 3), 13);
    EXPECT_EQ(a.Transposed().Transposed(), a);
    EXPECT_EQ(math::Matrix4::Scaling(2, 3, 4)(1, 1), 3);
    EXPECT_EQ(math::Matrix4::Scaling(2, 3, 4)(0, 1), 0);
}
