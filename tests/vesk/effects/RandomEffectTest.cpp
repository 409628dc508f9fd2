/*
 * Tests the random_effect and random_runner spawners as the effect factory builds them from XML,
 * with Probe prototypes that log into the fixture's journal. Spawner registers both kinds plus a
 * probe that answers as a sound. Frame advances the clock before updating. Random picks are
 * predicted by seeding core::Random, drawing the expected values, then seeding again before Start
 * so that the spawner repeats the same draws.
 */
#include "vesk/effects/RandomEffect.h"

#include "tests/vesk/effects/KindFixture.h"
#include "vesk/core/Random.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/ParticleEmitter.h"
#include "vesk/effects/RandomRunner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using test::Probe;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class Spawner : public test::KindFixture
{
protected:
    Spawner()
    {
        effects::RandomEffect::Register();
        effects::RandomRunner::Register();
        // A probe that answers as a sound, for the silent cases.
        const Probe::Journal journal = m_journal;
        // The builder holds its own copy of the journal pointer, so sound probes log into the same
        // record as ordinary ones; it reads no position or children.
        effects::EffectFactory::Get().Register(
            "sound_probe",
            [journal](const TiXmlElement& element) -> std::unique_ptr<effects::Effect>
            {
                const char* name = element.Attribute("name");
                return std::make_unique<Probe>(name ? name : "", journal, Probe::Life::WhileRunning,
                                               true);
            });
    }

    static std::vector<std::string> Names(const effects::Effect& effect)
    {
        std::vector<std::string> names;
        // The reference cast throws std::bad_cast for any child that is not a Probe, so this is
        // used only where every prototype is one.
        for (const auto& child : effect.GetChildren())
            names.push_back(dynamic_cast<const Probe&>(*child).Name());
        return names;
    }

    long Starts(const std::vector<std::string>& journal, const std::string& entry)
    {
        return std::count(journal.begin(), journal.end(), entry);
    }

    // The update a frame later by the given time, on the system time too.
    void Frame(effects::Effect& effect, uint32_t milliseconds)
    {
        // Advancing first means the update already sees the new time.
        Advance(milliseconds);
        effect.Update();
    }
};

using RandomEffect = Spawner;
using RandomRunner = Spawner;

