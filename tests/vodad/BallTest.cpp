/*
 * Tests check balls made by the board fixture's factory: which kinds match under
 * vodad::BallsMatch, which are scored, how Clone copies a ball, that only a placed ball draws
 * through the fixture's m_render, and which sprite state each animation selects.
 */
#include "vodad/Ball.h"

#include "tests/vodad/BoardFixture.h"
#include "vesk/game/Sprite.h"
#include "vodad/Bomb.h"
#include "vodad/RemoveColor.h"

#include <gtest/gtest.h>

namespace
{

using Balls = test::BoardFixture;

struct MatchCase
{
    int32_t a;
    int32_t b;
    bool match;
};

TEST_F(Balls, MatchTableOfTheRules)
{
    auto board = MakeBoard();
    // 1 and 2 plain colours, 8 the joker, then the blocker, bomb, freeze and a colour remover.
    const MatchCase cases[] = {
        {1, 1, true},   {1, 2, false},   {1, 8, true},    {8, 1, true},   {8, 8, true},
        {1, 10, false}, {10, 1, false},  {8, 10, true},   {10, 8, true},  {10, 10, false},
        {9, 9, false},  {11, 11, false}, {12, 12, false}, {9, 8, true},   {11, 8, true},
        {14, 8, true},  {9, 10, false},  {3, 14, false},  {12, 1, false},
    };
    for (const MatchCase& c : cases)
    {
        const auto a = board->Factory().Create(static_cast<uint32_t>(c.a));
        const auto b = board->Factory().Create(static_cast<uint32_t>(c.b));
        // In these rows kind 8 matches every kind, itself included, while kind 10 matches only 8,
        // and kinds 9, 11 and 12 do not even match themselves.
        EXPECT_EQ(vodad::BallsMatch(a, b), c.match) << c.a << " with " << c.b;
    }
    const auto joker = board->Factory().Create(8);
    // An empty handle, or one holding a null pointer, never matches, not even the joker.
    EXPECT_FALSE(vodad::BallsMatch(joker, {}));
    EXPECT_FALSE(vodad::BallsMatch({}, joker));
    EXPECT_FALSE(
        vodad::BallsMatch(joker, core::ptr<vodad::Ball>(static_cast<vodad::Ball*>(nullptr))));
    EXPECT_TRUE(joker->IsWildcard());
    EXPECT_FALSE(board->Factory().Create(1)->IsWildcard());
}

TEST_F(Balls, ScoredFlagFollowsTheKind)
{
    auto board = MakeBoard();
    for (int32_t kind = 1; kind <= vodad::BallKind::LastKind; ++kind)
    {
        // Kinds 1 to 8 and kind 10 are scored; every other kind up to LastKind is not.
        const bool scored = kind <= 8 || kind == 10;
        EXPECT_EQ(board->Factory().Create(static_cast<uint32_t>(kind))->scored, scored) << kind;
    }
}

TEST_F(Balls, CloneKeepsEveryFieldOnASpriteOfItsOwn)
{
    auto board = MakeBoard();
    const auto remover = board->Factory().Create(14);
    remover->MoveTo(3, 4);
    remover->locked = true;
    const auto copy = remover->Clone();
    auto* copied = dynamic_cast<vodad::RemoveColor*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->color, 3);
    EXPECT_TRUE(copied->locked);
    // The copy is visible, like the moved original, and keeps its lock and position.
    EXPECT_TRUE(copied->visible);
    EXPECT_EQ(copied->x, 3);
    EXPECT_EQ(copied->y, 4);
    EXPECT_FALSE(copied->scored);
    ASSERT_TRUE(copied->sprite);
    // The copy has its own sprite, so changing the copy's state below leaves the original at
    // ambient.
    EXPECT_NE(copied->sprite.Get(), remover->sprite.Get());
    copied->PlaySelected();
    EXPECT_EQ(remover->sprite->GetStateName(), "ambient");
    EXPECT_EQ(copied->sprite->GetStateName(), "selected");

    const auto bomb = board->Factory().Create(9);
    bomb.DynamicCast<vodad::Bomb>()->armed = true;
    const auto bombCopy = bomb->Clone();
    // The Bomb's armed flag survives Clone called through the base-class handle.
    EXPECT_TRUE(dynamic_cast<vodad::Bomb&>(*bombCopy).armed);
}

TEST_F(Balls, OnlyAPlacedBallDraws)
{
    auto board = MakeBoard();
    const auto ball = board->Factory().Create(1);
    // Draws recorded while the board was built are cleared, so only this ball's calls are seen.
    m_render.ClearCalls();
    ball->Draw();
    // Before SetPosition the ball is not visible and draws nothing.
    EXPECT_TRUE(m_render.Draws().empty());
    EXPECT_FALSE(ball->visible);
    ball->SetPosition({2, 3});
    ball->Draw();
    ASSERT_FALSE(m_render.Draws().empty());
    EXPECT_EQ(m_render.Draws()[0].rect, math::Rect(20, 30, 30, 40));
}

TEST_F(Balls, AnimationsSelectTheirSpriteStates)
{
    auto board = MakeBoard();
    const auto ball = board->Factory().Create(2);
    const struct
    {
        void (vodad::Ball::*play)();
        const char* state;
    } plays[] = {{&vodad::Ball::PlayCreate, "create"},
                 {&vodad::Ball::PlayNext, "next"},
                 {&vodad::Ball::PlaySelected, "selected"},
                 {&vodad::Ball::PlayAmbient, "ambient"}};
    for (const auto& play : plays)
    {
        ((*ball).*play.play)();
        EXPECT_EQ(ball->sprite->GetStateName(), play.state);
    }
}

} // namespace
