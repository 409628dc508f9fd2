/*
 * Checks that render::WorldMatrixScope pushes the renderer's world matrix, multiplies its
 * transform into it and pops it again when the scope ends, including when an exception leaves the
 * scope. The recording renderer holds the matrix state and the names of the calls, so both the
 * resulting transform and the exact call sequence are compared.
 */
#include "vesk/render/WorldMatrixScope.h"

#include "tests/support/RecordingRender.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Names = std::vector<std::string>;

void ExpectNear(const math::Vec2& actual, const math::Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(WorldMatrixScope, TurnsAboutTheCentreInsideTheOuterTransformAndRestoresIt)
{
    // Not installed globally; the scope is given this renderer directly.
    test::RecordingRender renderer(test::RecordingRender::Install::No);
    const math::Matrix4 outer = math::Matrix4::Translation(100.0f, 0.0f, 0.0f);
    renderer.SetWorldMatrix(outer);
    {
        const render::WorldMatrixScope scope(renderer, {10.0f, 20.0f},
                                             math::Matrix4::Scaling(2.0f, 2.0f, 1.0f));
        // The centre stays put, a point beside it moves away twice as far, all moved by the outer.
        ExpectNear(renderer.State().world.TransformPoint2({10, 20}), {110, 20});
        // A point 1 to the right of the centre lands 2 to the right, at 12, plus 100 from the
        // outer translation: 112.
        ExpectNear(renderer.State().world.TransformPoint2({11, 20}), {112, 20});
    }
    EXPECT_EQ(renderer.State().world, outer);
    // A centred scope issues three multiplies between push and pop; the scope without a centre
    // below issues one.
    EXPECT_EQ(renderer.Names(),
              (Names{"SetWorldMatrix", "PushWorldMatrix", "MultiplyWorldMatrix",
                     "MultiplyWorldMatrix", "MultiplyWorldMatrix", "PopWorldMatrix"}));
}

TEST(WorldMatrixScope, WithoutACentreMultipliesOnceAndPopsOnEveryPathOut)
{
    test::RecordingRender renderer(test::RecordingRender::Install::No);
    EXPECT_THROW(
        {
            const render::WorldMatrixScope scope(renderer,
                                                 math::Matrix4::Translation(5.0f, 6.0f, 0.0f));
            ExpectNear(renderer.State().world.TransformPoint2({0, 0}), {5, 6});
            throw std::runtime_error("draw failed");
        },
        std::runtime_error);
    // The pop ran during unwinding, so the translation is gone and the matrix is back to identity.
    EXPECT_EQ(renderer.State().world, math::Matrix4::Identity);
    EXPECT_EQ(renderer.Names(),
              (Names{"PushWorldMatrix", "MultiplyWorldMatrix", "PopWorldMatrix"}));
}

} // namespace