TEST_F(RandomEffect, SpawnsRandomPrototypesAtStartAndEachPeriodForItsCycles)
{
    const auto effect = FromXml(R"(<random_effect count="3" cycles_count="2" period="500">
        <running_effects><probe name="a"/><nothing/><probe name="b"/></running_effects>
        </random_effect>)");
    ASSERT_NE(dynamic_cast<effects::RandomEffect*>(effect.get()), nullptr);
    // The unknown <nothing/> element gives no prototype, which leaves the two probes.
    EXPECT_EQ(dynamic_cast<effects::RandomEffect&>(*effect).GetPrototypes().size(), 2u);

    // Seed 11 and six draws in [0,1], with 0 mapped to "a" and 1 to "b", give one draw per clone
    // over two cycles of three; seeding again makes the effect's own draws repeat them.
    core::Random::Get().Seed(11);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back(core::Random::Get().RandomInt(0, 1) == 0 ? "a" : "b");
    core::Random::Get().Seed(11);

    effect->SetPosition({40, 50});
    effect->Start(false);
    EXPECT_EQ(Names(*effect), std::vector<std::string>(expected.begin(), expected.begin() + 3));
    for (const auto& child : effect->GetChildren())
    {
        EXPECT_TRUE(child->IsRunning());
        EXPECT_EQ(child->GetPosition(), math::Vec2(40, 50));
    }

    // At 499 ms the second cycle is not yet due. The extra millisecond reaches the 500 ms period,
    // adds the other three clones and, with both cycles used, stops the spawner.
    Frame(*effect, 499);
    EXPECT_EQ(effect->GetChildren().size(), 3u);
    Frame(*effect, 1);
    EXPECT_EQ(Names(*effect), expected);
    EXPECT_FALSE(effect->IsRunning());
    // Long after the last cycle no further clones appear, and the probes stay because nothing has
    // stopped them.
    Frame(*effect, 5000);
    EXPECT_EQ(effect->GetChildren().size(), 6u);

    // Lives until its last clone has died.
    EXPECT_TRUE(effect->IsAlive());
    // The clones are expected to stop and so die by their WhileRunning life; the next update
    // removes them, and with no clones left the spawner is no longer alive.
    effect->Stop();
    effect->Update();
    EXPECT_THAT(effect->GetChildren(), IsEmpty());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(RandomEffect, StartsEachCloneOnceWithItsOwnSilentFlag)
{
    const char* xml = R"(<random_effect count="2" cycles_count="2" period="100">
        <running_effects><probe name="p"/></running_effects></random_effect>)";
    for (const bool silent : {false, true})
    {
        SCOPED_TRACE(silent);
        const auto effect = FromXml(xml);
        // Taken first so the count below covers only this run's starts.
        Take();
        effect->Start(silent);
        Frame(*effect, 100);
        // Two clones at start plus two at the 100 ms period give four starts, one per clone.
        EXPECT_EQ(Starts(Take(), "start:p"), 4);
        for (const auto& child : effect->GetChildren())
            EXPECT_EQ(child->IsSilent(), silent);
    }

    // Sounds spawned by a silent replay never start, at start or later.
    const auto sounds = FromXml(R"(<random_effect count="1" loop="true" period="100">
        <running_effects><sound_probe name="s"/></running_effects></random_effect>)");
    Take();
    // By the end two sound clones have been spawned, one at start and one at 100 ms; the journal
    // shows neither started.
    sounds->Start(true);
    Frame(*sounds, 100);
    EXPECT_EQ(Starts(Take(), "start:s"), 0);
}

