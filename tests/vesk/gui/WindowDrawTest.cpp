/*
 * Tests of the draw bracket of gui::Window, read back through the fixture's recording render.
 * BeginDraw pushes, in a fixed order, a world matrix that applies the creation animation about the
 * window's centre, a colour override, a clip rect and the window's own transform. EndDraw takes
 * off exactly what BeginDraw pushed. Further tests cover three cases: a window outside its LOD
 * range draws nothing and keeps its animation at the start, a hidden window's animation starts on
 * its first visible frame, and children are placed at the parent's corner. Advance moves the
 * fixture's clock in milliseconds, and Take returns the recorded draw and update events.
 */
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/gui/Window.h"
#include "vesk/render/Render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;

// Scaled 1 to 2 and fading to half alpha over one second.
core::ptr<effects::AffineAnimation> Grow()
{
    // The later hidden-window test expects alpha 0.75 at 500 ms, halfway between the first key's
    // colour and the last key's 0.5.
    auto animation = core::make_ptr<effects::AffineAnimation>();
    effects::AffineAnimation::Key first;
    first.scale = {1.0f, 1.0f};
    effects::AffineAnimation::Key last;
    last.tm = 1000;
    last.scale = {2.0f, 2.0f};
    last.color = {1.0f, 1.0f, 1.0f, 0.5f};
    animation->AddKey(first);
    animation->AddKey(last);
    return animation;
}

// Draws its rect as a filled rectangle inside the bracket, so that the state it was drawn in
// can be read back.
class Painter : public gui::Window
{
public:
    using gui::Window::Window;
    void Draw() override
    {
        // A failed BeginDraw returns at once, so EndDraw runs only after a successful BeginDraw
        // and pushes and pops stay paired.
        if (!BeginDraw())
            return;
        render::Render::Get().GetImplementation().FillRect(GetRect(), {1, 1, 1, 1});
        EndDraw();
    }
};

class WindowDraw : public test::GuiFixture
{
protected:
    // The render's level of detail is what each window's LOD range is compared against in
    // BeginDraw.
    void SetLod(int lod) { render::Render::Get().m_lod = lod; }
};

TEST_F(WindowDraw, BracketPushesAnimationClipAndTransformAndTakesExactlyThoseOff)
{
    // The rect spans 100..300 by 50..150, so its centre is (200, 100), the translation expected
    // below.
    gui::Window window("w", {100, 50, 300, 150});
    const auto animation = Grow();
    window.SetCreationAnimation(animation);
    window.SetClip(true);
    window.SetTransform(math::Matrix4::Scaling(3, 3, 1));
    const test::RenderState before = m_render.State();

    ASSERT_TRUE(window.BeginDraw());
    // The animation is applied about the centre (translate there, animate, translate back) before
    // the override and clip. The window's own transform gets a separate push, after the clip.
    EXPECT_THAT(m_render.Names(),
                ElementsAre("PushWorldMatrix", "MultiplyWorldMatrix", "MultiplyWorldMatrix",
                            "MultiplyWorldMatrix", "SetColorOverride", "PushClipRect",
                            "SetClipRect", "PushWorldMatrix", "MultiplyWorldMatrix"));
    const auto multiplies = m_render.Calls("MultiplyWorldMatrix");
    EXPECT_EQ(multiplies[0].matrix, math::Matrix4::Translation(200, 100, 0));
    EXPECT_EQ(multiplies[1].matrix, animation->EvaluateMatrix(0));
    EXPECT_EQ(multiplies[2].matrix, math::Matrix4::Translation(-200, -100, 0));
    EXPECT_EQ(multiplies[3].matrix, math::Matrix4::Scaling(3, 3, 1));
    // The clip rect is the window's rect as given, in its parent's coordinates.
    EXPECT_EQ(m_render.Last("SetClipRect").rect, math::Rect(100, 50, 300, 150));
    // The clip rect is taken through the animation, not through the window's own transform.
    EXPECT_EQ(m_render.Last("SetClipRect").state.world,
              multiplies[0].matrix * multiplies[1].matrix * multiplies[2].matrix);
    EXPECT_TRUE(m_render.State().colorOverride);

    m_render.ClearCalls();
    window.EndDraw();
    // The two world matrices come off first, then the override is reset and the clip popped; the
    // test pins this exact sequence.
    EXPECT_THAT(m_render.Names(), ElementsAre("PopWorldMatrix", "PopWorldMatrix",
                                              "ResetColorOverride", "PopClipRect"));
    // After EndDraw the world matrix, clip rect and override are back to what they were before
    // BeginDraw.
    EXPECT_EQ(m_render.State().world, before.world);
    EXPECT_EQ(m_render.State().clipRect, before.clipRect);
    EXPECT_FALSE(m_render.State().colorOverride);
}

