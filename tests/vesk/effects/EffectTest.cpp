/*
 * Tests the base effect, a tree node that holds its children through shared handles. Start, Stop,
 * SetPosition, Update and Draw go down the tree, parent before children and in child order, and
 * dead children are dropped after each update walk. The Effect fixture builds a fixed tree of
 * Probe effects whose hooks write log lines, and Take() hands back the lines logged since the last
 * call, so most tests compare a list of hook calls. A Probe's Life setting decides whether IsAlive
 * follows its running flag or stays true. Later tests cover silent starts, copies versus clones,
 * building from XML through the factory, and loading from a file in a temporary working directory.
 */
#include "vesk/effects/Effect.h"

#include "tests/support/TempDir.h"
#include "tests/vesk/effects/EffectFixture.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/EffectFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The fixture owns a plain container root and keeps raw pointers into the Probe tree built under
// it. The pointers stay valid while the root holds those children, so a test that lets an update
// remove them must not use them afterwards.
class Effect : public test::EffectFixture
{
protected:
    // root (container) -> [a -> [a1, a2], sound -> [beep], b]
    void BuildTree()
    {
        // The static_cast is sound because AddChild hands back the child it was given, and here
        // that child is always a Probe.
        m_a = static_cast<Probe*>(m_root.AddChild(MakeProbe("a")));
        m_a1 = static_cast<Probe*>(m_a->AddChild(MakeProbe("a1")));
        m_a2 = static_cast<Probe*>(m_a->AddChild(MakeProbe("a2")));
        // The sound probe is built with a true third argument, and that is what makes a silent
        // start skip it and its child beep.
        m_sound = static_cast<Probe*>(
            m_root.AddChild(MakeProbe("sound", Probe::Life::WhileRunning, true)));
        m_beep = static_cast<Probe*>(m_sound->AddChild(MakeProbe("beep")));
        m_b = static_cast<Probe*>(m_root.AddChild(MakeProbe("b")));
    }

    // Lists every node of the tree, root first, in the order Start reaches them. It is only
    // meaningful after BuildTree has run.
    std::vector<const effects::Effect*> All() const
    {
        return {&m_root, m_a, m_a1, m_a2, m_sound, m_beep, m_b};
    }

    // Turns the shared handles into raw pointers so that gmock matchers can compare them with the
    // fixture's Probe pointers.
    std::vector<const effects::Effect*> ChildrenOf(const effects::Effect& effect) const
    {
        std::vector<const effects::Effect*> children;
        for (const auto& child : effect.GetChildren())
            children.push_back(child.Get());
        return children;
    }

    // The root is a plain container with no hooks of its own, so every logged line comes from a
    // probe below it.
    effects::Effect m_root;
    Probe* m_a = nullptr;
    Probe* m_a1 = nullptr;
    Probe* m_a2 = nullptr;
    Probe* m_sound = nullptr;
    Probe* m_beep = nullptr;
    Probe* m_b = nullptr;
};
} // namespace

TEST_F(Effect, NewEffectIsAnEmptyContainerThatIsNotAlive)
{
    const effects::Effect effect;
    EXPECT_FALSE(effect.IsRunning());
    EXPECT_FALSE(effect.IsSilent());
    EXPECT_FALSE(effect.IsSound());
    // A container lives only through its children, so one with none is not alive.
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_EQ(effect.GetParent(), nullptr);
    EXPECT_EQ(effect.GetPosition(), math::Vec2(0, 0));
}

TEST_F(Effect, AddChildTakesOwnershipAndSetsTheParent)
{
    BuildTree();
    EXPECT_EQ(m_a->GetParent(), &m_root);
    EXPECT_EQ(m_a1->GetParent(), m_a);
    EXPECT_THAT(ChildrenOf(m_root), ElementsAre(m_a, m_sound, m_b));
    EXPECT_TRUE(m_root.IsAlive());
    // A null child is refused: AddChild returns null and the root still has three children.
    EXPECT_EQ(m_root.AddChild(nullptr), nullptr);
    EXPECT_EQ(m_root.GetChildren().size(), 3u);
}

