/*
 * Tests the effect window built from XML. It checks where its effect's images are drawn, that
 * sounds start on load, that level of detail stops drawing but not updating, and that drawing
 * ignores clip and the creation animation. It also checks that on_update handlers stay silent and
 * that empty or bare holders draw nothing. Each test builds the window through the window factory
 * from parsed XML and reads the drawn rectangles back from the recording renderer.
 */
#include "vesk/gui/EffectHolder.h"

#include "tests/support/FakeAudioDevice.h"
#include "tests/vesk/gui/GuiFixture.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/ImageEffect.h"
#include "vesk/effects/SoundEffect.h"
#include "vesk/gui/WindowFactory.h"
#include "vesk/render/Render.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Effect windows with image effects 10 by 10 and sounds on the fake audio device.
class EffectHolderTest : public test::XmlFixture
{
protected:
    EffectHolderTest()
    {
        // Registering the three effect types before any Make lets <effect>, <image> and <sound>
        // children turn into effects.
        effects::Effect::Register();
        effects::ImageEffect::Register();
        effects::SoundEffect::Register();
        // The sample sits in the temporary working directory so that the sound effect's
        // sample="click.wav" can be found.
        m_dir.Write("click.wav", "a sound");
    }

    core::ptr<gui::Window> Make(const std::string& text)
    {
        return gui::WindowFactory::Get().Create(Element(text));
    }

    // The rectangles the window's effect draws in one frame.
    std::vector<math::Rect> Drawn(gui::Window& window)
    {
        // Clearing first leaves only this frame's draws in the result, with none from earlier Draw
        // calls.
        m_render.ClearCalls();
        window.Draw();
        std::vector<math::Rect> rects;
        for (const auto& call : m_render.Draws())
            rects.push_back(call.rect);
        return rects;
    }

    test::ScopedFakeAudioDevice m_audio;
};

TEST_F(EffectHolderTest, TheEffectSitsAtTheCentreOfTheRectangle)
{
    // The box at 100,100 sized 200 by 100 has its centre at 200,150, so a 10 by 10 image spans
    // 195,145 to 205,155. Both images are expected there, so the image's x=7 y=9 and the nested
    // effect's x=1 y=1 do not move them.
    const auto boxed = Make(R"(<effect x="100" y="100" w="200" h="100">
        <image x="7" y="9" w="10" h="10"/><effect x="1" y="1"><image w="10" h="10"/></effect>
        </effect>)");
    EXPECT_THAT(Drawn(*boxed),
                ElementsAre(math::Rect(195, 145, 205, 155), math::Rect(195, 145, 205, 155)));
    // Without w and h the centre is the point 400,300 itself, giving 395,295,405,305.
    const auto point = Make(R"(<effect x="400" y="300"><image w="10" h="10"/></effect>)");
    EXPECT_THAT(Drawn(*point), ElementsAre(math::Rect(395, 295, 405, 305)));
    // Its children are effects, not windows.
    EXPECT_TRUE(point->GetChildren().IsEmpty());
}

TEST_F(EffectHolderTest, ASoundStartsWhenTheScreenLoads)
{
    // The render level 0 is below the effect's lod of 5, yet the sound is expected to play at
    // creation. Loading therefore starts sounds whatever the level of detail.
    render::Render::Get().m_lod = 0;
    const auto holder = Make(R"(<effect lod="5"><sound sample="click.wav"/></effect>)");
    EXPECT_THAT(m_audio->m_calls, Contains("PlaySample click.wav -1 once"));
    EXPECT_EQ(m_audio->PlayingCount(), 1);
}

TEST_F(EffectHolderTest, OutsideTheLevelOfDetailItIsUpdatedButNotDrawn)
{
    // Level 3 is below the effect's 5, so nothing is drawn, but Update still runs the effect.
    render::Render::Get().m_lod = 3;
    const auto holder = Make(R"(<effect x="10" y="10" lod="5">
        <sound sample="click.wav"/><image w="2" h="2"/></effect>)");
    const auto& effect = static_cast<gui::EffectHolder&>(*holder).GetEffect();
    EXPECT_TRUE(Drawn(*holder).empty());
    // The sound ends; the update that follows drops it even though nothing is drawn.
    m_audio->EndPlayback(0);
    holder->Update();
    EXPECT_EQ(effect->GetChildren().size(), 1u);
    EXPECT_TRUE(Drawn(*holder).empty());
    // At level 5 the 2 by 2 image is drawn around 10,10, giving 9,9,11,11.
    render::Render::Get().m_lod = 5;
    EXPECT_THAT(Drawn(*holder), ElementsAre(math::Rect(9, 9, 11, 11)));
}

TEST_F(EffectHolderTest, DrawsWithoutClipOrCreationAnimation)
{
    // At time 0 the animation moves by 50,50 and tints the colour. The expected rectangle
    // 18,28,22,32 is the 4 by 4 image around the box centre 20,30, so neither the move nor the
    // tint is applied.
    const auto holder = Make(R"(<effect x="10" y="20" w="20" h="20">
        <on_create_animation><key tm="0"><move x="50" y="50"/><color value="ff000080"/></key>
        <key tm="100000"><move x="50" y="50"/></key></on_create_animation>
        <image w="4" h="4"/></effect>)");
    ASSERT_TRUE(holder->GetCreationAnimation());
    // Clip is switched on only to show that the draw still runs with clipping disabled.
    holder->SetClip(true);
    m_render.ClearCalls();
    holder->Draw();
    EXPECT_THAT(m_render.Names(), ElementsAre("DrawTile"));
    const auto& draw = m_render.Last("DrawTile");
    EXPECT_EQ(draw.rect, math::Rect(18, 28, 22, 32));
    EXPECT_EQ(draw.state.world, math::Matrix4::Identity);
    EXPECT_FALSE(draw.state.clipEnabled);
    EXPECT_FALSE(draw.state.colorOverride);
}

TEST_F(EffectHolderTest, OnUpdateNeverRuns)
{
    // Two updates run, and the tick code of the on_update handler is expected never to be
    // evaluated.
    const auto holder = Make(R"(<effect><handlers><handler name="on_update" code="tick"/>
        </handlers><image w="4" h="4"/></effect>)");
    holder->Update();
    holder->Update();
    EXPECT_THAT(m_script.Runs(), Not(Contains("Eval tick")));
}

TEST_F(EffectHolderTest, AnEmptyEffectDrawsNothingAndAWindowWithoutEffectDoesNothing)
{
    // An unknown child gives the effect nothing to draw, and Update must cope with that.
    const auto empty = Make(R"(<effect x="1" y="1"><unknown/></effect>)");
    empty->Update();
    EXPECT_TRUE(Drawn(*empty).empty());
    // Built directly from a name and rectangle with no XML, this holder has no effect at all, so
    // Update and Draw must do nothing.
    gui::EffectHolder bare("bare", math::Rect(0, 0, 5, 5));
    bare.Update();
    EXPECT_TRUE(Drawn(bare).empty());
}

} // namespace
