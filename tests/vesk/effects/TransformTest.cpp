/*
 * Tests the transform value, a matrix and colour pair whose default is identity and opaque white.
 * It also tests the scope object, which makes a transform current for its own lifetime. Scopes
 * nest, and each one restores the transform it found when it ends, including when an exception
 * unwinds the stack.
 */
#include "vesk/effects/Transform.h"

#include "vesk/effects/TransformScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// A translation by (5, 6) with half-transparent red, so it differs from neutral in both parts.
const effects::Transform kMoved(math::Matrix4::Translation(5, 6, 0), math::Color(1, 0, 0, 0.5f));
}

TEST(Transform, DefaultIsIdentityAndOpaqueWhite)
{
    const effects::Transform transform;
    EXPECT_EQ(transform.GetMatrix(), math::Matrix4::Identity);
    EXPECT_EQ(transform.GetColor(), math::Color(1, 1, 1, 1));
    EXPECT_TRUE(transform.IsNeutral());
    EXPECT_FALSE(kMoved.IsNeutral());

    effects::Transform copy = kMoved;
    EXPECT_EQ(copy, kMoved);
    copy.SetColor(math::Color(1, 1, 1, 1));
    EXPECT_EQ(copy.GetMatrix(), kMoved.GetMatrix());
    copy.SetMatrix(math::Matrix4::Identity);
    // Neutral needs both parts at their defaults; resetting the colour alone was not enough.
    EXPECT_TRUE(copy.IsNeutral());
}

TEST(Transform, ScopeSetsTheCurrentTransformAndRestoresTheOuterOneOnEveryPath)
{
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
    {
        effects::TransformScope scope(kMoved);
        EXPECT_EQ(effects::CurrentTransform(), kMoved);
        {
            effects::TransformScope inner(effects::Transform(math::Matrix4::Zero, {}));
            EXPECT_EQ(effects::CurrentTransform().GetMatrix(), math::Matrix4::Zero);
        }
        // A nested scope gives back the transform it found, not neutral.
        EXPECT_EQ(effects::CurrentTransform(), kMoved);
    }
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());

    // On the throw both scopes unwind, inner first, so the outer one restores neutral last.
    EXPECT_THROW(
        {
            effects::TransformScope scope(kMoved);
            effects::TransformScope inner(effects::Transform(math::Matrix4::Zero, {}));
            throw std::runtime_error("draw failed");
        },
        std::runtime_error);
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
}