TEST_F(RandomEffect, WithDefaultsSpawnsNothingAndDiesAtOnce)
{
    // The spawner's x and y are not read, a probe outside running_effects is no prototype, and the
    // defaults spawn nothing, so right after Start the effect is neither running nor alive.
    const auto effect = FromXml(R"(<random_effect x="9" y="9">
        <running_effects><probe name="p"/></running_effects><probe name="q"/></random_effect>)");
    EXPECT_EQ(effect->GetPosition(), math::Vec2(0, 0));
    effect->Start(false);
    EXPECT_THAT(effect->GetChildren(), IsEmpty());
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(RandomEffect, WithoutPrototypesSpawnsNothingButStillCountsItsCycles)
{
    // With no prototypes the cycles still elapse: the second is due at 10 ms, after which the
    // spawner stops.
    const auto effect = FromXml(R"(<random_effect count="3" cycles_count="2" period="10"/>)");
    effect->Start(false);
    Frame(*effect, 10);
    EXPECT_THAT(effect->GetChildren(), IsEmpty());
    EXPECT_FALSE(effect->IsRunning());
}

TEST_F(RandomEffect, NoMoveLeavesClonesWhereTheirPrototypeWas)
{
    for (const bool noMove : {false, true})
    {
        // no_move "yes" keeps the clone at the prototype's own (5, 6); "no" moves it to the
        // spawner's (100, 200).
        const auto effect =
            FromXml(std::string(R"(<random_effect count="1" no_move=")") + (noMove ? "yes" : "no") +
                    R"("><running_effects><probe name="p" x="5" y="6"/>
            </running_effects></random_effect>)");
        effect->SetPosition({100, 200});
        effect->Start(false);
        ASSERT_EQ(effect->GetChildren().size(), 1u);
        EXPECT_EQ(effect->GetChildren()[0]->GetPosition(),
                  noMove ? math::Vec2(5, 6) : math::Vec2(100, 200));
    }
}

TEST_F(RandomEffect, LoopingSpawnsForEverAndNeverDies)
{
    const auto effect = FromXml(R"(<random_effect count="1" loop="1" period="100">
        <running_effects><probe name="p"/></running_effects></random_effect>)");
    effect->Start(false);
    for (int i = 0; i < 5; ++i)
        Frame(*effect, 100);
    // One clone at start and one per 100 ms frame: 1 + 5 = 6.
    EXPECT_EQ(effect->GetChildren().size(), 6u);
    effect->Stop();
    effect->Update();
    EXPECT_THAT(effect->GetChildren(), IsEmpty());
    EXPECT_TRUE(effect->IsAlive());
}

TEST_F(RandomEffect, CloneHasNoChildrenAndSpawnsAnewFromTheSamePrototypes)
{
    const auto effect = FromXml(R"(<random_effect count="2">
        <running_effects><probe name="p"/></running_effects></random_effect>)");
    effect->Start(false);
    const auto clone = effect->Clone();
    auto& copy = dynamic_cast<effects::RandomEffect&>(*clone);
    // The clone of a started effect begins empty but points at the same prototype object, and
    // spawning from it leaves the original's two clones as they were.
    EXPECT_THAT(copy.GetChildren(), IsEmpty());
    EXPECT_EQ(copy.GetPrototypes()[0].Get(),
              dynamic_cast<effects::RandomEffect&>(*effect).GetPrototypes()[0].Get());
    clone->Start(false);
    EXPECT_EQ(clone->GetChildren().size(), 2u);
    EXPECT_EQ(effect->GetChildren().size(), 2u);
}

TEST_F(RandomRunner, PlacesClonesAtSuccessivePointsFromARandomFirstOne)
{
    const auto runner = FromXml(R"(<random_runner count="2" cycles_count="2" period="300">
        <points><p x="1"/><point x="2" y="5"/><q x="3"/></points>
        <points><p x="99"/></points>
        <running_effect x="7"><probe name="p"/></running_effect></random_runner>)");
    auto& typed = dynamic_cast<effects::RandomRunner&>(*runner);
    // Only the first <points> element is read, child tags of any name count, and a missing
    // coordinate is 0; the running_effect's own x=7 stays on the prototype.
    EXPECT_THAT(typed.GetPoints(),
                ElementsAre(math::Vec2(1, 0), math::Vec2(2, 5), math::Vec2(3, 0)));
    ASSERT_TRUE(typed.GetPrototype());
    EXPECT_EQ(typed.GetPrototype()->GetPosition(), math::Vec2(7, 0));

    // A seed whose first draw picks the last point.
    uint64_t seed = 0;
    // Tries seeds 0, 1, 2 and so on until the first draw in [0,2] is 2, then seeds again so that
    // Start makes that same draw.
    for (;; ++seed)
    {
        core::Random::Get().Seed(seed);
        if (core::Random::Get().RandomInt(0, 2) == 2)
            break;
    }
    core::Random::Get().Seed(seed);
    runner->SetPosition({100, 200});
    runner->Start(false);
    // Start only picks the first point; no clone exists until the first period.
    EXPECT_EQ(typed.GetNextPoint(), 2u);
    EXPECT_THAT(runner->GetChildren(), IsEmpty());

    Frame(*runner, 300);
    Frame(*runner, 300);
    Frame(*runner, 300);
    // Clones follow the points from index 2 and wrap around: offsets (3,0), (1,0), (2,5), (3,0)
    // added to (100,200), without the prototype's x=7. Two cycles of two give four.
    const std::vector<math::Vec2> expected = {{103, 200}, {101, 200}, {102, 205}, {103, 200}};
    ASSERT_EQ(runner->GetChildren().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        const effects::Effect& clone = *runner->GetChildren()[i];
        EXPECT_EQ(clone.GetPosition(), expected[i]);
        ASSERT_EQ(clone.GetChildren().size(), 1u);
        EXPECT_EQ(clone.GetChildren()[0]->GetPosition(), expected[i]);
        EXPECT_TRUE(clone.GetChildren()[0]->IsRunning());
    }
    // With its cycles used the runner stops, yet it stays alive while its clones' probes run.
    EXPECT_FALSE(runner->IsRunning());
    EXPECT_TRUE(runner->IsAlive());
}

TEST_F(RandomRunner, StartsEachCloneOnceWithItsOwnSilentFlag)
{
    const auto runner = FromXml(R"(<random_runner count="1" loop="true" period="100">
        <points><p/></points><running_effect><probe name="p"/><sound_probe name="s"/>
        </running_effect></random_runner>)");
    Take();
    runner->Start(true);
    Frame(*runner, 100);
    const auto journal = Take();
    // Silence holds back only the sound: the ordinary probe starts once and the sound probe never
    // does.
    EXPECT_EQ(Starts(journal, "start:p"), 1);
    EXPECT_EQ(Starts(journal, "start:s"), 0);
    ASSERT_EQ(runner->GetChildren().size(), 1u);
    EXPECT_TRUE(runner->GetChildren()[0]->IsSilent());
}

TEST_F(RandomRunner, WithoutPointsOrPrototypeSpawnsNothing)
{
    // Each XML lacks either points or running_effect; either way nothing spawns and the runner is
    // dead.
    for (const char* xml :
         {R"(<random_runner count="2" period="10"><running_effect><probe/></running_effect>
             </random_runner>)",
          R"(<random_runner count="2" period="10"><points><p/></points></random_runner>)"})
    {
        SCOPED_TRACE(xml);
        const auto runner = FromXml(xml);
        runner->Start(false);
        Frame(*runner, 10);
        EXPECT_THAT(runner->GetChildren(), IsEmpty());
        EXPECT_FALSE(runner->IsAlive());
    }
}