TEST_F(Effect, StartRunsEveryHookParentBeforeChildrenInChildOrder)
{
    BuildTree();
    m_root.Start(false);
    // The order is depth first: each hook runs before its children's hooks, and the whole subtree
    // of a finishes before sound starts.
    EXPECT_THAT(Take(), ElementsAre("start:a", "start:a1", "start:a2", "start:sound", "start:beep",
                                    "start:b"));
    for (const effects::Effect* effect : All())
    {
        EXPECT_TRUE(effect->IsRunning());
        EXPECT_FALSE(effect->IsSilent());
    }
    // Start stamps each effect with the frame clock's time at that moment.
    EXPECT_EQ(m_a->StartTime(), m_clock.Now());
}

TEST_F(Effect, SilentStartLeavesSoundsAndEverythingBelowThemUnstarted)
{
    BuildTree();
    m_root.Start(true);
    // Only a, a1, a2 and b log a start; sound and its child beep are cut off as a whole.
    EXPECT_THAT(Take(), ElementsAre("start:a", "start:a1", "start:a2", "start:b"));
    EXPECT_FALSE(m_sound->IsRunning());
    EXPECT_FALSE(m_beep->IsRunning());
    // The silent flag is set on every effect that did start, the root included.
    for (const effects::Effect* effect : std::vector<const effects::Effect*>{&m_root, m_a, m_b})
    {
        EXPECT_TRUE(effect->IsRunning());
        // Kept for kinds that start further effects later.
        EXPECT_TRUE(effect->IsSilent());
    }
}

TEST_F(Effect, SilentStartOfASoundStartsNothingAtAll)
{
    auto sound = MakeProbe("sound", Probe::Life::WhileRunning, true);
    sound->AddChild(MakeProbe("under"));
    // Called on a sound, a silent start changes nothing, neither the sound's own flag nor its
    // child's.
    sound->Start(true);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_FALSE(sound->IsRunning());
    EXPECT_FALSE(sound->GetChildren()[0]->IsRunning());

    // A later normal start still works after the skipped silent one.
    sound->Start(false);
    EXPECT_THAT(Take(), ElementsAre("start:sound", "start:under"));
    EXPECT_TRUE(sound->IsRunning());
}

TEST_F(Effect, StopClearsTheRunningFlagsOfTheSubtreeAndNothingElse)
{
    BuildTree();
    m_root.Start(false);
    Take();
    // Stopping a middle node reaches only its own subtree, so b, under the same root, keeps
    // running.
    m_a->Stop();
    EXPECT_FALSE(m_a->IsRunning());
    EXPECT_FALSE(m_a1->IsRunning());
    EXPECT_FALSE(m_a2->IsRunning());
    EXPECT_TRUE(m_b->IsRunning());

    m_root.Stop();
    for (const effects::Effect* effect : All())
        EXPECT_FALSE(effect->IsRunning());
    // Stop calls no hook and removes no child; only the running flags change.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(m_root.GetChildren().size(), 3u);
    EXPECT_EQ(m_a->GetChildren().size(), 2u);
}

TEST_F(Effect, NotifyStartRunsTheHooksWithoutTouchingTheFlags)
{
    BuildTree();
    // NotifyStart replays the start hooks down the subtree but leaves IsRunning false on every
    // node.
    m_a->NotifyStart();
    EXPECT_THAT(Take(), ElementsAre("start:a", "start:a1", "start:a2"));
    EXPECT_FALSE(m_a->IsRunning());
    EXPECT_FALSE(m_a1->IsRunning());
}

TEST_F(Effect, SetPositionPutsEveryDescendantAtThePointItself)
{
    BuildTree();
    m_a->SetPosition({5, 5});
    // SetPosition puts each descendant at the same absolute point rather than moving it by an
    // offset, so the earlier move of a is overwritten.
    m_root.SetPosition({120.5f, -40});
    for (const effects::Effect* effect : All())
        EXPECT_EQ(effect->GetPosition(), math::Vec2(120.5f, -40));
}

