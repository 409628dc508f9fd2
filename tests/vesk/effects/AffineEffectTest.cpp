/*
 * Tests an affine effect that reads keyed animation and a position from its XML element, makes its
 * interpolated transform current while its children update and draw, and draws them under a world
 * matrix built about its position. A Spy kind, registered as "spy" for each test, records into the
 * fixture's Seen lists the current transform at each update and draw, and the world matrix at each
 * draw. Started builds an affine effect from XML and starts it at the fake clock's time. Tests
 * advance the clock, call Update and Draw, and compare what the spies recorded, including lifetime
 * cases across the 32-bit clock wrap.
 */
#include "vesk/effects/AffineEffect.h"

#include "tests/vesk/effects/KindFixture.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{

// Notes the current transform whenever it is updated or drawn, and the world matrix at its draw.
class Spy : public effects::Effect
{
public:
    // Every spy the fixture creates shares these lists. Entries are in the order calls reached the
    // spies, so with several spies an index gives a spy's place in the tree walk.
    struct Seen
    {
        std::vector<effects::Transform> updates;
        std::vector<effects::Transform> draws;
        // One entry per draw, taken from the render implementation, so worlds[i] pairs with
        // draws[i].
        std::vector<math::Matrix4> worlds;
    };

    // Keeps a reference, so the Seen it is given must outlive the spy and any clone of it.
    Spy(const TiXmlElement& element, Seen& seen) : Effect(element), m_seen(seen) {}

    // The copy holds the same Seen reference, so a clone records into the same lists.
    std::unique_ptr<effects::Effect> Clone() const override { return std::make_unique<Spy>(*this); }
    void UpdateAt(uint32_t now) override
    {
        // Recorded before the children update, so the entry shows the transform the parent set
        // rather than one a nested effect makes current.
        m_seen.updates.push_back(effects::CurrentTransform());
        UpdateChildren(now);
    }
    void Draw() override
    {
        m_seen.draws.push_back(effects::CurrentTransform());
        m_seen.worlds.push_back(render::Render::Get().GetImplementation().GetWorldMatrix());
        DrawChildren();
    }
    // Always alive, so a spy is never the reason its parent drops a child.
    bool IsAlive() const override { return true; }

private:
    Seen& m_seen;
};

class AffineEffect : public test::KindFixture
{
protected:
    AffineEffect()
    {
        // The creator captures this fixture, so spies built from XML record into this test's
        // m_seen. It is registered anew in each fixture's constructor.
        effects::EffectFactory::Get().Register(
            "spy",
            [this](const TiXmlElement& element) -> std::unique_ptr<effects::Effect>
            { return std::make_unique<Spy>(element, m_seen); });
    }

    // An affine effect read from the text, started now.
    std::unique_ptr<effects::AffineEffect> Started(const std::string& xml)
    {
        auto effect = FromXml(xml);
        auto* affine = dynamic_cast<effects::AffineEffect*>(effect.get());
        // A non-fatal check, so the XML text appears in the failure message and the null return
        // below is still reached.
        EXPECT_NE(affine, nullptr) << xml;
        if (!affine)
            return nullptr;
        // Ownership moves to a pointer typed as the affine effect only after the cast has
        // succeeded. On failure, effect still owns the object and deletes it.
        effect.release();
        std::unique_ptr<effects::AffineEffect> result(affine);
        // Starts at the fake clock's current time, which the first test checks through
        // GetStartTime.
        result->Start(false);
        return result;
    }

    static void ExpectNear(const math::Vec2& actual, const math::Vec2& expected)
    {
        // The tolerance allows for float rounding in the matrix products compared here.
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    Spy::Seen m_seen;
};

// Scale 1 throughout, and a colour that fades from opaque to half transparent over 1000 ms.
const char* const kFade = R"(<affine x="400" y="300">
    <key tm="0"><scale x="1" y="1"/><color value="ffffffff"/></key>
    <key tm="1000"><scale x="1" y="1"/><color value="ffffff00"/></key>
    <spy/></affine>)";

