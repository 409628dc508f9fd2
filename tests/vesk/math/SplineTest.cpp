/*
 * Tests for math::Spline, which is filled with AddKey, fitted by Build and sampled with Evaluate.
 * Each curve comes from the Built helper, so every test fits once and then only reads. The tests
 * check that the curve passes through each key, has slope 1 at both end knots and joins smoothly
 * at inner knots, and continues the outer cubics beyond the knots. They also check that key order
 * does not change the curve, and that the result is zero until Build sees at least two keys.
 * Evaluate keeps giving the last fitted curve until the next Build, even after Clear.
 */
#include "vesk/math/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Adds the keys in the order given and fits once. Tests that need an unbuilt spline or a Clear
// build their own instead.
math::Spline Built(const std::vector<math::Vec2>& keys)
{
    math::Spline spline;
    for (const math::Vec2& key : keys)
        spline.AddKey(key);
    spline.Build();
    return spline;
}

} // namespace

TEST(Spline, TwoKeysOnTheDiagonalGiveTheStraightLine)
{
    // With both end slopes clamped to 1, the line y = x already meets every condition, so the
    // fitted cubic is exactly that line, including outside the knots.
    const math::Spline spline = Built({{0, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(spline.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(spline.Evaluate(0.25f), 0.25f);
    // Extrapolated with the same (straight) cubic on both sides.
    EXPECT_FLOAT_EQ(spline.Evaluate(-2.0f), -2.0f);
    EXPECT_FLOAT_EQ(spline.Evaluate(3.0f), 3.0f);
}

TEST(Spline, PassesThroughEveryKeyWithSmoothJoinsAndUnitEndSlopes)
{
    const std::vector<math::Vec2> keys = {{0, 0}, {1, 3}, {2.5f, -1}, {4, 2}, {7, 2}};
    const math::Spline spline = Built(keys);
    for (const math::Vec2& key : keys)
        EXPECT_NEAR(spline.Evaluate(key.x), key.y, 1e-4f) << "at x = " << key.x;

    // Clamped to slope 1 at both ends, not 0.
    const float h = 1e-3f;
    // A one-sided difference over h = 1e-3 differs from the true slope by about h times half the
    // second derivative. The 2e-2 tolerance leaves room for that error while still telling slope 1
    // from slope 0.
    EXPECT_NEAR((spline.Evaluate(h) - spline.Evaluate(0)) / h, 1.0f, 2e-2f);
    EXPECT_NEAR((spline.Evaluate(7) - spline.Evaluate(7 - h)) / h, 1.0f, 2e-2f);

    // Slopes agree across each inner knot.
    for (size_t i = 1; i + 1 < keys.size(); ++i)
    {
        const float x = keys[i].x;
        const float e = 1e-3f;
        // Left and right differences straddle the knot, so a kink in the first derivative would
        // push them apart by far more than 0.05.
        const float left = (spline.Evaluate(x) - spline.Evaluate(x - e)) / e;
        const float right = (spline.Evaluate(x + e) - spline.Evaluate(x)) / e;
        EXPECT_NEAR(left, right, 0.05f) << "slope at x = " << x;
    }
}

TEST(Spline, ThreeKeysGiveTheClampedCubicsWorkedOutByHand)
{
    // Keys (0, 0), (1, 1), (2, 0) with end slopes 1 have second derivatives 3, -6, 9, so the
    // segments are t + 1.5 t^2 - 1.5 t^3 and 1 - 0.5 t - 3 t^2 + 2.5 t^3.
    const math::Spline spline = Built({{0, 0}, {1, 1}, {2, 0}});
    // Traced for x = 3: the last segment runs from knot 1 with t = 2, giving 1 - 1 - 12 + 20 = 8.
    // For x = -1, segment 0 with t = -1 gives -1 + 1.5 + 1.5 = 2.
    const struct
    {
        float x;
        float y;
    } cases[] = {
        {0.0f, 0.0f}, {0.5f, 0.6875f}, {1.0f, 1.0f}, {1.5f, 0.3125f},
        {2.0f, 0.0f}, {-1.0f, 2.0f},   {3.0f, 8.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(spline.Evaluate(c.x), c.y, 1e-5f) << "at x = " << c.x;
}

TEST(Spline, KeysAddedOutOfOrderGiveTheSameSpline)
{
    const math::Spline ordered = Built({{0, 1}, {1, 2}, {2, 0}, {3, 5}, {5, 4}, {6, 6}});
    const math::Spline shuffled = Built({{5, 4}, {2, 0}, {6, 6}, {0, 1}, {3, 5}, {1, 2}});
    // Knots come back sorted, whatever order the keys were added in.
    EXPECT_EQ(shuffled.Knots(), (std::vector<float>{0, 1, 2, 3, 5, 6}));
    // Exact equality, not a tolerance, so both orders must produce the same fit bit for bit. The
    // 0.25 step is exact in binary, so x runs over exactly 33 values.
    for (float x = -1.0f; x <= 7.0f; x += 0.25f)
        EXPECT_EQ(ordered.Evaluate(x), shuffled.Evaluate(x)) << "at x = " << x;
}

TEST(Spline, OutsideTheKnotsTheOuterSegmentsExtrapolate)
{
    const math::Spline spline = Built({{0, 0}, {1, 2}, {2, 1}});
    // Segment 0 reaches past the first knot and the last segment past the last; both keep their
    // cubic, so the curve stays smooth across the knot it leaves from.
    const float e = 1e-3f;
    EXPECT_NEAR((spline.Evaluate(0) - spline.Evaluate(-e)) / e, 1.0f, 2e-2f);
    EXPECT_NEAR((spline.Evaluate(2 + e) - spline.Evaluate(2)) / e, 1.0f, 2e-2f);
    EXPECT_TRUE(std::isfinite(spline.Evaluate(-100.0f)));
    EXPECT_TRUE(std::isfinite(spline.Evaluate(100.0f)));
}

TEST(Spline, FewKeysOrNoBuildGiveZero)
{
    math::Spline none;
    EXPECT_EQ(none.Evaluate(1.0f), 0.0f);
    // A key alone does not fit a curve; Evaluate keeps returning zero until Build runs.
    none.AddKey(1, 5); // not built yet
    EXPECT_EQ(none.Evaluate(1.0f), 0.0f);

    // A single key is too few to fit, so even at the key's own x the result is zero.
    const math::Spline one = Built({{2, 7}});
    for (float x : {-5.0f, 2.0f, 9.0f})
        EXPECT_EQ(one.Evaluate(x), 0.0f);

    math::Spline empty;
    empty.Build();
    EXPECT_EQ(empty.Evaluate(0.0f), 0.0f);
}

TEST(Spline, ClearKeepsTheFittedCurveUntilTheNextBuild)
{
    math::Spline spline = Built({{0, 0}, {1, 1}});
    spline.Clear();
    EXPECT_TRUE(spline.Keys().empty());
    // Clear empties the keys but leaves the fitted segments in place.
    EXPECT_FLOAT_EQ(spline.Evaluate(0.5f), 0.5f);
    spline.Build();
    // Building with no keys drops the old fit, and Evaluate falls back to zero.
    EXPECT_EQ(spline.Evaluate(0.5f), 0.0f);
}

TEST(Spline, KeysSharingAnXStayFinite)
{
    // Two keys share x = 1, so the interval between them has zero width. The value at x = 1 itself
    // is not checked; the test only checks that nothing becomes infinite or NaN and that the outer
    // keys still hold.
    const math::Spline spline = Built({{0, 0}, {1, 1}, {1, 3}, {2, 2}});
    for (float x = -1.0f; x <= 3.0f; x += 0.125f)
        EXPECT_TRUE(std::isfinite(spline.Evaluate(x))) << "at x = " << x;
    EXPECT_NEAR(spline.Evaluate(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(spline.Evaluate(2.0f), 2.0f, 1e-5f);
}