TEST_F(Effect, UpdateReachesEveryChildWithTheFrameClockTime)
{
    BuildTree();
    m_root.Start(false);
    Take();
    m_clock.Advance(0x200); // across the 32-bit wrap
    // The fake clock has moved, but the frame clock only sees the new time after its Update.
    core::Clock::Get().Update();
    m_root.Update();
    // The frame time reads 0x100 after a step of 0x200, so the clock stood 0x100 below the 32-bit
    // wrap when it started.
    const std::string at = "@" + std::to_string(0x100);
    EXPECT_THAT(Take(), ElementsAre("update:a" + at, "update:a1" + at, "update:a2" + at,
                                    "update:sound" + at, "update:beep" + at, "update:b" + at));
    // The elapsed time is an unsigned 32-bit difference, so it still comes out as 0x200 across the
    // wrap.
    EXPECT_EQ(static_cast<uint32_t>(core::Clock::Get().Now() - m_a->StartTime()), 0x200u);
}

TEST_F(Effect, DeadChildrenAreUpdatedThenRemovedAfterTheWalkInChildOrder)
{
    m_root.AddChild(MakeProbe("a", Probe::Life::Always));
    auto* bProbe = static_cast<Probe*>(m_root.AddChild(MakeProbe("b")));
    m_root.AddChild(MakeProbe("c", Probe::Life::Always));
    auto* dProbe = static_cast<Probe*>(m_root.AddChild(MakeProbe("d")));
    // This extra handle lets the test check afterwards that the root has let go of b.
    const core::ptr<effects::Effect> b = m_root.GetChildren()[1];
    m_root.Start(false);
    Take();

    bProbe->FinishAtNextUpdate();
    dProbe->FinishAtNextUpdate();
    // UpdateAt is given the time directly instead of reading it from the frame clock.
    m_root.UpdateAt(77);
    // Both dying children were still updated in the frame they died.
    EXPECT_THAT(Take(), ElementsAre("update:a@77", "update:b@77", "update:c@77", "update:d@77"));
    // b and d are removed once the walk is over, and a and c keep their order.
    ASSERT_EQ(m_root.GetChildren().size(), 2u);
    EXPECT_EQ(static_cast<Probe&>(*m_root.GetChildren()[0]).Name(), "a");
    EXPECT_EQ(static_cast<Probe&>(*m_root.GetChildren()[1]).Name(), "c");
    // Only the handle held here keeps the removed child alive.
    EXPECT_EQ(b.UseCount(), 1);
}

TEST_F(Effect, ChildKeptElsewhereLosesItsParentWhenRemovedOrWhenTheParentDies)
{
    // The parent is on the heap so that the test can choose the moment it is destroyed, with
    // reset.
    auto parent = std::make_unique<effects::Effect>();
    parent->AddChild(MakeProbe("stays"));
    parent->AddChild(MakeProbe("dies"));
    const core::ptr<effects::Effect> stays = parent->GetChildren()[0];
    const core::ptr<effects::Effect> dies = parent->GetChildren()[1];
    parent->Start(false);
    static_cast<Probe&>(*dies).FinishAtNextUpdate();
    parent->UpdateAt(1);
    // The dying child is removed in this update and loses its parent pointer, even though the
    // handle here keeps it alive.
    EXPECT_EQ(dies->GetParent(), nullptr);
    EXPECT_EQ(stays->GetParent(), parent.get());

    // A copy shares the children without becoming their parent.
    std::make_unique<effects::Effect>(*parent).reset();
    EXPECT_EQ(stays->GetParent(), parent.get());
    parent.reset();
    // Destroying the real parent clears the parent pointer of a child still held elsewhere;
    // destroying the copy did not.
    EXPECT_EQ(stays->GetParent(), nullptr);
}

