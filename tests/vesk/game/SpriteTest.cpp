/*
 * Tests game::Sprite as loaded from sprite files written into a temporary working directory: its
 * rectangle, named states and default, failed loads, timing, drawing with effects and children,
 * cloning, time shift and speed. Each test builds sprites through Load, moves time with Advance
 * and reads the drawn pictures back through Frames, which forgets the calls it returns. The
 * fixture's fake clock starts just below the 32-bit wrap, so most timing tests cross it. The
 * destructor checks that no effect transform is left behind once a test ends.
 */
#include "vesk/game/Sprite.h"

#include "tests/support/FakeClock.h"
#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LostData.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempDir.h"
#include "vesk/core/Clock.h"
#include "vesk/core/Random.h"
#include "vesk/effects/Effect.h"
#include "vesk/effects/EffectFactory.h"
#include "vesk/effects/Transform.h"
#include "vesk/effects/game/RegisterEffects.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"
#include "vesk/settings/Localization.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using ::testing::ElementsAre;

// Three frames of 100 ms, told apart by the left edge of their picture rectangle.
const char* const kFrames =
    R"(<frame texture="data/gfx/balls.png" x="0" w="0.25" h="1" length="100"/>
    <frame texture="data/gfx/balls.png" x="0.25" w="0.25" h="1" length="100"/>
    <frame texture="data/gfx/balls.png" x="0.5" w="0.25" h="1" length="100"/>)";

// The fixture is named Sprite, so the class under test is always written as game::Sprite.
class Sprite : public ::testing::Test
{
protected:
    // Every frame in these tests points at this 8 by 8 picture. Registering the effects lets
    // affine, under_effect and over_effect elements be built while a sprite loads.
    Sprite()
    {
        m_dir.Write("data/gfx/balls.png", test::PngOf(8, 8));
        effects::RegisterEffects();
    }

    // A Draw that changes the effect transform without restoring it fails here, in the test that
    // caused it.
    ~Sprite() override { EXPECT_TRUE(effects::CurrentTransform().IsNeutral()); }

    // Writes a sprite file of that body inside the root element with the attributes and loads it.
    // Every file has a new name: documents are cached by name.
    std::unique_ptr<game::Sprite> Load(const std::string& attributes, const std::string& body)
    {
        // The names run ball0.xml, ball1.xml and so on; m_files is the counter.
        const std::string name = "data/sprites/ball" + std::to_string(m_files++) + ".xml";
        m_dir.Write(name, "<sprite " + attributes + ">" + body + "</sprite>");
        // The sprite reads its file while it is being constructed.
        return std::make_unique<game::Sprite>(name);
    }

    // The fake clock starts at 0xFFFFFF80, which is 2^32 - 128, so an Advance of 128 ms or more
    // wraps it past zero.
    void Advance(uint32_t milliseconds)
    {
        m_clock.Advance(milliseconds);
        // Sprites read core::Clock rather than the fake clock, so the engine clock must be updated
        // after every move or they would still see the old time.
        core::Clock::Get().Update();
    }

    // The left edges of the pictures drawn since the last call; the calls are then forgotten.
    std::vector<float> Frames()
    {
        std::vector<float> lefts;
        for (const test::RenderCall& call : m_render.Calls("DrawTile"))
            lefts.push_back(call.uv.left);
        // Clearing here means each call reports only the draws since the previous call.
        m_render.ClearCalls();
        return lefts;
    }

    // Near the 32-bit wrap, so every elapsed time is computed modulo 2^32.
    test::FakeClock m_clock{0xFFFFFF80u};
    test::LogCapture m_log;
    // Entering the directory makes the relative "data/..." paths resolve inside it.
    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::RecordingRender m_render;
    int m_files = 0;
};