TEST_F(RandomRunner, CloneHasNoChildrenAndSharesThePrototype)
{
    const auto runner = FromXml(R"(<random_runner count="1" period="10">
        <points><p x="4"/></points><running_effect><probe name="p"/></running_effect>
        </random_runner>)");
    runner->Start(false);
    Frame(*runner, 10);
    ASSERT_EQ(runner->GetChildren().size(), 1u);
    const auto clone = runner->Clone();
    auto& copy = dynamic_cast<effects::RandomRunner&>(*clone);
    EXPECT_THAT(copy.GetChildren(), IsEmpty());
    // The clone shares the prototype object and copies the points, then spawns its own clone after
    // 10 ms.
    EXPECT_EQ(copy.GetPrototype().Get(),
              dynamic_cast<effects::RandomRunner&>(*runner).GetPrototype().Get());
    EXPECT_THAT(copy.GetPoints(), ElementsAre(math::Vec2(4, 0)));
    clone->Start(false);
    Frame(*clone, 10);
    EXPECT_EQ(clone->GetChildren().size(), 1u);
}

} // namespace

// A corrupt count once asked for billions of clones at the first spawn.
TEST_F(Spawner, CountPastTheCapIsClampedWithOneWarning)
{
    // Both kinds read count 4000000000, log one warning while loading and end up with
    // ParticleEmitter::kMaxCount clones, the 65536 in the message, within a 1 ms frame.
    struct Case
    {
        const char* xml;
        const char* warning;
    };
    const Case cases[] = {
        {R"(<random_effect count="4000000000"><running_effects><image/></running_effects>
            </random_effect>)",
         "Warning: random_effect count 4000000000 clamped to 65536"},
        {R"(<random_runner count="4000000000" period="0"><points><p/></points>
            <running_effect><image/></running_effect></random_runner>)",
         "Warning: random_runner count 4000000000 clamped to 65536"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        // Cleared for each case so that each case must log exactly its own single warning.
        m_log.Clear();
        const auto spawner = FromXml(c.xml);
        EXPECT_THAT(m_log.Lines(), ElementsAre(c.warning));
        spawner->Start(false);
        Frame(*spawner, 1);
        EXPECT_EQ(spawner->GetChildren().size(), effects::ParticleEmitter::kMaxCount);
    }
}