// Of the four child elements, two are keys and two are children, because key elements only feed
// the animation. The duration is the last key's time, 500, not the 400 ms span from the first key.
TEST_F(AffineEffect, ReadsItsAnimationFromItsOwnElementAndSkipsTheKeysAsChildren)
{
    const auto affine = Started(R"(<affine loop="yes" delay="200" x="3" y="4">
        <key tm="100"/><spy/><key tm="500"/><effect/></affine>)");
    EXPECT_TRUE(affine->GetAnimation().IsLooping());
    EXPECT_EQ(affine->GetAnimation().GetDelay(), 200u);
    EXPECT_EQ(affine->GetAnimation().GetDuration(), 500u);
    EXPECT_EQ(affine->GetAnimation().GetKeys().size(), 2u);
    EXPECT_EQ(affine->GetChildren().size(), 2u);
    EXPECT_EQ(affine->GetPosition(), math::Vec2(3, 4));
    EXPECT_EQ(affine->GetStartTime(), m_clock.Now());
}

// Halfway through the 1000 ms fade, alpha interpolates to 0.5. Update must hand that transform to
// the spy and then leave the current transform neutral, and Draw must do the same.
TEST_F(AffineEffect, HandsItsTransformToTheChildrenItUpdatesAndRestoresIdentity)
{
    const auto affine = Started(kFade);
    Advance(500);
    affine->Update();
    ASSERT_EQ(m_seen.updates.size(), 1u);
    EXPECT_FLOAT_EQ(m_seen.updates[0].GetColor().a, 0.5f);
    EXPECT_EQ(affine->GetElapsed(), 500u);
    EXPECT_EQ(affine->GetTransform().GetColor(), m_seen.updates[0].GetColor());
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());

    affine->Draw();
    ASSERT_EQ(m_seen.draws.size(), 1u);
    EXPECT_FLOAT_EQ(m_seen.draws[0].GetColor().a, 0.5f);
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
}

