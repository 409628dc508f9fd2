/*
 * Tests how a Container routes events to its children. The fixture holds enabled probe windows A
 * and B, with B added second and overlapping A. Moves choose the hovered child and send it Leave,
 * Enter and Move. Each child receives points in its parent's space, so nested children see points
 * relative to their own container. Buttons, the wheel, keys and characters then go to the hovered
 * child alone. The last tests show how Update and Draw behave when a container is disabled or
 * hidden.
 */
#include "vesk/gui/Container.h"

#include "tests/vesk/gui/GuiFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A container at (10, 20) holding the enabled windows A at (0, 0, 100, 100) and the newer B over it
// at (50, 50, 150, 150). Points are given in the container's own space and sent in its parent's.
class ContainerRouting : public test::GuiFixture
{
protected:
    ContainerRouting()
    {
        // Plain windows are disabled, and a container routes only to enabled ones.
        m_a->SetEnabled(true);
        // Adding B after A makes B the newer child, which wins where the two overlap.
        m_b->SetEnabled(true);
        m_container.AddChild(m_a);
        m_container.AddChild(m_b);
    }

    void Send(int32_t type, float x, float y, int32_t code = -1)
    {
        // Adds the container's origin (10, 20), so tests write points in container space and the
        // container takes them back off before routing; code -1 stands for no button or key.
        m_container.OnEvent(gui::Event(type, code, math::Vec2(x + 10, y + 20)));
    }
    void MoveTo(float x, float y) { Send(gui::Event::Move, x, y); }

    // Spans 400 by 300 from (10, 20), so (300, 200) is inside the container but over no child.
    gui::Container m_container{"box", {10, 20, 410, 320}};
    core::ptr<test::ProbeWindow> m_a = MakeWindow("A", {0, 0, 100, 100});
    core::ptr<test::ProbeWindow> m_b = MakeWindow("B", {50, 50, 150, 150});
};

TEST_F(ContainerRouting, MovingOntoANewerOverlappingChildLeavesTheOldOneFirst)
{
    MoveTo(20, 20);
    EXPECT_THAT(Take(), ElementsAre("A Enter", "A Move 20,20"));
    MoveTo(75, 75);
    // (75, 75) lies in both A and B; the newer B takes the hover, and A gets its Leave before B's
    // Enter.
    EXPECT_THAT(Take(), ElementsAre("A Leave", "B Enter", "B Move 75,75"));
    EXPECT_EQ(m_container.GetHovered(), m_b);
}

TEST_F(ContainerRouting, MovingWithinTheHoveredChildSendsOnlyMove)
{
    MoveTo(20, 20);
    Take();
    MoveTo(30, 40);
    // Staying within the hovered child sends neither Leave nor Enter.
    EXPECT_THAT(Take(), ElementsAre("A Move 30,40"));
}

TEST_F(ContainerRouting, MovingOntoEmptySpaceLeavesAndDropsTheNextPress)
{
    MoveTo(20, 20);
    Take();
    MoveTo(300, 200);
    EXPECT_THAT(Take(), ElementsAre("A Leave"));
    Send(gui::Event::ButtonDown, 300, 200, 0);
    m_container.OnEvent(gui::Event(gui::Event::KeyDown, 9));
    // With no hovered child, both the press and the key reach nobody.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(m_container.GetHovered());
}

struct Hidden
{
    // Each case hides or disables B, or both; a hidden or disabled B must not shadow A.
    bool visible;
    bool enabled;
};

class ContainerHiddenChild : public ContainerRouting, public ::testing::WithParamInterface<Hidden>
{
};

TEST_P(ContainerHiddenChild, IsNeverHoveredAndTheOlderSiblingUnderItGetsTheEvents)
{
    m_b->SetVisible(GetParam().visible);
    m_b->SetEnabled(GetParam().enabled);
    MoveTo(75, 75);
    Send(gui::Event::ButtonDown, 75, 75, 0);
    EXPECT_THAT(Take(), ElementsAre("A Enter", "A Move 75,75", "A ButtonDown 0 at 75,75"));
}

