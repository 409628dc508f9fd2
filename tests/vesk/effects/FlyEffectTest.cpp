/*
 * Tests the fly effect, which moves from its position toward a target at a set speed, translates
 * the current transform for its children while they update and draw, and dies once it arrives. A
 * TransformSpy child records the matrix it sees at each update, and the recording renderer from
 * KindFixture shows where images were drawn. The cases cover arrival, overshoot on a long step,
 * the effects that are dead as soon as they start, the creation log line and cloning in
 * mid-flight.
 */
#include "vesk/effects/FlyEffect.h"

#include "tests/vesk/effects/KindFixture.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/Transform.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

// Remembers the current transform's matrix at every update it gets.
class TransformSpy : public effects::Effect
{
public:
    // The vector is not owned, so it must outlive the spy and every clone of it, since each clone
    // copies the pointer.
    explicit TransformSpy(std::vector<math::Matrix4>* seen) : m_seen(seen) {}
    std::unique_ptr<effects::Effect> Clone() const override
    {
        return std::make_unique<TransformSpy>(*this);
    }
    // Records the matrix of the transform that is current while the fly updates this child.
    void UpdateAt(uint32_t) override { m_seen->push_back(effects::CurrentTransform().GetMatrix()); }
    // The spy is always alive, so it never ends the fly's life on its own.
    bool IsAlive() const override { return true; }

private:
    std::vector<math::Matrix4>* m_seen;
};

class FlyEffect : public test::KindFixture
{
protected:
    FlyEffect() { effects::FlyEffect::Register(); }

    // Moves ownership from the factory's base pointer to a FlyEffect pointer; release keeps the
    // object from being deleted twice.
    std::unique_ptr<effects::FlyEffect> Fly(const std::string& text)
    {
        auto effect = FromXml(text);
        auto* fly = dynamic_cast<effects::FlyEffect*>(effect.get());
        EXPECT_NE(fly, nullptr);
        effect.release();
        return std::unique_ptr<effects::FlyEffect>(fly);
    }
};

TEST_F(FlyEffect, MovesItsChildrenAtItsSpeedAndDiesOnArrival)
{
    // A speed of 200 per 1000 ms gives 20 for each 100 ms step, the values listed in expected.
    const auto fly = Fly(R"(<fly to_x="100" speed="200"><image w="2" h="2"/></fly>)");
    std::vector<math::Matrix4> seen;
    fly->AddChild(std::make_unique<TransformSpy>(&seen));
    fly->Start(false);
    const uint32_t start = core::Clock::Get().Now();

    // The clock crosses the 32-bit wrap on the way.
    const float expected[] = {20, 40, 60, 80, 100};
    for (int step = 0; step < 5; ++step)
    {
        SCOPED_TRACE(step);
        const float x = expected[step];
        EXPECT_TRUE(fly->IsAlive());
        // The arithmetic is unsigned, so times past the wrap still give steps of 100 ms.
        fly->UpdateAt(start + 100u * static_cast<uint32_t>(step + 1));
        EXPECT_FLOAT_EQ(fly->GetCurrent().x, x);
        EXPECT_FLOAT_EQ(fly->GetCurrent().y, 0);
        ASSERT_EQ(seen.size(), static_cast<size_t>(step + 1));
        EXPECT_EQ(seen.back(), math::Matrix4::Translation(x, 0, 0));

        m_render.ClearCalls();
        fly->Draw();
        const math::Vec2 drawnAt =
            m_render.Last("DrawTile").state.world.TransformPoint2(math::Vec2(0, 0));
        EXPECT_NEAR(drawnAt.x, x, 1e-4f);
        // Drawing leaves the renderer's world matrix back at identity.
        EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    }
    EXPECT_FALSE(fly->IsAlive());
}

TEST_F(FlyEffect, OvershootsOnALongStepAndComesBack)
{
    const auto fly = Fly(R"(<fly x="10" y="10" to_x="10" to_y="110"><probe name="p"/></fly>)");
    fly->Start(false);
    const uint32_t start = core::Clock::Get().Now();
    // With no speed written, 600 ms moves 120, which matches 200 per 1000 ms; y goes from 10 to
    // 130, past the target of 110.
    fly->UpdateAt(start + 600);
    EXPECT_FLOAT_EQ(fly->GetCurrent().y, 130);
    EXPECT_TRUE(fly->IsAlive());
    fly->UpdateAt(start + 700);
    // The next update brings it back onto the target, and then it is dead.
    EXPECT_FLOAT_EQ(fly->GetCurrent().y, 110);
    EXPECT_FALSE(fly->IsAlive());
}

TEST_F(FlyEffect, IsDeadAtOnceWithoutChildrenOrWhenAimedAtItsStart)
{
    const auto bare = Fly(R"(<fly to_x="300"/>)");
    bare->Start(false);
    EXPECT_FALSE(bare->IsAlive());

    // A target one unit off on each axis counts as already reached.
    const auto home = Fly(R"(<fly x="50" y="60" to_x="51" to_y="61"><effect/></fly>)");
    home->Start(false);
    EXPECT_FALSE(home->IsAlive());

    // Updates do not move it anywhere when it is already there.
    home->UpdateAt(core::Clock::Get().Now() + 1000);
    // The zero-distance case must not produce NaN or infinity.
    EXPECT_TRUE(std::isfinite(home->GetCurrent().x));
}

TEST_F(FlyEffect, LogsWhereItFliesFromAndTo)
{
    m_log.Clear();
    const auto fly = Fly(R"(<fly x="10" y="20" to_x="300" to_y="40" speed="50"/>)");
    // The log gives the start x and y, then the target in parentheses, each with six decimals.
    EXPECT_THAT(m_log.Lines(),
                testing::Contains(testing::HasSubstr(
                    "FlyEffect created at: 10.000000, 20.000000 (300.000000, 40.000000)")));
    EXPECT_FLOAT_EQ(fly->GetSpeed(), 50);
    EXPECT_EQ(fly->GetTarget(), math::Vec2(300, 40));
}

TEST_F(FlyEffect, CloneFliesFreshClonesOfTheChildrenFromWhereTheOriginalIs)
{
    const auto fly = Fly(R"(<fly to_x="100"><probe name="a"/><probe name="b"/></fly>)");
    fly->Start(false);
    const uint32_t start = core::Clock::Get().Now();
    fly->UpdateAt(start + 100);

    // The frame clock moves 100 ms before cloning, so a clone that counted from the original's
    // start would be ahead.
    Advance(100);
    const auto copy = fly->Clone();
    auto* clone = dynamic_cast<effects::FlyEffect*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsRunning());
    EXPECT_EQ(clone->GetCurrent(), fly->GetCurrent());
    ASSERT_EQ(clone->GetChildren().size(), 2u);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(clone->GetChildren()[i].Get(), fly->GetChildren()[i].Get());
        EXPECT_EQ(clone->GetChildren()[i]->GetParent(), clone);
    }
    // Its time counts from the cloning: no jump for the time the original already flew.
    clone->UpdateAt(core::Clock::Get().Now() + 100);
    // It starts from the original's x of 20 and adds 20 for the 100 ms update.
    EXPECT_FLOAT_EQ(clone->GetCurrent().x, 40);
}

} // namespace