TEST_F(Effect, ContainerWithoutChildrenIsDroppedAtTheFirstUpdate)
{
    m_root.AddChild(std::make_unique<effects::Effect>());
    m_root.AddChild(MakeProbe("keeper", Probe::Life::Always));
    m_root.Start(false);
    // The empty container is dead, so this first update removes it; the Always probe keeps the
    // root from ending up empty.
    m_root.UpdateAt(1);
    ASSERT_EQ(m_root.GetChildren().size(), 1u);
    EXPECT_EQ(static_cast<Probe&>(*m_root.GetChildren()[0]).Name(), "keeper");
}

TEST_F(Effect, ContainerWhoseChildrenAllDieGoesInTheSameUpdate)
{
    auto container = std::make_unique<effects::Effect>();
    auto* first = static_cast<Probe*>(container->AddChild(MakeProbe("first")));
    auto* second = static_cast<Probe*>(container->AddChild(MakeProbe("second")));
    m_root.AddChild(std::move(container));
    m_root.AddChild(MakeProbe("keeper", Probe::Life::Always));
    m_root.Start(false);
    first->FinishAtNextUpdate();
    m_root.UpdateAt(10);
    // After first dies the container still has second, so it stays.
    EXPECT_EQ(m_root.GetChildren().size(), 2u);
    second->FinishAtNextUpdate();
    // Once second dies, the container is emptied and removed by its parent in this same update,
    // not one update later.
    m_root.UpdateAt(20);
    ASSERT_EQ(m_root.GetChildren().size(), 1u);
    EXPECT_EQ(static_cast<Probe&>(*m_root.GetChildren()[0]).Name(), "keeper");
}

TEST_F(Effect, StoppedKindsThatLiveByTheirFlagDieAtTheNextUpdate)
{
    BuildTree();
    m_root.Start(false);
    // Stop clears every flag but removes nothing; the removal waits for the next update.
    m_root.Stop();
    m_root.UpdateAt(5);
    // Every probe lives by its running flag, so the root has nothing left and is dead itself.
    EXPECT_THAT(m_root.GetChildren(), IsEmpty());
    EXPECT_FALSE(m_root.IsAlive());
}

TEST_F(Effect, DrawDrawsTheChildrenInOrder)
{
    BuildTree();
    // No Start is needed: children are drawn whether they are running or not.
    m_root.Draw();
    EXPECT_THAT(Take(),
                ElementsAre("draw:a", "draw:a1", "draw:a2", "draw:sound", "draw:beep", "draw:b"));
}

TEST_F(Effect, CloneOfAContainerClonesItsChildrenAndIsNeverRunning)
{
    // root -> [inner (container) -> [leaf], b]
    auto inner = std::make_unique<effects::Effect>();
    inner->AddChild(MakeProbe("leaf"));
    effects::Effect* innerRaw = m_root.AddChild(std::move(inner));
    m_root.AddChild(MakeProbe("b"));
    m_root.SetPosition({3, 4});
    // The root is started first so that the test can show the container's clone comes out not
    // running.
    m_root.Start(false);

    const std::unique_ptr<effects::Effect> clone = m_root.Clone();
    // The clone of a plain container is itself a plain container.
    EXPECT_EQ(typeid(*clone), typeid(effects::Effect));
    EXPECT_FALSE(clone->IsRunning());
    EXPECT_EQ(clone->GetPosition(), math::Vec2(3, 4));
    EXPECT_EQ(clone->GetParent(), nullptr);
    ASSERT_EQ(clone->GetChildren().size(), 2u);

    const effects::Effect& innerClone = *clone->GetChildren()[0];
    EXPECT_NE(&innerClone, innerRaw);
    EXPECT_EQ(innerClone.GetParent(), clone.get());
    EXPECT_FALSE(innerClone.IsRunning());
    ASSERT_EQ(innerClone.GetChildren().size(), 1u);
    // Cloning goes all the way down: the grandchild is a new object too, and each clone's parent
    // is its cloned parent.
    EXPECT_NE(innerClone.GetChildren()[0].Get(), innerRaw->GetChildren()[0].Get());
    EXPECT_EQ(innerClone.GetChildren()[0]->GetParent(), &innerClone);

    const effects::Effect& bClone = *clone->GetChildren()[1];
    EXPECT_NE(&bClone, m_root.GetChildren()[1].Get());
    EXPECT_EQ(bClone.GetParent(), clone.get());
    // A probe's clone is a copy, so its flag follows the original's.
    EXPECT_TRUE(bClone.IsRunning());
}