// Draw does not read the clock. The first draw comes before any update, so it uses elapsed 0 and
// alpha 1. After an update at 250 ms, alpha is 1 - 250/1000 = 0.75, and advancing 500 ms more
// changes nothing until the next update.
TEST_F(AffineEffect, DrawsWithTheElapsedTimeOfTheLastUpdate)
{
    const auto affine = Started(kFade);
    Advance(250);
    affine->Draw(); // not updated yet: elapsed 0
    affine->Update();
    Advance(500);
    affine->Draw(); // still the 250 of the update
    ASSERT_EQ(m_seen.draws.size(), 2u);
    EXPECT_FLOAT_EQ(m_seen.draws[0].GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(m_seen.draws[1].GetColor().a, 0.75f);
}

// The effect makes a quarter turn about (400, 300). The offset (10, 0) of (410, 300) turns to (0,
// 10) with y down, giving (400, 310), and the outer translation by 5 gives (405, 310). Afterwards
// the outer matrix is current again and pushes match pops.
TEST_F(AffineEffect, TransformsChildrenAboutItsPositionAndRestoresTheWorldMatrix)
{
    const auto affine = Started(R"(<affine x="400" y="300">
        <key tm="0"><scale x="1" y="1"/><angle value="90"/></key>
        <key tm="100"><scale x="1" y="1"/><angle value="90"/></key>
        <spy/></affine>)");
    const math::Matrix4 outer = math::Matrix4::Translation(5, 0, 0);
    m_render.SetWorldMatrix(outer);
    affine->Update();
    affine->Draw();
    ASSERT_EQ(m_seen.worlds.size(), 1u);
    const math::Matrix4& world = m_seen.worlds[0];
    // The position itself stays put; a point beside it turns a quarter about it (y points down),
    // and then the outer transform applies.
    ExpectNear(world.TransformPoint2({400, 300}), {405, 300});
    ExpectNear(world.TransformPoint2({410, 300}), {405, 310});
    EXPECT_EQ(m_render.State().world, outer);
    EXPECT_EQ(m_render.Count("PushWorldMatrix"), m_render.Count("PopWorldMatrix"));
}

// Scale and move apply about (100, 100), so that point only moves, to (110, 100). The point (101,
// 101) has offset (1, 1), which scales by (2, 3) to (2, 3); it lands at (102, 103) and then moves
// by 10 to (112, 103).
TEST_F(AffineEffect, ScalesAboutItsPosition)
{
    const auto affine = Started(R"(<affine x="100" y="100">
        <key tm="0"><scale x="2" y="3"/><move x="10" y="0"/></key>
        <key tm="100"><scale x="2" y="3"/><move x="10" y="0"/></key>
        <spy/></affine>)");
    affine->Update();
    affine->Draw();
    ASSERT_EQ(m_seen.worlds.size(), 1u);
    ExpectNear(m_seen.worlds[0].TransformPoint2({100, 100}), {110, 100});
    ExpectNear(m_seen.worlds[0].TransformPoint2({101, 101}), {112, 103});
}

// Spies record in tree order: the outer's first spy, then the nested spy, then the outer's last
// spy. The nested colour replaces the parent's rather than mixing with it. The last spy sees
// exactly what the first saw, so the nested effect restores both transform and world matrix when
// it finishes.
TEST_F(AffineEffect, SiblingAfterANestedAffineSeesItsParentsTransformAndWorld)
{
    // The nested affine also turns a quarter about its own position.
    const auto outer = Started(R"(<affine>
        <key tm="0"><scale x="1" y="1"/><color value="ff000080"/></key>
        <key tm="100"><scale x="1" y="1"/><color value="ff000080"/></key>
        <spy/>
        <affine x="10" y="0">
          <key tm="0"><scale x="1" y="1"/><angle value="90"/><color value="00ff00"/></key>
          <key tm="100"><scale x="1" y="1"/><angle value="90"/><color value="00ff00"/></key><spy/>
        </affine>
        <spy/></affine>)");
    outer->Update();
    outer->Draw();
    const math::Color parent(1, 0, 0, 128 / 255.0f);
    ASSERT_EQ(m_seen.draws.size(), 3u);
    EXPECT_EQ(m_seen.draws[0].GetColor(), parent);
    EXPECT_EQ(m_seen.draws[1].GetColor(), math::Color(0, 1, 0, 1));
    EXPECT_EQ(m_seen.draws[2], m_seen.draws[0]);
    ASSERT_EQ(m_seen.updates.size(), 3u);
    EXPECT_EQ(m_seen.updates[2], m_seen.updates[0]);
    EXPECT_EQ(m_seen.updates[2].GetColor(), parent);
    // The world matrix is the parent's again once the nested affine has drawn.
    ASSERT_EQ(m_seen.worlds.size(), 3u);
    // The nested quarter turn about (10, 0) takes the offset (1, 0) to (0, 1), so (11, 0) lands at
    // (10, 1). The outer affine adds no move or turn.
    ExpectNear(m_seen.worlds[1].TransformPoint2({11, 0}), {10, 1});
    EXPECT_EQ(m_seen.worlds[2], m_seen.worlds[0]);
    // Outside every affine effect: identity and opaque white again.
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
}

// One lifetime case: the effect's text, the milliseconds advanced after starting, and whether the
// effect should be alive after one update at that time.
struct LifeCase
{
    const char* xml;
    uint32_t elapsed;
    bool alive;
};

// Lets gtest print a case readably in failure messages.
void PrintTo(const LifeCase& c, std::ostream* out)
{
    *out << c.xml << " at " << c.elapsed;
}

class AffineLife : public AffineEffect, public ::testing::WithParamInterface<LifeCase>
{
};

TEST_P(AffineLife, LivesWhileItLoopsOrHasNotRunItsDuration)
{
    const auto affine = Started(GetParam().xml);
    Advance(GetParam().elapsed);
    affine->Update();
    EXPECT_EQ(affine->IsAlive(), GetParam().alive) << GetParam().xml << " @" << GetParam().elapsed;
}

const char* const kLast500 = R"(<affine><key tm="0"/><key tm="500"/></affine>)";
const char* const kDelayed = R"(<affine delay="200"><key tm="0"/><key tm="500"/></affine>)";
const char* const kLooping = R"(<affine loop="1"><key tm="0"/><key tm="500"/></affine>)";
const char* const kNoKeys = R"(<affine/>)";

// The boundaries sit at the duration: alive at 500, dead at 501. A delay of 200 does not lengthen
// life measured from the start. A looping effect stays alive even at 0x7FFFFFFF ms. With no keys
// the duration is 0, so the effect is alive only at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AffineLife,
    ::testing::Values(LifeCase{kLast500, 500, true}, LifeCase{kLast500, 501, false},
                      LifeCase{kDelayed, 500, true}, LifeCase{kDelayed, 501, false},
                      LifeCase{kLooping, 501, true}, LifeCase{kLooping, 0x7FFFFFFF, true},
                      LifeCase{kNoKeys, 0, true}, LifeCase{kNoKeys, 1, false}));

