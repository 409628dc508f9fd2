/*
 * Checks the matrix helpers using row vectors: Transform multiplies a point by rows 0 to 2 and
 * adds row 3 as translation, with no divide by w.
 */
#include "compat/d3d8/Matrix.h"

#include <gtest/gtest.h>

namespace
{

struct Point
{
    float x, y, z;
};

Point Transform(const d3d8::Matrix& m, Point p)
{
    // Output component j sums column j, so translation sits in m[3][j].
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

TEST(Matrix, OrthoOffCenterMapsTheViewCornersToClipSpace)
{
    // The 2-D view: y grows downwards, depth 0..1.
    const d3d8::Matrix m = d3d8::MatrixOrthoOffCenterLH(0, 800, 600, 0, 0, 1);
    const struct
    {
        Point in, out;
    } cases[] = {
        {{0, 0, 0}, {-1, 1, 0}},
        {{800, 600, 1}, {1, -1, 1}},
        {{400, 300, 0.5f}, {0, 0, 0.5f}},
    };
    for (const auto& c : cases)
    {
        const Point p = Transform(m, c.in);
        EXPECT_FLOAT_EQ(p.x, c.out.x);
        EXPECT_FLOAT_EQ(p.y, c.out.y);
        EXPECT_FLOAT_EQ(p.z, c.out.z);
    }
}

TEST(Matrix, ProductAppliesTheLeftMatrixFirst)
{
    d3d8::Matrix scale = d3d8::Matrix::Identity();
    scale.m[0][0] = 2;
    d3d8::Matrix move = d3d8::Matrix::Identity();
    move.m[3][0] = 10;
    // scale * move doubles 1 to 2, then adds 10 to reach 12; move * scale gives 11, then doubles
    // it to 22.
    EXPECT_FLOAT_EQ(Transform(scale * move, {1, 0, 0}).x, 12);
    EXPECT_FLOAT_EQ(Transform(move * scale, {1, 0, 0}).x, 22);
}

} // namespace