TEST_F(Effect, CopySharesTheChildrenAndKeepsEveryFlag)
{
    BuildTree();
    m_root.Start(true);
    m_a->SetPosition({9, 8});
    // The copy constructor copies the parent pointer, the flags and the position, and shares the
    // same child objects instead of cloning them.
    const effects::Effect copy(*m_a);
    EXPECT_EQ(copy.GetParent(), &m_root);
    EXPECT_TRUE(copy.IsRunning());
    EXPECT_TRUE(copy.IsSilent());
    EXPECT_EQ(copy.GetPosition(), math::Vec2(9, 8));
    EXPECT_EQ(ChildrenOf(copy), ChildrenOf(*m_a));
}

TEST_F(Effect, CloneChildrenOfItselfClonesEachChildOnce)
{
    BuildTree();
    // One clone of each of the three original children is appended, giving six, so the appended
    // clones are not cloned again.
    m_root.CloneChildren(m_root);
    EXPECT_EQ(m_root.GetChildren().size(), 6u);
}

TEST_F(Effect, ElementGivesPositionAndTheChildrenTheFactoryKnows)
{
    const auto effect = FromXml(R"(
        <effect x="12.5" y="-3">
            <probe name="one" x="1"/>
            <unknown name="skipped"><probe name="never"/></unknown>
            <effect y="7"><probe name="deep"/></effect>
            <probe name="two"/>
        </effect>)");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetPosition(), math::Vec2(12.5f, -3));
    // Three children remain: the unknown element is skipped together with its whole subtree, so
    // "never" is not built.
    ASSERT_EQ(effect->GetChildren().size(), 3u);
    EXPECT_EQ(static_cast<Probe&>(*effect->GetChildren()[0]).Name(), "one");
    // A missing attribute reads as zero, so one's y is 0.
    EXPECT_EQ(effect->GetChildren()[0]->GetPosition(), math::Vec2(1, 0));
    const effects::Effect& nested = *effect->GetChildren()[1];
    EXPECT_EQ(typeid(nested), typeid(effects::Effect));
    EXPECT_EQ(nested.GetPosition(), math::Vec2(0, 7));
    ASSERT_EQ(nested.GetChildren().size(), 1u);
    EXPECT_EQ(static_cast<Probe&>(*nested.GetChildren()[0]).Name(), "deep");
    EXPECT_EQ(static_cast<Probe&>(*effect->GetChildren()[2]).Name(), "two");
    // This warning names no file, unlike the warnings given while reading a file.
    EXPECT_THAT(m_log.Lines(), ElementsAre("Warning: unknown effect element unknown"));
}

TEST_F(Effect, ElementNameDoesNotMatterToTheContainerConstructor)
{
    TiXmlDocument document;
    document.Parse(R"(<whatever x="2" y="3"><probe name="p"/></whatever>)");
    // The element constructor reads x, y and the children whatever the tag is called.
    const effects::Effect effect(*document.RootElement());
    EXPECT_EQ(effect.GetPosition(), math::Vec2(2, 3));
    EXPECT_EQ(effect.GetChildren().size(), 1u);
}