TEST_F(Sprite, LoadsRectangleStatesAndTheLastDefault)
{
    // x="10" y="20" w="30" h="40" becomes Rect(10, 20, 40, 60), that is left, top, right and
    // bottom. The <other/> element adds no state. Both "ambient" and "fire" ask to be the default,
    // with "true" and "yes", and the later one, "fire", wins.
    const auto sprite = Load(R"(x="10" y="20" w="30" h="40")",
                             std::string(R"(<animation name="ambient" default="true" loop="1">)") +
                                 kFrames + R"(</animation><other/>
        <animation name="fire" default="yes"/>
        <animation name="create"/>)");
    EXPECT_EQ(static_cast<const math::Rect&>(*sprite), math::Rect(10, 20, 40, 60));
    EXPECT_THAT(sprite->GetStates().size(), 3u);
    EXPECT_EQ(sprite->GetStateName(), "fire");
    EXPECT_EQ(sprite->GetDefaultState(), sprite->GetCurrentState());
    EXPECT_EQ(sprite->GetStartTime(), m_clock.Now());
    // Without max_shift the time shift is 0.
    EXPECT_EQ(sprite->GetTimeShift(), 0);
    EXPECT_EQ(sprite->GetStates().at("ambient")->GetFrames().GetFrames().size(), 3u);
    EXPECT_TRUE(sprite->GetStates().at("ambient")->GetFrames().IsLooping());
}

TEST_F(Sprite, StateOfTheSameNameReplacesTheEarlierWhichMayStayCurrent)
{
    // The second "a" replaces the first in the map. The first, the default, stays current, which
    // is why the current state still has three frames while the map entry differs.
    const auto sprite = Load("", std::string(R"(<animation name="a" default="1">)") + kFrames +
                                     R"(</animation><animation name="a"/>)");
    ASSERT_EQ(sprite->GetStates().size(), 1u);
    EXPECT_NE(sprite->GetStates().at("a"), sprite->GetCurrentState());
    EXPECT_EQ(sprite->GetCurrentState()->GetFrames().GetFrames().size(), 3u);
}

// Each is required data lost; a file that includes itself is not.
TEST_F(Sprite, MissingFileIsEmptyWithAWarningAndBrokenFileLogsTheParserMessage)
{
    // LostData collects the names of required files that failed to load. Its list is checked
    // below.
    const test::LostData lost;
    // A missing file gives an empty sprite with no current state, and only a warning: no line may
    // mention "Error".
    const game::Sprite missing("data/sprites/none.xml");
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_TRUE(missing.GetCurrentState().Empty());
    for (const std::string& line : m_log.Lines())
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("Error")));
    EXPECT_TRUE(m_log.Contains("Warning: missing sprite file data/sprites/none.xml"))
        << ::testing::PrintToString(m_log.Lines());

    // The animation element is never closed, so the file does not parse.
    m_dir.Write("data/sprites/bad.xml", "<sprite><animation name=\"a\"></sprite>");
    const game::Sprite broken("data/sprites/bad.xml");
    EXPECT_TRUE(broken.IsEmpty());
    ASSERT_FALSE(m_log.Lines().empty());
    EXPECT_THAT(m_log.Lines().back(),
                ::testing::StartsWith("Error loading sprite: data/sprites/bad.xml : "));
    // The parser's own message follows the prefix, so the line must be longer than the prefix
    // alone.
    EXPECT_GT(m_log.Lines().back().size(),
              std::string("Error loading sprite: data/sprites/bad.xml : ").size());

    // Another root gives an empty sprite without a message.
    m_log.Clear();
    // The root is an animation rather than a sprite. This is logged only as a load, yet still
    // recorded as lost.
    m_dir.Write("data/sprites/other.xml", "<animation name=\"a\"/>");
    EXPECT_TRUE(game::Sprite("data/sprites/other.xml").IsEmpty());
    EXPECT_THAT(m_log.Lines(), ElementsAre("LOAD: data/sprites/other.xml"));
    EXPECT_THAT(lost.Names(), ElementsAre("data/sprites/none.xml", "data/sprites/bad.xml",
                                          "data/sprites/other.xml"));

    // Nothing to draw, nothing drawn.
    game::Sprite empty;
    // A default-constructed sprite accepts Update and Draw and records no draws.
    empty.Update();
    empty.Draw();
    EXPECT_TRUE(m_render.Draws().empty());
}