TEST_F(WindowDraw, PlainWindowBracketTouchesNothing)
{
    gui::Window window("w", {100, 50, 300, 150});
    ASSERT_TRUE(window.BeginDraw());
    window.EndDraw();
    // With no animation, clip or transform, a successful bracket records no render call at all.
    EXPECT_TRUE(m_render.Calls().empty());
}

// One row of the LOD table: the render's level, the window's inclusive range, and whether the
// window is drawn.
struct LodCase
{
    int lod;
    uint32_t minLod;
    uint32_t maxLod;
    bool drawn;
};

class WindowLod : public WindowDraw, public ::testing::WithParamInterface<LodCase>
{
};

// Two frames 400 ms apart are drawn with the parent set to clip, animate and hold one child, under
// the row's level.
TEST_P(WindowLod, OutOfRangeWindowPushesNothingSkipsItsChildrenAndKeepsItsAnimation)
{
    const LodCase& c = GetParam();
    const auto parent = MakeWindow("parent", {10, 10, 90, 90});
    parent->SetLodRange(c.minLod, c.maxLod);
    parent->SetClip(true);
    const auto animation = Grow();
    parent->SetCreationAnimation(animation);
    parent->AddChild(MakeWindow("child"));
    SetLod(c.lod);

    parent->Draw();
    Advance(400);
    parent->Draw();

    // Out of range, Draw is still entered (the "parent draw" events) but nothing reaches the
    // render and the child is never drawn.
    if (!c.drawn)
    {
        EXPECT_TRUE(m_render.Calls().empty());
        EXPECT_THAT(Take(), ElementsAre("parent draw", "parent draw"));
        // Brought into range, the animation starts now, from its beginning.
        parent->SetLodRange(0, 4294967295u);
        m_render.ClearCalls();
        parent->Draw();
        // Index 1 is the animation matrix after the centring translation; it is evaluated at time
        // 0 even though 400 ms have passed.
        EXPECT_EQ(m_render.Calls("MultiplyWorldMatrix")[1].matrix, animation->EvaluateMatrix(0));
        return;
    }
    EXPECT_THAT(Take(), ElementsAre("parent draw", "child draw", "parent draw", "child draw"));
    // The last multiply is the translation to the parent's corner (10, 10), under which the child
    // is drawn.
    EXPECT_EQ(m_render.Calls("MultiplyWorldMatrix").back().matrix,
              math::Matrix4::Translation(10, 10, 0));
    // The second frame is 400 ms into the animation.
    EXPECT_EQ(m_render.Calls("MultiplyWorldMatrix")[5].matrix, animation->EvaluateMatrix(400));
}

// Rows {5, 5, 5} and {0, 0, 10} show that both ends of the range count as inside. Rows {11, 0, 10}
// and {4, 5, 10} fall just outside it.
INSTANTIATE_TEST_SUITE_P(Ranges, WindowLod,
                         ::testing::Values(LodCase{10, 0, 10, true}, LodCase{10, 0, 5, false},
                                           LodCase{4, 5, 10, false}, LodCase{5, 5, 5, true},
                                           LodCase{0, 0, 10, true}, LodCase{11, 0, 10, false},
                                           // A negative level compares as a huge unsigned one.
                                           LodCase{-1, 0, 10, false}));

