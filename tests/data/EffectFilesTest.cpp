#include "tests/data/DataTree.h"
#include "vesk/core/Clock.h"
#include "vesk/effects/AffineAnimation.h"
#include "vesk/effects/Effect.h"
#include "vesk/game/Sprite.h"
#include "vesk/io/Loader.h"
#include "vodad/BoardState.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>

namespace test
{
namespace
{

using EffectFiles = DataTree;
using SpriteFiles = DataTree;

bool IsTrace(const std::string& name)
{
    return name.find("data/effects/trace") == 0;
}

// Plays a clone of the template as the board does and returns how long it lived (ms), up to the
// limit; the clone is stopped after `stopAfter` ms.
uint32_t Lifetime(DataTree& tree, const effects::Effect& prototype, uint32_t stopAfter,
                  uint32_t limit)
{
    std::unique_ptr<effects::Effect> effect = prototype.Clone();
    effect->SetPosition({400.0f, 300.0f});
    effect->Start(false);
    uint32_t lived = 0;
    for (; lived < limit && effect->IsAlive(); lived += 20)
    {
        if (lived == stopAfter)
            effect->Stop();
        tree.Advance(20);
        effect->UpdateAt(core::Clock::Get().Now());
        effect->Draw();
    }
    return lived;
}

// Every file below data/effects but the end animation is an effect template: it loads with
// children, and a clone played on the board ends by itself within seconds. A trace lives until
// the board stops it and then fades out.
TEST_F(EffectFiles, EveryEffectLoadsAndEndsAsItsOwnerExpects)
{
    const std::vector<std::string> files = Files("data/effects", ".xml");
    ASSERT_GT(files.size(), 50u);
    for (const std::string& name : files)
    {
        if (name.find("data/effects/end/") == 0)
            continue;
        SCOPED_TRACE(name);
        const effects::Effect prototype(name);
        EXPECT_FALSE(prototype.GetChildren().empty());
        if (IsTrace(name))
        {
            EXPECT_EQ(Lifetime(*this, prototype, 100000, 3000), 3000u) << "a trace ends by itself";
            EXPECT_LT(Lifetime(*this, prototype, 200, 4000), 4000u) << "a stopped trace lives on";
        }
        else
            EXPECT_LT(Lifetime(*this, prototype, 100000, 5000), 5000u) << "lives on unstopped";
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(EffectFiles, TheBoardFindsEveryNamedEffectAndItsEndAnimation)
{
    for (const std::string& name : vodad::BoardState::EffectNames())
        EXPECT_TRUE(Exists("data/effects/" + name + ".xml")) << name;
    const effects::AffineAnimation end(io::Loader::Get().Open("data/effects/end/default.xml"));
    EXPECT_GT(end.GetDuration(), 0u);
    // The board clears itself after the first stage of the end sequence (2 s by default).
    EXPECT_LE(end.GetDuration(), 2000u);
    EXPECT_FALSE(end.IsLooping());
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

// The widest and the tallest that the effect's texts are drawn at any moment of its life.
math::Vec2 LargestText(DataTree& tree, const effects::Effect& prototype)
{
    std::unique_ptr<effects::Effect> effect = prototype.Clone();
    effect->SetPosition({400.0f, 300.0f});
    effect->Start(false);
    math::Vec2 largest;
    for (uint32_t lived = 0; lived < 5000 && effect->IsAlive(); lived += 20)
    {
        tree.Advance(20);
        effect->UpdateAt(core::Clock::Get().Now());
        effect->Draw();
        for (const RenderCall& call : tree.m_render.Calls("DrawVertexBuffer"))
        {
            math::Rect drawn(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(),
                             std::numeric_limits<float>::lowest());
            for (const FakeVertexBuffer::Vertex& vertex : call.vertexData)
            {
                const math::Vec2 at = call.state.world.TransformPoint2(
                    math::Vec2(vertex.position.x, vertex.position.y));
                drawn = math::Rect(std::min(drawn.left, at.x), std::min(drawn.top, at.y),
                                   std::max(drawn.right, at.x), std::max(drawn.bottom, at.y));
            }
            largest.x = std::max(largest.x, drawn.Width());
            largest.y = std::max(largest.y, drawn.Height());
        }
    }
    return largest;
}

// Each ball of a removed line shows its points rising from its own cell: drawn narrower and
// lower than a cell, the labels of neighbouring balls stay apart however the line runs.
TEST_F(EffectFiles, PointsOfNeighbouringBallsStayApart)
{
    constexpr float kCell = 40.0f; // the board's cells, wide and high
    for (const char* points : {"10", "20", "30", "40", "50"})
    {
        SCOPED_TRACE(points);
        const math::Vec2 largest =
            LargestText(*this, effects::Effect(std::string("data/effects/") + points + ".xml"));
        EXPECT_GT(largest.x, 0.0f) << "no text drawn";
        EXPECT_LE(largest.x, kCell - 4.0f);
        EXPECT_LE(largest.y, kCell - 4.0f);
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

const char* const kBallSprites[] = {"ball0", "ball1",    "ball2", "ball3", "ball4",  "ball5",
                                    "ball6", "hameleon", "bomb",  "bad",   "freeze", "rc0",
                                    "rc1",   "rc2",      "rc3",   "rc4",   "rc5"};

TEST_F(SpriteFiles, EveryBallHasTheStatesTheBoardPlays)
{
    for (const std::string ball : kBallSprites)
    {
        SCOPED_TRACE(ball);
        const game::Sprite sprite("data/sprites/" + ball + ".xml");
        const auto& states = sprite.GetStates();
        for (const char* name : {"next", "create", "ambient", "selected"})
            ASSERT_EQ(states.count(name), 1u) << name;
        EXPECT_EQ(sprite.GetStateName(), "ambient");
        EXPECT_EQ(sprite.GetDefaultState(), states.at("ambient"));
        EXPECT_TRUE(states.at("ambient")->IsLooping());
        EXPECT_FALSE(states.at("create")->IsLooping());
        EXPECT_EQ(sprite.Width(), 40.0f);
        for (const auto& [name, state] : states)
            EXPECT_EQ(state->GetFrames().GetFrames().size(), 6u) << name;
        if (ball == "bomb")
        {
            ASSERT_EQ(states.count("fire"), 1u);
            EXPECT_FALSE(states.at("fire")->IsLooping());
            EXPECT_GT(states.at("fire")->Length(), 0u);
        }
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

TEST_F(SpriteFiles, BoardSpritesShowTheirDefState)
{
    for (const char* name :
         {"pointer_yes", "pointer_no", "highlight", "start_suggest", "end_suggest"})
    {
        SCOPED_TRACE(name);
        game::Sprite sprite(std::string("data/sprites/") + name + ".xml");
        EXPECT_EQ(sprite.GetStateName(), "def");
        sprite.SetState("def");
        sprite.Draw();
    }
    EXPECT_THAT(Problems(), ::testing::IsEmpty());
}

} // namespace
} // namespace test