INSTANTIATE_TEST_SUITE_P(Flags, ContainerHiddenChild,
                         ::testing::Values(Hidden{false, true}, Hidden{true, false},
                                           Hidden{false, false}));

TEST_F(ContainerRouting, ButtonsAndTheWheelReachTheHoveredChildTranslatedAndKeysUntouched)
{
    MoveTo(20, 20);
    Take();
    // (25, 30) is inside A, the hovered child.
    Send(gui::Event::ButtonDown, 25, 30, 1);
    // No hit test: the hovered child gets the button wherever it is.
    Send(gui::Event::ButtonUp, 300, 300, 1);
    // For a wheel event the code carries the amount, -2 here.
    Send(gui::Event::Wheel, 26, 31, -2);
    gui::Event key(gui::Event::KeyDown, 13);
    key.x = 555;
    key.y = 7;
    // Keys pass through with their coordinates untranslated: 555, 7 arrives as 555, 7.
    m_container.OnEvent(key);
    gui::Event character(gui::Event::Char, 'q');
    character.x = 555;
    // Only x is set, so y stays 0 in the log.
    m_container.OnEvent(character);
    EXPECT_THAT(Take(),
                ElementsAre("A ButtonDown 1 at 25,30", "A ButtonUp 1 at 300,300",
                            "A Wheel -2 at 26,31", "A KeyDown 13 at 555,7", "A Char q at 555,0"));
}

TEST_F(ContainerRouting, LeavePassesDownNestedContainersAndEnterReachesNoChild)
{
    // Child at (200, 100): the container-space point (220, 120) is (20, 20) for the leaf inside
    // it.
    const auto inner = MakeContainer("inner", {200, 100, 300, 200});
    const auto leaf = MakeWindow("leaf", {10, 10, 50, 50});
    leaf->SetEnabled(true);
    inner->AddChild(leaf);
    m_container.AddChild(inner);

    MoveTo(220, 120);
    EXPECT_THAT(Take(),
                ElementsAre("inner Enter", "inner Move 220,120", "leaf Enter", "leaf Move 20,20"));
    // Enter to the container itself chooses no child; only moves do.
    m_container.OnEvent(gui::Event(gui::Event::Enter));
    EXPECT_THAT(Take(), IsEmpty());
    m_container.OnEvent(gui::Event(gui::Event::Leave));
    // Leave cascades into the nested container and on to its hovered leaf, clearing the hover at
    // both levels.
    EXPECT_THAT(Take(), ElementsAre("inner Leave", "leaf Leave"));
    EXPECT_FALSE(m_container.GetHovered());
    EXPECT_FALSE(inner->GetHovered());
}

TEST_F(ContainerRouting, DisabledContainerIsDrawnButNeitherUpdatesNorFiresOnUpdate)
{
    const auto box = MakeContainer("box", {0, 0, 100, 100});
    box->AddChild(MakeWindow("child"));
    box->SetHandlerCode("on_update", "tick");
    box->SetEnabled(false);
    // Disabled: Update runs for the box itself but not for its child, and on_update does not run,
    // while Draw still reaches the child.
    box->Update();
    box->Draw();
    EXPECT_THAT(Take(), ElementsAre("box update", "box draw", "child draw"));
    EXPECT_THAT(m_script.Runs(), IsEmpty());

    box->SetEnabled(true);
    box->Update();
    EXPECT_THAT(Take(), ElementsAre("box update", "child update"));
    // Once enabled again, the child updates and "tick" runs once.
    EXPECT_THAT(m_script.Runs(), ElementsAre("Eval tick"));
}

TEST_F(ContainerRouting, InvisibleContainerDrawsNothing)
{
    const auto box = MakeContainer("box", {0, 0, 100, 100});
    box->AddChild(MakeWindow("child"));
    box->SetVisible(false);
    box->Draw();
    // Invisible: the box's own Draw is logged, but it neither draws its child nor calls the
    // renderer.
    EXPECT_THAT(Take(), ElementsAre("box draw"));
    EXPECT_TRUE(m_render.Calls().empty());
}

} // namespace
