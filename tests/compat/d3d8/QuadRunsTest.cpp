/*
 * Tests QuadRuns, which splits a batch of four-vertex quads into runs and tells whether textured
 * quads copy texels one for one onto pixels. Quads builds rectangles of pixels the way the
 * renderer draws them, and ToClip supplies the clip-space matrix both checks work in. RunsOf
 * flattens each run of Split to {first, count}. TexelsOnPixels passes on the offset of u and the
 * 800 by 600 view.
 */
#include "compat/d3d8/QuadRuns.h"

#include "tests/compat/d3d8/Vertices.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{

using d3d8::QuadRuns;
using test::Vertex;

constexpr float kWidth = 800;
constexpr float kHeight = 600;

// The renderer's 800 by 600 view as the vertex program maps it: pixels to [-1, 1], y up, half a
// pixel over.
d3d8::Matrix ToClip()
{
    d3d8::Matrix m = d3d8::MatrixOrthoOffCenterLH(0, kWidth, kHeight, 0, 0, 1);
    // MatrixOrthoOffCenterLH maps y 0 to +1; negating column 1 maps it to -1 instead. Adding 1/800
    // and 1/600 then moves by half a pixel, since clip space spans 2 units over 800 and 600
    // pixels.
    m.m[0][1] = -m.m[0][1];
    m.m[1][1] = -m.m[1][1];
    m.m[3][1] = -m.m[3][1];
    m.m[3][0] += 1 / kWidth;
    m.m[3][1] += 1 / kHeight;
    return m;
}

// Quads covering the pixels of the given rectangles, shifted as the renderer draws them.
std::vector<Vertex> Quads(const std::vector<std::vector<float>>& rects)
{
    std::vector<Vertex> vertices;
    for (const std::vector<float>& r : rects)
    {
        // r holds left, top, right and bottom; every corner moves up-left by half a pixel, so
        // {100, 100, 164, 164} covers pixels 100..163.
        const float l = r[0] - 0.5f, t = r[1] - 0.5f, rr = r[2] - 0.5f, b = r[3] - 0.5f;
        vertices.insert(vertices.end(), {{l, t, 0, ~0u, 0, 0},
                                         {rr, t, 0, ~0u, 1, 0},
                                         {rr, b, 0, ~0u, 1, 1},
                                         {l, b, 0, ~0u, 0, 1}});
    }
    return vertices;
}

std::vector<std::vector<uint32_t>> RunsOf(const std::vector<Vertex>& vertices)
{
    // Seeding a dummy run makes a Split that appended instead of replacing fail every expectation.
    std::vector<QuadRuns::Run> runs = {{7, 7}}; // replaced, not added to
    // The quad count is the vertex count divided by 4; any vertices left over are ignored.
    QuadRuns::Split(reinterpret_cast<const uint8_t*>(vertices.data()), sizeof(Vertex),
                    static_cast<uint32_t>(vertices.size() / 4), ToClip(), runs);
    std::vector<std::vector<uint32_t>> result;
    for (const QuadRuns::Run& run : runs)
        result.push_back({run.first, run.count});
    return result;
}