namespace
{
// Fixture for effects read from disk. The temporary directory is the working directory, so
// relative data paths resolve inside it.
class EffectFile : public test::EffectFixture
{
protected:
    // True when any log line begins with the prefix, since rfind from position 0 can only match at
    // the start.
    bool Logged(const std::string& prefix) const
    {
        const auto& lines = m_log.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
};
} // namespace

TEST_F(EffectFile, ReadsTheChildrenOfTheRootButNotItsPosition)
{
    // The text has CRLF line endings and an XML declaration, and the file still loads.
    m_dir.Write("data/effects/burst.xml", "<?xml version=\"1.0\"?>\r\n"
                                          "<effect x=\"50\" y=\"60\">\r\n"
                                          "  <probe name=\"one\" x=\"4\"/>\r\n"
                                          "  <effect><probe name=\"two\"/></effect>\r\n"
                                          "</effect>\r\n");
    const effects::Effect effect("data/effects/burst.xml");
    // The file constructor takes the root's children but not the root's x and y, unlike the
    // element constructor.
    EXPECT_EQ(effect.GetPosition(), math::Vec2(0, 0));
    ASSERT_EQ(effect.GetChildren().size(), 2u);
    EXPECT_EQ(effect.GetChildren()[0]->GetPosition(), math::Vec2(4, 0));
    EXPECT_EQ(effect.GetChildren()[1]->GetChildren().size(), 1u);
    EXPECT_FALSE(Logged("Error loading"));
}

TEST_F(EffectFile, MissingFileGivesAnEmptyEffectWithoutAMessage)
{
    // A missing file is not an error: there is no log line and no children.
    const effects::Effect effect(std::string("data/effects/none.xml"));
    EXPECT_THAT(effect.GetChildren(), IsEmpty());
    EXPECT_FALSE(Logged("Error loading"));
}

TEST_F(EffectFile, BrokenFileLogsItsNameAndGivesAnEmptyEffect)
{
    // The unclosed probe tag makes the parse fail, and the error line gives the file name, then "
    // : ", then the parser's message.
    m_dir.Write("bad.xml", "<effect><probe name=\"x\"></effect>");
    const effects::Effect effect(std::string("bad.xml"));
    EXPECT_THAT(effect.GetChildren(), IsEmpty());
    EXPECT_TRUE(Logged("Error loading effect: bad.xml : "))
        << ::testing::PrintToString(m_log.Lines());
}

TEST_F(EffectFile, RootOfAnotherNameGivesAnEmptyEffectWithoutAMessage)
{
    m_dir.Write("other.xml", "<effects><probe name=\"x\"/></effects>");
    // A root named effects rather than effect gives an empty effect and logs nothing.
    const effects::Effect effect(std::string("other.xml"));
    EXPECT_THAT(effect.GetChildren(), IsEmpty());
    EXPECT_FALSE(Logged("Error loading"));
}

// Data errors the factory would skip without a word get one warning naming the file.
TEST_F(EffectFile, UnknownElementsAndAFileReadBeforeRegistrationWarnNamingTheFile)
{
    // spark is unknown at the top level and glow is unknown inside a nested container, and both
    // warnings name the file, so the name reaches nested parsing too.
    m_dir.Write("data/effects/odd.xml", "<effect><probe name=\"one\"/><spark/>"
                                        "<effect><glow/></effect></effect>");
    const effects::Effect effect("data/effects/odd.xml");
    // probe and the nested effect remain; the nested effect ends up with no children.
    EXPECT_EQ(effect.GetChildren().size(), 2u);
    EXPECT_THAT(
        m_log.Lines(),
        testing::IsSupersetOf({"Warning: unknown effect element spark in data/effects/odd.xml",
                               "Warning: unknown effect element glow in data/effects/odd.xml"}));

    m_log.Clear();
    // With the factory emptied no kind is known, so not even probe can be built, and the loader
    // warns about the early read.
    effects::EffectFactory::Destroy();
    m_dir.Write("data/effects/early.xml", "<effect><probe name=\"one\"/></effect>");
    const effects::Effect early("data/effects/early.xml");
    EXPECT_THAT(early.GetChildren(), IsEmpty());
    EXPECT_TRUE(m_log.Contains(
        "Warning: effect file data/effects/early.xml read before any effect was registered"))
        << ::testing::PrintToString(m_log.Lines());
}
