/*
 * Tests the sprite effect kind made from XML, which plays a sprite file's animation at the
 * effect's position through the recording renderer. The fixture registers the kind and writes a
 * picture and a 20 by 10 sprite. The sprite's default looping animation has two 100 ms frames, on
 * the left and right halves of the picture. SpriteOf() reaches the sprite behind an effect, so
 * tests can change its state or compare identity between clones. Time moves through the fixture's
 * clock with Advance().
 */
#include "vesk/effects/game/SpriteEffect.h"

#include "tests/support/ImageOf.h"
#include "tests/vesk/effects/KindFixture.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/game/Sprite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

class SpriteEffect : public test::KindFixture
{
protected:
    SpriteEffect()
    {
        effects::SpriteEffect::Register();
        Picture("data/gfx/ball.png");
        // Two 100 ms frames, looping, told apart by their picture rectangles.
        m_dir.Write("data/sprites/ball.xml", R"(<sprite w="20" h="10">
            <animation name="ambient" default="1" loop="1">
              <frame texture="data/gfx/ball.png" w="0.5" h="1" length="100"/>
              <frame texture="data/gfx/ball.png" x="0.5" w="0.5" h="1" length="100"/>
            </animation><animation name="fire"/></sprite>)");
    }

    static game::Sprite& SpriteOf(const effects::Effect& effect)
    {
        // The cast is on a reference, so an effect of another kind throws std::bad_cast instead of
        // giving null.
        return *dynamic_cast<const effects::SpriteEffect&>(effect).GetSprite();
    }
};

TEST_F(SpriteEffect, PlaysTheSpriteWithItsTopLeftCornerAtThePosition)
{
    const auto effect = FromXml(R"(<sprite x="30" y="40" filename="data/sprites/ball.xml"/>)");
    ASSERT_NE(dynamic_cast<effects::SpriteEffect*>(effect.get()), nullptr);
    effect->Start(false);
    effect->Draw();
    // Top-left corner (30, 40) and size 20 x 10 give the rectangle (30, 40, 50, 50); the first
    // frame starts at uv left 0.
    EXPECT_EQ(m_render.Last("DrawTile").rect, math::Rect(30, 40, 50, 50));
    EXPECT_EQ(m_render.Last("DrawTile").uv.left, 0.0f);
    Advance(150);
    effect->Update();
    effect->Draw();
    // 150 ms falls in [100, 200), the second frame, whose picture starts at uv left 0.5.
    EXPECT_EQ(m_render.Last("DrawTile").uv.left, 0.5f);
}

TEST_F(SpriteEffect, UpdateReturnsTheSpriteToItsDefaultState)
{
    const auto effect = FromXml(R"(<sprite filename="data/sprites/ball.xml"/>)");
    game::Sprite& sprite = SpriteOf(*effect);
    // The sprite is switched away from its default; one update must bring it back to "ambient",
    // the animation marked default.
    sprite.SetState("fire");
    Advance(1);
    effect->UpdateAt(m_clock.Now());
    EXPECT_EQ(sprite.GetStateName(), "ambient");
}

TEST_F(SpriteEffect, ClonesShareOneSpriteAndShowTheSameFrame)
{
    const auto effect = FromXml(R"(<sprite filename="data/sprites/ball.xml"/>)");
    effect->Start(false);
    Advance(120);
    // Cloned 120 ms in while running; the clone keeps the running state and points at the very
    // same sprite.
    const auto clone = effect->Clone();
    EXPECT_TRUE(clone->IsRunning());
    EXPECT_EQ(&SpriteOf(*clone), &SpriteOf(*effect));
    effect->SetPosition({0, 0});
    clone->SetPosition({100, 0});
    effect->Draw();
    clone->Draw();
    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].rect, math::Rect(0, 0, 20, 10));
    EXPECT_EQ(draws[1].rect, math::Rect(100, 0, 120, 10));
    // One shared sprite means both draws show the same frame, each at its own position.
    EXPECT_EQ(draws[0].uv, draws[1].uv);
}

TEST_F(SpriteEffect, WithoutASpriteDrawsNothingAndLivesWhileRunning)
{
    const auto none = FromXml(R"(<sprite x="1"><probe name="p"/></sprite>)");
    // With no filename the sprite handle itself is empty, whereas a missing file still yields a
    // sprite that is empty.
    EXPECT_TRUE(dynamic_cast<effects::SpriteEffect&>(*none).GetSprite().Empty());
    none->Start(false);
    none->Update();
    none->Draw();
    EXPECT_TRUE(m_render.Draws().empty());
    // Its children are started but neither updated nor drawn.
    EXPECT_EQ(Take(), std::vector<std::string>{"start:p"});
    EXPECT_TRUE(none->IsAlive());
    none->Stop();
    EXPECT_FALSE(none->IsAlive());
}

TEST_F(SpriteEffect, MissingFileGivesAnEmptySpriteAndABrokenOneLogs)
{
    const auto missing = FromXml(R"(<sprite filename="data/sprites/none.xml"/>)");
    EXPECT_TRUE(SpriteOf(*missing).IsEmpty());
    m_dir.Write("data/sprites/bad.xml", "<sprite>");
    const auto broken = FromXml(R"(<sprite filename="data/sprites/bad.xml"/>)");
    EXPECT_TRUE(SpriteOf(*broken).IsEmpty());
    // The last log line names the unparsable file's path, then the parse error after " : ".
    ASSERT_FALSE(m_log.Lines().empty());
    EXPECT_THAT(m_log.Lines().back(),
                ::testing::StartsWith("Error loading sprite: data/sprites/bad.xml : "));
    broken->Draw();
    EXPECT_TRUE(m_render.Draws().empty());
}

TEST(RegisterEffects, KnowsThePictureKinds)
{
    effects::RegisterEffects();
    for (const char* name : {"effect", "affine", "image", "sprite"})
        EXPECT_TRUE(effects::EffectFactory::Get().IsRegistered(name)) << name;
}

} // namespace