TEST(QuadRuns, QuadsTouchingOrLeavingTheViewAreDrawnAloneBetweenRunsOfInnerOnes)
{
    const std::vector<float> inner = {100, 100, 164, 164};
    struct Case
    {
        const char* name;
        std::vector<float> edge;
    };
    const Case cases[] = {
        {"left edge", {0, 100, 64, 164}},     {"top edge", {100, 0, 164, 64}},
        {"right edge", {736, 100, 800, 164}}, {"bottom edge", {100, 536, 164, 600}},
        {"partly out", {-20, 300, 44, 364}},  {"wholly out", {900, 700, 964, 764}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In the pattern inner, inner, edge, inner, edge, edge, inner, only the first two inner
        // quads join. Each edge quad, and each inner quad that follows one, makes its own run of
        // one.
        EXPECT_EQ(
            RunsOf(Quads({inner, inner, c.edge, inner, c.edge, c.edge, inner})),
            (std::vector<std::vector<uint32_t>>{{0, 2}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    }
}

TEST(QuadRuns, QuadsAPixelInsideTheEdgesJoinARun)
{
    // Spanning x 1..799 and y 1..599 keeps every quad a pixel from each edge, so all three form
    // one run.
    EXPECT_EQ(RunsOf(Quads({{1, 1, 65, 65}, {735, 535, 799, 599}, {1, 535, 799, 599}})),
              (std::vector<std::vector<uint32_t>>{{0, 3}}));
}

TEST(QuadRuns, LongRunsAreCutAfterTheLargestCountOneCallTakesWhole)
{
    // 2 * kMaxQuads + 5 identical inner quads give two full runs and a run of the remaining 5.
    const std::vector<Vertex> many = Quads(std::vector<std::vector<float>>(
        2 * QuadRuns::kMaxQuads + 5, std::vector<float>{10, 10, 26, 26}));
    EXPECT_EQ(RunsOf(many),
              (std::vector<std::vector<uint32_t>>{{0, QuadRuns::kMaxQuads},
                                                  {QuadRuns::kMaxQuads, QuadRuns::kMaxQuads},
                                                  {2 * QuadRuns::kMaxQuads, 5}}));
    // No quads give no runs, even though the vector began with a dummy entry.
    EXPECT_TRUE(RunsOf({}).empty());
}

bool TexelsOnPixels(const std::vector<Vertex>& vertices, float texWidth, float texHeight)
{
    return QuadRuns::TexelsOnPixels(reinterpret_cast<const uint8_t*>(vertices.data()),
                                    sizeof(Vertex), static_cast<uint32_t>(vertices.size() / 4),
                                    offsetof(Vertex, u), ToClip(), kWidth, kHeight, texWidth,
                                    texHeight);
}

TEST(QuadRuns, OnlyRectanglesSamplingTexelCentresOneForOneCopyTexels)
{
    struct Case
    {
        const char* name;
        std::vector<float> rect;
        float u0, v0, u1, v1;
        bool expected;
    };
    // A 16 by 8 texture on rectangles of the renderer's pixels.
    const Case cases[] = {
        {"whole picture", {10, 20, 26, 28}, 0, 0, 1, 1, true},
        {"part of it", {10, 20, 14, 22}, 0.25f, 0.5f, 0.5f, 0.75f, true},
        {"mirrored", {10, 20, 26, 28}, 1, 1, 0, 0, true},
        {"stretched", {10, 20, 42, 28}, 0, 0, 1, 1, false},
        {"squeezed", {10, 20, 26, 24}, 0, 0, 1, 1, false},
        {"half a texel over", {10, 20, 26, 28}, 0.5f / 16, 0, 16.5f / 16, 1, false},
        {"half a pixel over", {10.5f, 20, 26.5f, 28}, 0, 0, 1, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Vertex> quad = Quads({c.rect});
        // Corners 0 and 3 are the left side and corners 0 and 1 the top, matching the order Quads
        // emits.
        quad[0].u = quad[3].u = c.u0;
        quad[1].u = quad[2].u = c.u1;
        quad[0].v = quad[1].v = c.v0;
        quad[2].v = quad[3].v = c.v1;
        EXPECT_EQ(TexelsOnPixels(quad, 16, 8), c.expected);
        // One quad that is not spoils the batch.
        std::vector<Vertex> two = Quads({{100, 100, 116, 108}});
        two.insert(two.end(), quad.begin(), quad.end());
        EXPECT_EQ(TexelsOnPixels(two, 16, 8), c.expected);
    }
    std::vector<Vertex> turned = Quads({{10, 20, 26, 28}});
    turned[1].y += 1; // no longer a screen rectangle
    EXPECT_FALSE(TexelsOnPixels(turned, 16, 8));
}

} // namespace
