/*
 * Tests of the window tree's lookup and geometry. FindWindow walks a slash-separated path one
 * child name per step, and HitTest includes every edge of the rect. UpdateScreenRect adds the
 * ancestors' corners and ignores transforms and visibility. MultiplyTransform puts later matrices
 * on the left of the stored one, and AddChild ignores empty handles.
 */
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/gui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{

using WindowTree = test::GuiFixture;

struct PathCase
{
    const char* path;
    const char* found; // the name of the window found, or nullptr for none
};

class FindWindowPaths : public test::GuiFixture, public ::testing::WithParamInterface<PathCase>
{
};

TEST_P(FindWindowPaths, WalksOneChildPerStep)
{
    // top holds a (holding b, holding c) and a window named "" (holding x).
    gui::Window top("top", {});
    const auto a = MakeWindow("a");
    const auto b = MakeWindow("b");
    b->AddChild(MakeWindow("c"));
    a->AddChild(b);
    const auto unnamed = MakeWindow("");
    unnamed->AddChild(MakeWindow("x"));
    top.AddChild(a);
    top.AddChild(unnamed);
    // A child named like its parent checks that a path's first step is matched against the
    // children only.
    top.AddChild(MakeWindow("top")); // the window's own name is not a step

    // "a/b/" still finds b, and "" and "/x" step through the child named "". "top/a", "b" (not a
    // direct child), "A/b" and "a//b" find nothing.
    const core::ptr<gui::Window> found = top.FindWindow(GetParam().path);
    if (!GetParam().found)
        EXPECT_FALSE(found) << found->GetName();
    else
    {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->GetName(), GetParam().found);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FindWindowPaths,
    ::testing::Values(PathCase{"a", "a"}, PathCase{"a/b", "b"}, PathCase{"a/b/", "b"},
                      PathCase{"a/b/c", "c"}, PathCase{"", ""}, PathCase{"/x", "x"},
                      PathCase{"top/a", nullptr}, PathCase{"b", nullptr},
                      PathCase{"missing", nullptr}, PathCase{"missing/b", nullptr},
                      PathCase{"a/missing/c", nullptr}, PathCase{"a/b/missing", nullptr},
                      PathCase{"A/b", nullptr}, PathCase{"a//b", nullptr}));

TEST_F(WindowTree, HitTestIncludesEveryEdgeAndRejectsNotANumber)
{
    const gui::Window window("w", {10, 20, 110, 220});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rect spans 10..110 by 20..220, so each corner and edge point passes, while 0.01 beyond
    // an edge fails.
    EXPECT_TRUE(window.HitTest(10, 20));
    EXPECT_TRUE(window.HitTest(110, 220));
    EXPECT_TRUE(window.HitTest(110, 100));
    EXPECT_TRUE(window.HitTest(50, 220));
    EXPECT_FALSE(window.HitTest(110.01f, 100));
    EXPECT_FALSE(window.HitTest(50, 220.01f));
    EXPECT_FALSE(window.HitTest(9.99f, 100));
    // Any comparison with NaN is false, so a NaN coordinate is never inside.
    EXPECT_FALSE(window.HitTest(nan, 100));
    EXPECT_FALSE(window.HitTest(50, nan));
}

TEST_F(WindowTree, ScreenRectsAddUpTheAncestorsCornersWhateverTheirTransforms)
{
    gui::Window root("root", {0, 0, 800, 600});
    const auto child = MakeWindow("child", {100, 50, 300, 150});
    child->SetTransform(math::Matrix4::Scaling(2, 2, 1));
    child->SetVisible(false);
    const auto grandchild = MakeWindow("grandchild", {10, 10, 20, 20});
    child->AddChild(grandchild);
    root.AddChild(child);

    // Each screen rect is its rect shifted by the sum of its ancestors' corners: the grandchild
    // gets 100 + 10 and 50 + 10, so (110, 60, 120, 70). The child's scaling and its hidden state
    // change nothing.
    root.UpdateScreenRect(0, 0);
    EXPECT_EQ(root.GetScreenRect(), math::Rect(0, 0, 800, 600));
    EXPECT_EQ(child->GetScreenRect(), math::Rect(100, 50, 300, 150));
    EXPECT_EQ(grandchild->GetScreenRect(), math::Rect(110, 60, 120, 70));

    // A new rect shows only at the next update of the screen rects.
    child->SetRect({200, 50, 400, 150});
    // SetRect alone leaves the screen rect and the initial rect unchanged.
    EXPECT_EQ(child->GetScreenRect(), math::Rect(100, 50, 300, 150));
    EXPECT_EQ(child->GetInitialRect(), math::Rect(100, 50, 300, 150));
    root.UpdateScreenRect(5, 5);
    // With origin (5, 5): 5 + 200 + 10 = 215 and 5 + 50 + 10 = 65.
    EXPECT_EQ(grandchild->GetScreenRect(), math::Rect(215, 65, 225, 75));
}

TEST_F(WindowTree, MultiplyTransformStoresTheFirstMatrixAndPutsLaterOnesOnTheLeft)
{
    gui::Window window("w", {});
    const math::Matrix4 scale = math::Matrix4::Scaling(2, 3, 1);
    const math::Matrix4 move = math::Matrix4::Translation(5, 7, 0);
    EXPECT_FALSE(window.HasTransform());

    window.MultiplyTransform(scale);
    EXPECT_TRUE(window.HasTransform());
    EXPECT_EQ(window.GetTransform(), scale);
    window.MultiplyTransform(move);
    // The later matrix multiplies on the left, so the translation applies after the scaling.
    EXPECT_EQ(window.GetTransform(), move * scale);

    // ResetTransform returns the window to identity and to having no transform.
    window.ResetTransform();
    EXPECT_FALSE(window.HasTransform());
    EXPECT_EQ(window.GetTransform(), math::Matrix4::Identity);
}

TEST_F(WindowTree, EmptyHandlesAreNotAdded)
{
    gui::Window window("w", {});
    window.AddChild(core::ptr<gui::Window>());
    window.AddChild(core::ptr<gui::Window>(static_cast<gui::Window*>(nullptr)));
    // Neither a default handle nor one holding nullptr becomes a child.
    EXPECT_TRUE(window.GetChildren().IsEmpty());
}

} // namespace
