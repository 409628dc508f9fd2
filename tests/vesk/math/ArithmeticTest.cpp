/*
 * Checks two numeric helpers against tables of inputs and results, including both ends of the int
 * range.
 */
#include "vesk/math/Arithmetic.h"

#include <gtest/gtest.h>

#include <climits>

// Inputs of 1 or less give 1; any other input rounds up to a power of two, and exact powers are
// kept: 1000 gives 1024 and 1025 gives 2048.
TEST(Arithmetic, NextPowerOfTwo)
{
    const int cases[][2] = {
        {INT_MIN, 1}, {-5, 1},      {0, 1},       {1, 1},       {2, 2},
        {3, 4},       {1000, 1024}, {1024, 1024}, {1025, 2048}, {1 << 30, 1 << 30}};
    for (const auto& c : cases)
        EXPECT_EQ(math::NextPowerOfTwo(c[0]), c[1]) << c[0];
}

// No power of two above INT_MAX fits in an int, and the result is the largest that does, 1 << 30.
TEST(Arithmetic, NextPowerOfTwoEndsPastTheLargestPower)
{
    EXPECT_EQ(math::NextPowerOfTwo(INT_MAX), 1 << 30);
}

// Exact halves go down, towards minus infinity: 2.5 gives 2, -2.5 gives -3 and -0.5 gives -1.
// Other values go to the nearest integer.
TEST(Arithmetic, RoundHalfUpRoundsExactHalvesDown)
{
    const float cases[][2] = {{2.4f, 2},   {2.5f, 2}, {2.6f, 3},   {-2.5f, -3},
                              {-2.4f, -2}, {0, 0},    {-0.5f, -1}, {7, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(math::RoundHalfUp(c[0]), c[1]) << c[0];
}
