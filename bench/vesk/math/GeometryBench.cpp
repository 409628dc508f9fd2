#include "vesk/math/Line.h"
#include "vesk/math/Matrix4.h"
#include "vesk/math/Quad.h"
#include "vesk/math/Rect.h"

#include <benchmark/benchmark.h>

// Every window and sprite multiplies its transform into the world matrix once per frame.
static void MatrixProduct(benchmark::State& state)
{
    math::Matrix4 a = math::Matrix4::Rotation(0.3f, 0, 0, 1);
    const math::Matrix4 b = math::Matrix4::Translation(10, 20, 0);
    for (auto _ : state)
    {
        a = a * b;
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(MatrixProduct);

static void TransformPoint(benchmark::State& state)
{
    const math::Matrix4 m =
        math::Matrix4::Rotation(0.3f, 0, 0, 1) * math::Matrix4::Scaling(2, 2, 1);
    math::Vec2 p(3, 4);
    for (auto _ : state)
    {
        p = m.TransformPoint2(p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(TransformPoint);

// Hit tests of turned sprites against the view run per sprite per frame.
static void QuadIntersectsRect(benchmark::State& state)
{
    const math::Matrix4 turn = math::Matrix4::Rotation(0.5f, 0, 0, 1);
    math::Quad quad(math::Rect(0, 0, 100, 100));
    for (math::Vec2& corner : quad.corners)
        corner = turn.TransformPoint2(corner);
    const math::Rect view(40, 40, 60, 60);
    for (auto _ : state)
        benchmark::DoNotOptimize(quad.Intersects(view));
}
BENCHMARK(QuadIntersectsRect);