TEST_F(WindowDraw, AnimationOfAHiddenWindowStartsAtZeroOnItsFirstDrawnFrame)
{
    gui::Container parent("parent", {0, 0, 800, 600});
    const auto child = MakeWindow("child", {0, 0, 100, 100});
    const auto animation = Grow();
    child->SetCreationAnimation(animation);
    child->SetVisible(false);
    parent.AddChild(child);
    // Five hidden frames, 5000 ms in all, far past the animation's one-second length.
    for (int frame = 0; frame < 5; ++frame)
    {
        parent.Draw();
        Advance(1000);
    }
    EXPECT_EQ(m_render.Count("SetColorOverride"), 0);

    child->SetVisible(true);
    parent.Draw();
    // Full alpha on the first visible frame shows the animation starting at time 0 there rather
    // than at creation.
    EXPECT_EQ(m_render.Last("SetColorOverride").color, (math::Color{1, 1, 1, 1}));
    Advance(500);
    parent.Draw();
    EXPECT_EQ(m_render.Last("SetColorOverride").color, (math::Color{1, 1, 1, 0.75f}));
    // The child's bracket ends with the back-translation, so the second-to-last multiply is the
    // animation matrix, here at 500 ms.
    EXPECT_EQ(m_render.Calls("MultiplyWorldMatrix").end()[-2].matrix,
              animation->EvaluateMatrix(500));
}

TEST_F(WindowDraw, DefaultDrawPlacesChildrenAtTheParentsCornerAndOnlyWhenThereAreAny)
{
    gui::Window parent("parent", {100, 50, 300, 150});
    // A plain window with no children records nothing on Draw.
    parent.Draw();
    EXPECT_TRUE(m_render.Calls().empty());

    parent.AddChild(core::make_ptr<Painter>("painter", math::Rect(10, 10, 20, 20)));
    parent.Draw();
    // With a child, the default Draw wraps the children in one push and pop around a translation
    // to the parent's corner.
    EXPECT_THAT(m_render.Names(), ElementsAre("PushWorldMatrix", "MultiplyWorldMatrix", "FillRect",
                                              "PopWorldMatrix"));
    EXPECT_EQ(m_render.Last("FillRect").rect, math::Rect(10, 10, 20, 20));
    // The child fills its own rect (10, 10, 20, 20) under a world of translation (100, 50), which
    // puts it at screen (110, 60).
    EXPECT_EQ(m_render.Last("FillRect").state.world, math::Matrix4::Translation(100, 50, 0));
}

TEST_F(WindowDraw, AnimatedChildClearsItsAnimatedParentsOverride)
{
    gui::Window parent("parent", {0, 0, 100, 100});
    parent.SetCreationAnimation(Grow());
    const auto animated = core::make_ptr<Painter>("animated", math::Rect(0, 0, 10, 10));
    animated->SetCreationAnimation(Grow());
    // Drawn oldest first: before, animated, after.
    parent.AddChild(core::make_ptr<Painter>("before", math::Rect(0, 0, 10, 10)));
    parent.AddChild(animated);
    parent.AddChild(core::make_ptr<Painter>("after", math::Rect(0, 0, 10, 10)));

    // The animated child's EndDraw resets the override instead of restoring the parent's, so
    // "after", drawn next, has none.
    parent.Draw();
    const auto fills = m_render.Calls("FillRect");
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_TRUE(fills[0].state.colorOverride);  // before
    EXPECT_TRUE(fills[1].state.colorOverride);  // animated
    EXPECT_FALSE(fills[2].state.colorOverride); // after
}

} // namespace
