/*
 * Tests check vodad::BallFactory, which keeps a sprite, weight and turn delay for each kind set by
 * SetKind, a turn counter, and a bag of draw ranges built from those kinds. SetKind alone leaves
 * the bag as it was; Rebuild refills it, and so does NextTurn after advancing the turn.
 * CreateRandom maps one ScriptedRandom draw through KindOfDraw to a kind and returns a ball of
 * that kind, while Create builds a given kind on a clone of its sprite.
 */
#include "vodad/BallFactory.h"

#include "tests/support/ScriptedRandom.h"
#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"
#include "vodad/Ball.h"
#include "vodad/RemoveColor.h"
#include "vodad/SpawnRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <typeinfo>

namespace
{

class BallFactory : public test::BoardFixture
{
protected:
    core::ptr<game::Sprite> SpriteOf(int32_t kind) const
    {
        return core::make_ptr<game::Sprite>(test::BallSpriteName(kind));
    }

    // The kind of every draw in the bag, in order.
    std::vector<uint32_t> Draws() const
    {
        std::vector<uint32_t> draws;
        // The last entry's end is the total number of draws; an empty bag has none.
        const uint32_t size = m_factory.bag.empty() ? 0 : m_factory.bag.back().end;
        for (uint32_t draw = 0; draw < size; ++draw)
            draws.push_back(vodad::KindOfDraw(m_factory.bag, draw));
        return draws;
    }