// A file that includes itself was once built without end, until the stack ran out.
TEST_F(Sprite, FileIncludingItselfThroughASpriteEffectIsEmptyThereWithAWarning)
{
    // a.xml draws b.xml in an under effect, and b.xml draws a.xml in an over effect, which makes a
    // cycle. While a.xml is being built, the inner a.xml is left empty and warned about once, and
    // "a" still loads as the state.
    m_dir.Write("data/sprites/a.xml", R"(<sprite><animation name="a" default="1">
        <under_effect><sprite filename="data/sprites/b.xml"/></under_effect></animation></sprite>)");
    m_dir.Write("data/sprites/b.xml", R"(<sprite><animation name="b">
        <over_effect><sprite filename="data/sprites/a.xml"/></over_effect></animation></sprite>)");
    const test::LostData lost;
    const game::Sprite sprite("data/sprites/a.xml");
    EXPECT_EQ(sprite.GetStateName(), "a");
    EXPECT_EQ(std::count(m_log.Lines().begin(), m_log.Lines().end(),
                         "Warning: sprite data/sprites/a.xml includes itself"),
              1);
    // Built once, the file loads again in full.
    EXPECT_EQ(game::Sprite("data/sprites/b.xml").GetStates().size(), 1u);
    // A self-include is not counted as lost data.
    EXPECT_THAT(lost.Names(), ::testing::IsEmpty());
}

TEST_F(Sprite, UnknownStateNameChangesNothingHereOrInTheChildren)
{
    // The parent and its child both have "ambient" as the default and also have "selected", so a
    // state change reaches both.
    const auto sprite = Load("", R"(<animation name="ambient" default="1" loop="1"/>
        <animation name="selected" loop="1"/>
        <sprite><animation name="ambient" default="1" loop="1"/>
                <animation name="selected" loop="1"/></sprite>)");
    const game::Sprite& child = *sprite->GetChildren().at(0);
    const uint32_t start = sprite->GetStartTime();
    // Moving 50 ms first means a restart would change the start time, which makes the unchanged
    // start time after "def" meaningful.
    Advance(50);
    sprite->SetState("def");
    EXPECT_EQ(sprite->GetStateName(), "ambient");
    EXPECT_EQ(sprite->GetStartTime(), start);
    EXPECT_EQ(child.GetStateName(), "ambient");
    EXPECT_EQ(child.GetStartTime(), start);

    // A known state is passed down to the child, and both restart at the current time.
    sprite->SetState("selected");
    EXPECT_EQ(sprite->GetStateName(), "selected");
    EXPECT_EQ(sprite->GetStartTime(), m_clock.Now());
    EXPECT_EQ(child.GetStateName(), "selected");
    EXPECT_EQ(child.GetStartTime(), m_clock.Now());

    // The current state again restarts it.
    Advance(70);
    // Setting the state already current still restarts it, moving the start 70 ms later.
    sprite->SetState("selected");
    EXPECT_EQ(sprite->GetStartTime(), m_clock.Now());
}

TEST_F(Sprite, AChildWithoutTheStateKeepsItsOwn)
{
    // "fire" is not a default, so only SetState makes it current, and the child has no "fire" to
    // switch to.
    const auto sprite = Load("", R"(<animation name="fire"/>
        <sprite><animation name="ambient" default="1" loop="1"/></sprite>)");
    sprite->SetState("fire");
    EXPECT_EQ(sprite->GetStateName(), "fire");
    EXPECT_EQ(sprite->GetChildren().at(0)->GetStateName(), "ambient");
}

TEST_F(Sprite, NoDefaultStateDrawsNothingUntilAStateIsSet)
{
    const auto sprite =
        Load(R"(w="10" h="10")", std::string(R"(<animation name="a">)") + kFrames + "</animation>");
    // With no default, the current state is empty and counts as finished, and neither Update nor
    // Draw draws anything.
    EXPECT_TRUE(sprite->GetCurrentState().Empty());
    EXPECT_TRUE(sprite->IsStateFinished());
    sprite->Update();
    sprite->Draw();
    EXPECT_THAT(Frames(), ElementsAre());
    sprite->SetState("a");
    sprite->Draw();
    // Setting the state shows its first frame, left edge 0.
    EXPECT_THAT(Frames(), ElementsAre(0.0f));
}

