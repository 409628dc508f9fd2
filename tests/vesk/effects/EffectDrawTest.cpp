#include "tests/support/RecordingRender.h"
#include "tests/vesk/effects/EffectFixture.h"
#include "vesk/effects/EffectPlayer.h"
#include "vesk/effects/Transform.h"

#include <gtest/gtest.h>

namespace
{
// Fills a unit square at its position in a colour of its own, then draws its children; lives
// while running.
class Swatch : public effects::Effect
{
public:
    explicit Swatch(float shade) : m_shade(shade) {}

    std::unique_ptr<effects::Effect> Clone() const override
    {
        return std::make_unique<Swatch>(*this);
    }
    bool IsAlive() const override { return IsRunning(); }
    void Draw() override
    {
        const math::Vec2& p = GetPosition();
        render::Render::Get().GetImplementation().FillRect({p.x, p.y, p.x + 1, p.y + 1},
                                                           {m_shade, 0, 0, 1});
        DrawChildren();
    }

private:
    float m_shade;
};

class EffectDraw : public test::EffectFixture
{
protected:
    std::vector<float> Shades() const
    {
        std::vector<float> shades;
        for (const test::RenderCall& call : m_render.Draws())
            shades.push_back(call.color.r);
        return shades;
    }

    test::RecordingRender m_render;
    effects::EffectPlayer m_player;
};
} // namespace

TEST_F(EffectDraw, PlayerDrawsTreesDepthFirstOldestFirst)
{
    auto first = std::make_unique<effects::Effect>();
    effects::Effect* inner = first->AddChild(std::make_unique<Swatch>(0.1f));
    inner->AddChild(std::make_unique<Swatch>(0.2f));
    first->AddChild(std::make_unique<Swatch>(0.3f));
    m_player.Play(core::ptr<effects::Effect>(first.release()));
    const core::ptr<effects::Effect> second = m_player.PlayAndKeep(core::make_ptr<Swatch>(0.4f));

    effects::SetEffectPosition(second, {200, 100});
    m_player.Update();
    m_player.Draw();
    EXPECT_EQ(Shades(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(m_render.Draws().back().rect, math::Rect(200, 100, 201, 101));
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());

    // A stopped effect is dropped at the next update and never drawn again.
    effects::StopEffect(second);
    m_render.ClearCalls();
    m_player.Update();
    m_player.Draw();
    EXPECT_EQ(Shades(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    // Nothing here touches the world matrix or leaves state behind.
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    EXPECT_TRUE(effects::CurrentTransform().IsNeutral());
}