    vodad::BallFactory m_factory;
};

TEST_F(BallFactory, CreateBuildsTheClassOfTheKindOnAClonedSprite)
{
    const auto sprite = SpriteOf(14);
    m_factory.SetKind(14, sprite, 0, 0);
    m_factory.SetKind(1, SpriteOf(1), 0, 0);
    m_factory.SetKind(20, SpriteOf(1), 0, 0);
    m_factory.cell_width = 32.0f;
    m_factory.cell_height = 24.0f;

    const auto ball = m_factory.Create(14);
    const auto remover = ball.DynamicCast<vodad::RemoveColor>();
    ASSERT_TRUE(remover);
    EXPECT_EQ(remover->color, 3);
    EXPECT_EQ(remover->kind, 14);
    // The ball gets its own sprite, distinct from the registered one but with the same states.
    EXPECT_NE(remover->sprite.Get(), sprite.Get());
    EXPECT_EQ(remover->sprite->GetStates().at("fire"), sprite->GetStates().at("fire"));
    EXPECT_EQ(remover->cell_width, 32.0f);
    EXPECT_EQ(remover->cell_height, 24.0f);
    // A new ball is not visible until it is placed.
    EXPECT_FALSE(remover->visible);
    // Kind 20 is built as a plain Ball.
    EXPECT_EQ(typeid(*m_factory.Create(20)), typeid(vodad::Ball));
    EXPECT_EQ(m_factory.Create(20)->kind, 20);
}

TEST_F(BallFactory, KindsWithoutSpriteOrBagGiveEmptyHandlesWithoutDrawing)
{
    test::ScriptedRandom random;
    vodad::BallFactory empty;
    EXPECT_FALSE(empty.CreateRandom());
    m_factory.SetKind(5, SpriteOf(5), 0, 0);
    // Kind 5 has weight 0, so the bag stays empty and CreateRandom returns an empty handle without
    // drawing.
    EXPECT_FALSE(m_factory.CreateRandom());
    EXPECT_EQ(random.Draws(), 0u);

    m_factory.SetKind(3, {}, 50, 0);
    // A kind without a sprite, or one never set, gives an empty handle.
    EXPECT_FALSE(m_factory.Create(3));
    EXPECT_FALSE(m_factory.Create(4));
    m_factory.Rebuild();
    EXPECT_FALSE(m_factory.CreateRandom());
    // After Rebuild the spriteless kind fills the bag, so one draw is taken, but the ball is still
    // empty.
    EXPECT_EQ(random.Draws(), 1u);
}

TEST_F(BallFactory, BagHoldsEachKindWhoseDelayHasPassedWeightTimes)
{
    m_factory.SetKind(1, SpriteOf(1), 2, 0);
    m_factory.SetKind(2, SpriteOf(2), 0, 0);
    m_factory.SetKind(9, SpriteOf(9), 1, 20);
    m_factory.turn = 19;
    m_factory.Rebuild();
    // At turn 19, kind 9 (delay 20) is left out, as is kind 2 with weight 0, while kind 1 appears
    // twice.
    EXPECT_EQ(Draws(), (std::vector<uint32_t>{1, 1}));
    m_factory.NextTurn();
    EXPECT_EQ(m_factory.turn, 20u);
    // NextTurn advances to 20 and rebuilds, so kind 9 now enters.
    EXPECT_EQ(Draws(), (std::vector<uint32_t>{1, 1, 9}));

    m_factory.SetKind(9, SpriteOf(9), 3, 0);
    // The new weight shows only after Rebuild.
    EXPECT_EQ(Draws(), (std::vector<uint32_t>{1, 1, 9}));
    m_factory.Rebuild();
    EXPECT_EQ(Draws(), (std::vector<uint32_t>{1, 1, 9, 9, 9}));
}

// A level set's weights are files players share: they cost nothing in memory, and a draw gives
// the kind it gave when the bag held copies, up to the draws Rand can reach.
TEST_F(BallFactory, HugeWeightsAreCutWithoutChangingAnyReachableDraw)
{
    m_factory.SetKind(1, SpriteOf(1), 3, 0);
    m_factory.SetKind(2, SpriteOf(2), 2147483647, 0);
    m_factory.SetKind(3, SpriteOf(3), 2147483647, 0);
    m_factory.Rebuild();
    // The bag is capped at kMaxBagSize draws: kind 1 takes draws 0 to 2, kind 2 the rest, and kind
    // 3 gets no range at all.
    EXPECT_EQ(m_factory.bag.back().end, vodad::BallFactory::kMaxBagSize);
    EXPECT_EQ(m_factory.bag.size(), 2u);
    EXPECT_EQ(vodad::KindOfDraw(m_factory.bag, 2), 1u);
    EXPECT_EQ(vodad::KindOfDraw(m_factory.bag, 3), 2u);
    EXPECT_EQ(vodad::KindOfDraw(m_factory.bag, 32767), 2u);

    test::ScriptedRandom random({1, 32767, 5});
    // Scripted draws 1, 32767 and 5 fall in kind 1's range, then twice in kind 2's.
    EXPECT_EQ(m_factory.CreateRandom()->kind, 1);
    EXPECT_EQ(m_factory.CreateRandom()->kind, 2);
    EXPECT_EQ(m_factory.CreateRandom()->kind, 2);
    EXPECT_EQ(random.Draws(), 3u);
}

TEST_F(BallFactory, EveryBagIndexDrawnOnceGivesTheWeightsExactly)
{
    for (uint32_t kind = 1; kind <= 5; ++kind)
        m_factory.SetKind(kind, SpriteOf(static_cast<int32_t>(kind)), 50, 0);
    m_factory.SetKind(9, SpriteOf(9), 10, 0);
    m_factory.Rebuild();
    // Five kinds of weight 50 plus one of 10 give 260 draws; feeding each index from 0 to 259 once
    // yields every kind exactly its weight.
    std::vector<int> indices(260);
    std::iota(indices.begin(), indices.end(), 0);
    test::ScriptedRandom random(indices);
    int bombs = 0;
    int reds = 0;
    for (int i = 0; i < 260; ++i)
    {
        const auto ball = m_factory.CreateRandom();
        bombs += ball->kind == 9 ? 1 : 0;
        reds += ball->kind == 1 ? 1 : 0;
    }
    EXPECT_EQ(bombs, 10);
    EXPECT_EQ(reds, 50);
    EXPECT_EQ(random.Draws(), 260u);
    EXPECT_EQ(m_factory.bag.back().end, 260u);
}

TEST_F(BallFactory, CopiesAreMemberByMember)
{
    m_factory.SetKind(1, SpriteOf(1), 2, 0);
    m_factory.NextTurn();
    vodad::BallFactory copy(m_factory);
    copy.NextTurn();
    // The copy's turn advances on its own, but the sprite handle is shared, not cloned.
    EXPECT_EQ(m_factory.turn, 1u);
    EXPECT_EQ(copy.turn, 2u);
    EXPECT_EQ(copy.kinds.at(1).sprite, m_factory.kinds.at(1).sprite);
}

} // namespace