TEST_F(Sprite, AnimatedStatePlaysOverTimeThenFallsBackToTheDefault)
{
    const auto sprite =
        Load(R"(w="40" h="40")", std::string(R"(<animation name="ambient" default="1" loop="1">
            <frame texture="data/gfx/balls.png" x="0.75" w="0.25" h="1" length="50"/></animation>
        <animation name="fire">)") + kFrames +
                                     "</animation>");
    sprite->SetState("fire");
    // The steps add up to 0, 99, 100, 200 and 300 ms. The frame changes at 100 (0.25) and at 200
    // (0.5), and because "fire" does not loop, the last frame is still shown at 300. The clock
    // passes its wrap at 128 ms, yet the elapsed time stays right.
    const std::vector<std::pair<uint32_t, float>> steps = {
        {0, 0.0f}, {99, 0.0f}, {1, 0.25f}, {100, 0.5f}, {100, 0.5f}};
    for (const auto& [step, left] : steps)
    {
        Advance(step);
        sprite->Draw();
        EXPECT_THAT(Frames(), ElementsAre(left)) << "after " << step;
    }
    // Drawn at 300 ms since the state began: not finished yet.
    EXPECT_FALSE(sprite->IsStateFinished());
    sprite->Update();
    EXPECT_EQ(sprite->GetStateName(), "fire");

    Advance(1);
    // One millisecond past the 300 ms of frames, the state counts as finished.
    EXPECT_TRUE(sprite->IsStateFinished());
    sprite->Draw(); // not updated: stays on the last frame
    EXPECT_THAT(Frames(), ElementsAre(0.5f));
    // Update is what moves a finished state back to the default. The default "ambient" restarts
    // now, shows its single frame at 0.75 and loops, so it does not finish.
    sprite->Update();
    EXPECT_EQ(sprite->GetStateName(), "ambient");
    EXPECT_EQ(sprite->GetStartTime(), m_clock.Now());
    sprite->Draw();
    EXPECT_THAT(Frames(), ElementsAre(0.75f));
    EXPECT_FALSE(sprite->IsStateFinished());
}

TEST_F(Sprite, ALoopingAffineMakesTheStateLoopAndLastsItsDuration)
{
    // "a" has non-looping frames but a looping affine, while "b" has only a non-looping affine.
    const auto sprite = Load("", std::string(R"(<animation name="a" default="1">)") + kFrames +
                                     R"(<affine loop="1"><key tm="0"/><key tm="800"/></affine>
        </animation><animation name="b"><affine><key tm="0"/><key tm="800"/></affine></animation>)");
    const game::Sprite::State& a = *sprite->GetStates().at("a");
    const game::Sprite::State& b = *sprite->GetStates().at("b");
    EXPECT_TRUE(a.IsLooping());
    EXPECT_FALSE(b.IsLooping());
    // Both lengths come from the affine's last key at 800 ms, which is longer than the 300 ms of
    // frames.
    EXPECT_EQ(a.Length(), 800u);
    EXPECT_EQ(b.Length(), 800u);
    // The looping state "a" is still running 100 seconds later.
    Advance(100000);
    EXPECT_FALSE(sprite->IsStateFinished());
}

TEST_F(Sprite, AffineStateTurnsThePictureAboutItsCentreAndTintsIt)
{
    // The picture covers (100, 100) to (140, 120), so its centre is (120, 110). The affine holds a
    // scale of 2 and a red colour with alpha 0x80 over the whole second.
    const auto sprite = Load(R"(x="100" y="100" w="40" h="20")",
                             R"(<animation name="a" default="1">
        <frame texture="data/gfx/balls.png" w="1" h="1" color="00ff00"/>
        <affine loop="1"><key tm="0"><scale x="2" y="2"/><color value="ff000080"/></key>
                         <key tm="1000"><scale x="2" y="2"/><color value="ff000080"/></key></affine>
        </animation>)");
    // The caller's blue tint is set before drawing so that its return can be checked afterwards.
    m_render.SetColorOverride({0, 0, 1, 1});
    sprite->Draw();
    const test::RenderCall& draw = m_render.Last("DrawTile");
    EXPECT_EQ(draw.rect, math::Rect(100, 100, 140, 120));
    // Scaled twice about the centre (120, 110).
    EXPECT_EQ(draw.state.world.TransformPoint2({120, 110}), math::Vec2(120, 110));
    // Scaling by 2 about (120, 110) gives 120 + 2 × (100 − 120) = 80 and 110 + 2 × (100 − 110) =
    // 90.
    EXPECT_EQ(draw.state.world.TransformPoint2({100, 100}), math::Vec2(80, 90));
    // The affine's red with alpha 128/255 is the colour drawn, not the frame's green or the
    // caller's blue.
    EXPECT_EQ(draw.EffectiveColor(), math::Color(1, 0, 0, 128 / 255.0f));
    // The world matrix and the tint of whoever draws the sprite come back.
    EXPECT_EQ(m_render.State().world, math::Matrix4::Identity);
    EXPECT_TRUE(m_render.State().colorOverride);
    EXPECT_EQ(m_render.State().overrideColor, math::Color(0, 0, 1, 1));
}