// Starting from 0xFFFFFF00, 400 ms on, the clock reads 144, yet elapsed is 400 because it is taken
// modulo 2^32. Another 101 ms makes 501, past the 500 ms duration.
TEST_F(AffineEffect, DiesAcrossTheClockWrapOnlyAfterItsDuration)
{
    // The fixture's clock starts 256 ms before the 32-bit wrap.
    const auto affine = Started(kLast500);
    Advance(400);
    affine->Update();
    EXPECT_TRUE(affine->IsAlive());
    EXPECT_EQ(affine->GetElapsed(), 400u);
    Advance(101);
    affine->Update();
    EXPECT_FALSE(affine->IsAlive());
}

// Stopping the only child lets the next Update remove it, but a looping affine stays alive with no
// children: its life comes from its animation, not from its children.
TEST_F(AffineEffect, DoesNotDieWithItsLastChild)
{
    const auto affine = Started(R"(<affine loop="1"><key tm="0"/><key tm="500"/>
        <probe name="short"/></affine>)");
    ASSERT_EQ(affine->GetChildren().size(), 1u);
    affine->GetChildren()[0]->Stop();
    affine->Update();
    EXPECT_TRUE(affine->GetChildren().empty());
    EXPECT_TRUE(affine->IsAlive());
}

// After 300 ms of running, the clone is not running and has elapsed 0, yet it keeps the original's
// start time, animation and position. Its child is a new object whose parent is the clone.
TEST_F(AffineEffect, CloneCopiesAnimationStartAndPositionWithFreshChildren)
{
    const auto affine = Started(R"(<affine delay="30" x="8" y="9"><key tm="0"/><key tm="700"/>
        <probe name="c"/></affine>)");
    Advance(300);
    affine->Update();
    const auto copy = affine->Clone();
    auto* clone = dynamic_cast<effects::AffineEffect*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsRunning());
    EXPECT_EQ(clone->GetElapsed(), 0u);
    EXPECT_EQ(clone->GetStartTime(), affine->GetStartTime());
    EXPECT_EQ(clone->GetAnimation().GetDuration(), 700u);
    EXPECT_EQ(clone->GetAnimation().GetDelay(), 30u);
    EXPECT_EQ(clone->GetPosition(), math::Vec2(8, 9));
    ASSERT_EQ(clone->GetChildren().size(), 1u);
    EXPECT_NE(clone->GetChildren()[0], affine->GetChildren()[0]);
    EXPECT_EQ(clone->GetChildren()[0]->GetParent(), clone);
}

} // namespace