TEST_F(Sprite, UnderAndOverEffectsAreDrawnAroundThePictureAtItsCentre)
{
    // The picture is 40 by 40. It has an over effect of 4 by 4, one under effect holding 2 by 2
    // and 6 by 6 images, and a second under effect of 8 by 8.
    const auto sprite = Load(R"(w="40" h="40")", std::string(R"(<animation name="a" default="1"
            loop="1"><frame texture="data/gfx/balls.png" w="1" h="1"/>
        <over_effect><image w="4" h="4"/></over_effect>
        <under_effect><image w="2" h="2"/><image w="6" h="6"/></under_effect>
        <under_effect><image w="8" h="8"/></under_effect></animation>)"));
    const game::Sprite::State& state = *sprite->GetCurrentState();
    ASSERT_TRUE(state.GetUnderEffect());
    ASSERT_TRUE(state.GetOverEffect());
    // The effects are already running after loading, before any Update.
    EXPECT_TRUE(state.GetUnderEffect()->IsRunning());
    EXPECT_TRUE(state.GetOverEffect()->GetChildren().at(0)->IsRunning());

    sprite->SetPosition(200, 100);
    sprite->Draw();
    std::vector<math::Rect> rects;
    for (const test::RenderCall& call : m_render.Calls("DrawTile"))
        rects.push_back(call.rect);
    // Placed at (200, 100), the centre is (220, 120). The under images come first (2 and 6 wide),
    // then the picture, then the over image (4 wide), all centred there. No 8 by 8 rectangle
    // appears.
    EXPECT_THAT(rects, ElementsAre(math::Rect(219, 119, 221, 121), math::Rect(217, 117, 223, 123),
                                   math::Rect(200, 100, 240, 140), math::Rect(218, 118, 222, 122)));
}

TEST_F(Sprite, StateWithoutFramesStillDrawsItsEffects)
{
    // A state that has only an over effect still draws that effect at the centre of (0, 0, 10,
    // 10), which is (4, 4, 6, 6).
    const auto sprite = Load(R"(w="10" h="10")", R"(<animation name="a" default="1">
        <over_effect><image w="2" h="2"/></over_effect></animation>)");
    sprite->Draw();
    ASSERT_EQ(m_render.Count("DrawTile"), 1);
    EXPECT_EQ(m_render.Last("DrawTile").rect, math::Rect(4, 4, 6, 6));
}

TEST_F(Sprite, ChildrenMoveToTheSamePointAndDrawAfterTheParent)
{
    // The child declares x="5" y="5", but after SetPosition it sits at the parent's point with its
    // own 10 by 20 size.
    const auto sprite = Load(R"(w="40" h="40")", R"(<animation name="a" default="1" loop="1">
            <frame texture="data/gfx/balls.png" w="1" h="1"/></animation>
        <sprite x="5" y="5" w="10" h="20"><animation name="a" default="1" loop="1">
            <frame texture="data/gfx/balls.png" x="0.5" w="0.5" h="1"/></animation></sprite>)");
    sprite->SetPosition({300, 200});
    const game::Sprite& child = *sprite->GetChildren().at(0);
    EXPECT_EQ(static_cast<const math::Rect&>(*sprite), math::Rect(300, 200, 340, 240));
    EXPECT_EQ(static_cast<const math::Rect&>(child), math::Rect(300, 200, 310, 220));
    sprite->Draw();
    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    // The parent's picture (left edge 0) is drawn before the child's rectangle.
    EXPECT_EQ(draws[0].uv.left, 0.0f);
    EXPECT_EQ(draws[1].rect, math::Rect(300, 200, 310, 220));
}

TEST_F(Sprite, CloneSharesStatesWithItsOwnStartAndPosition)
{
    const auto sprite = Load(R"(w="10" h="10")", std::string(R"(<animation name="a" default="1"
        loop="1">)") + kFrames + R"(</animation><sprite w="4" h="4"/>)");
    // The clone is made 150 ms after the original started.
    Advance(150);
    const std::unique_ptr<game::Sprite> clone = sprite->Clone();
    // The clone shares the state objects, while its children are separate objects.
    EXPECT_EQ(clone->GetCurrentState(), sprite->GetCurrentState());
    EXPECT_EQ(clone->GetDefaultState(), sprite->GetDefaultState());
    EXPECT_EQ(clone->GetStates().at("a"), sprite->GetStates().at("a"));
    EXPECT_EQ(clone->GetStartTime(), m_clock.Now());
    ASSERT_EQ(clone->GetChildren().size(), 1u);
    EXPECT_NE(clone->GetChildren()[0], sprite->GetChildren()[0]);

    clone->SetPosition(50, 50);
    sprite->Draw();
    clone->Draw();
    const auto draws = m_render.Calls("DrawTile");
    ASSERT_EQ(draws.size(), 2u);
    // At 150 ms the original shows its second frame (0.25), while the clone starts at clone time
    // and shows the first, at its own position.
    EXPECT_EQ(draws[0].uv.left, 0.25f);
    EXPECT_EQ(draws[0].rect, math::Rect(0, 0, 10, 10));
    EXPECT_EQ(draws[1].uv.left, 0.0f);
    EXPECT_EQ(draws[1].rect, math::Rect(50, 50, 60, 60));
}

TEST_F(Sprite, TimeShiftIsDrawnOnceWithinTheBoundAndMovesTheDrawingTime)
{
    // With max_shift="0" the shift is 0.
    EXPECT_EQ(Load(R"(max_shift="0")", "")->GetTimeShift(), 0);
    core::Random::Get().Seed(7);
    for (int i = 0; i < 20; ++i)
    {
        // With seed 7, twenty draws all fall between −40 and 40.
        const int32_t shift = Load(R"(max_shift="40")", "")->GetTimeShift();
        EXPECT_GE(shift, -40);
        EXPECT_LE(shift, 40);
    }
    // A huge bound is held to the signed range, so minus it is a number too: the lowest draw
    // gives its negative end.
    {
        test::ScriptedRandom lowest({0});
        // The bound is limited to 0x7FFFFFFF, and a scripted random draw of 0 picks the lowest
        // value, −0x7FFFFFFF.
        EXPECT_EQ(Load(R"(max_shift="4294967295")", "")->GetTimeShift(), -0x7FFFFFFF);
    }

    core::Random::Get().Seed(3);
    std::unique_ptr<game::Sprite> sprite;
    // Sprites are reloaded, at most 200 times, until one has a shift of at least 30 ms. The ASSERT
    // below stops the test if none does.
    for (int tries = 0; tries < 200 && (!sprite || sprite->GetTimeShift() < 30); ++tries)
        sprite = Load(R"(max_shift="60")", std::string(R"(<animation name="a" default="1"
            loop="1">)") + kFrames + "</animation>");
    ASSERT_GE(sprite->GetTimeShift(), 30);
    // Shifted forward by at least 30 ms: at 80 ms the second frame shows, at 80 ms through
    // DrawAt (no shift) the first.
    Advance(80);
    sprite->Draw();
    sprite->DrawAt(m_clock.Now());
    // With a shift between 30 and 60, Draw looks at 110 to 140 ms, which is the second frame.
    // DrawAt at the clock's time uses 80 ms, the first frame.
    EXPECT_THAT(Frames(), ElementsAre(0.25f, 0.0f));
}

TEST_F(Sprite, SpeedIsStoredEverywhere)
{
    const auto sprite = Load("", R"(<animation name="a"/><sprite><animation name="b"/></sprite>)");
    // The speed reaches the sprite, each state's frames and the children.
    sprite->SetSpeed(2.5f);
    EXPECT_EQ(sprite->GetSpeed(), 2.5f);
    EXPECT_EQ(sprite->GetStates().at("a")->GetFrames().GetSpeed(), 2.5f);
    EXPECT_EQ(sprite->GetChildren()[0]->GetSpeed(), 2.5f);
    // A clone starts again at speed 1 rather than taking the 2.5.
    EXPECT_EQ(sprite->Clone()->GetSpeed(), 1.0f);
}

} // namespace
