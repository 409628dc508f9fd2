/*
 * Tests frame animations read from XML elements or files. It covers how frames and their lengths
 * are parsed, which frame shows at a given elapsed time with and without looping, and how tiles
 * get their textures, rectangles and colours. FromXml() parses a string with TinyXML and builds
 * the animation from the root element. IndexAt() turns the frame pointer from FrameAt() into a
 * position in GetFrames(), or -1. The fixture makes a temp directory the working directory, so
 * relative paths reach files the test writes, and it captures log lines and render calls.
 */
#include "vesk/game/FrameAnimation.h"

#include "tests/support/ImageOf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingRender.h"
#include "tests/support/TempDir.h"
#include "vesk/io/Loader.h"
#include "vesk/io/XmlCache.h"
#include "vesk/render/TextureCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>

using ::testing::IsEmpty;

namespace
{
class FrameAnimation : public ::testing::Test
{
protected:
    static game::FrameAnimation FromXml(const std::string& text)
    {
        TiXmlDocument document;
        document.Parse(text.c_str());
        EXPECT_FALSE(document.Error()) << document.ErrorDesc();
        return game::FrameAnimation(*document.RootElement());
    }

    // The index of the frame shown at the time; -1 for none.
    static int IndexAt(const game::FrameAnimation& animation, uint32_t elapsed)
    {
        const game::FrameAnimation::Frame* frame = animation.FrameAt(elapsed);
        // Pointer subtraction gives the index because the frames sit contiguously in the vector
        // GetFrames returns.
        return frame ? static_cast<int>(frame - animation.GetFrames().data()) : -1;
    }

    bool Logged(const std::string& prefix) const
    {
        const auto& lines = m_log.Lines();
        // rfind with start 0 can only match at the front, so this is a starts-with test.
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    test::TempDir m_dir{test::TempDir::Enter::AsWorkingDirectory};
    test::LogCapture m_log;
    // Records renderer calls so texture creation can be counted.
    test::RecordingRender m_render;
};

// Three 100 ms frames, 300 ms in all.
const char* const kThreeFrames = R"(
    <frame length="100"/>
    <frame length="100"/>
    <frame length="100"/>)";
} // namespace

TEST_F(FrameAnimation, ChoosesTheFrameByTheTimeElapsed)
{
    const game::FrameAnimation once =
        FromXml(std::string("<animation>") + kThreeFrames + "</animation>");
    const game::FrameAnimation looping =
        FromXml(std::string("<animation loop=\"yes\">") + kThreeFrames + "</animation>");
    EXPECT_FALSE(once.IsLooping());
    EXPECT_TRUE(looping.IsLooping());
    EXPECT_EQ(once.GetTotal(), 300u);

    // A one-shot animation holds its last frame once time passes the total. A looping one uses
    // elapsed mod 300, so 450 gives 150, which is frame 1, and 100000 gives 100, also frame 1.
    const struct
    {
        uint32_t elapsed;
        int once;
        int looping;
    } cases[] = {
        {0, 0, 0},
        {99, 0, 0},
        {100, 1, 1},
        {199, 1, 1},
        {200, 2, 2},
        {299, 2, 2},
        {300, 2, 0},
        {301, 2, 0},
        {450, 2, 1},
        {599, 2, 2},
        {600, 2, 0},
        {100000, 2, 1},
        {0xFFFFFFFFu, 2, 0xFFFFFFFFu % 300 / 100},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(IndexAt(once, c.elapsed), c.once) << "once at " << c.elapsed;
        EXPECT_EQ(IndexAt(looping, c.elapsed), c.looping) << "looping at " << c.elapsed;
    }
}

TEST_F(FrameAnimation, FrameWithoutLengthLastsTenMilliseconds)
{
    const game::FrameAnimation single = FromXml("<animation><frame/></animation>");
    ASSERT_EQ(single.GetFrames().size(), 1u);
    // A frame with no length attribute gets 10 ms.
    EXPECT_EQ(single.GetFrames()[0].length, 10u);
    EXPECT_EQ(single.GetTotal(), 10u);
    for (uint32_t elapsed : {0u, 9u, 10u, 11u, 5000u})
        EXPECT_EQ(IndexAt(single, elapsed), 0) << elapsed;
}

TEST_F(FrameAnimation, ZeroLengthFramesAreNeverChosenByTime)
{
    // Zero-length frames take no time: 0..49 lands on frame 1, and 50 skips frame 2 to reach frame
    // 3.
    const game::FrameAnimation skipping = FromXml(R"(<animation>
            <frame length="0"/><frame length="50"/><frame length="0"/><frame length="50"/>
        </animation>)");
    EXPECT_EQ(IndexAt(skipping, 0), 1);
    EXPECT_EQ(IndexAt(skipping, 49), 1);
    EXPECT_EQ(IndexAt(skipping, 50), 3);

    const std::string zeros = R"(<frame length="0"/><frame length="0"/><frame length="0"/>)";
    const game::FrameAnimation once = FromXml("<animation>" + zeros + "</animation>");
    const game::FrameAnimation looping = FromXml("<animation loop=\"1\">" + zeros + "</animation>");
    // With every frame zero-length, a one-shot animation shows the last frame and a looping one
    // the first, whatever the time.
    for (uint32_t elapsed : {0u, 1u, 2u, 1000u})
    {
        EXPECT_EQ(IndexAt(once, elapsed), 2) << elapsed;
        EXPECT_EQ(IndexAt(looping, elapsed), 0) << elapsed;
    }
}

TEST_F(FrameAnimation, WithoutFramesThereIsNothingToShow)
{
    // Only "frame" children become frames; the other elements here, including "frames", add none.
    const game::FrameAnimation empty = FromXml(R"(<animation loop="true">
            <affine><key tm="0"/></affine><under_effect/><frames length="5"/>
        </animation>)");
    EXPECT_THAT(empty.GetFrames(), IsEmpty());
    EXPECT_EQ(empty.GetTotal(), 0u);
    EXPECT_EQ(empty.FrameAt(0), nullptr);
    EXPECT_EQ(empty.FrameAt(12345), nullptr);
    // A default-constructed animation is just as empty.
    EXPECT_EQ(game::FrameAnimation().FrameAt(0), nullptr);
}

TEST_F(FrameAnimation, FramesAreTilesWithTheirOwnRectangle)
{
    m_dir.Write("data/gfx/ball.png", test::PngOf(16, 16));
    const game::FrameAnimation animation = FromXml(R"(<animation>
            <frame texture="data/gfx/ball.png" color="ff000080"><rect x="0.5" w="0.5" h="1"/></frame>
            <frame texture="data/gfx/ball.png" left="0.75" right="0.25" y="0.5" h="0.25"/>
            <frame/>
        </animation>)");
    ASSERT_EQ(animation.GetFrames().size(), 3u);
    const render::Tile& first = animation.GetFrames()[0].tile;
    // The "rect" child gives way to the frame's own attributes, which are absent here.
    EXPECT_EQ(first.m_uv, math::Rect(0, 0, 0, 0));
    // ff000080 is read as red with alpha 0x80, which is 128 / 255.
    EXPECT_EQ(first.m_color, math::Color(1, 0, 0, 128 / 255.0f));
    ASSERT_NE(first.GetTexture(), nullptr);
    EXPECT_EQ(first.GetTexture(), render::TextureCache::Get().Get("data/gfx/ball.png").Get());

    const render::Tile& second = animation.GetFrames()[1].tile;
    // left 0.75 and right 0.25 come out ordered as 0.25..0.75; y 0.5 with h 0.25 gives 0.5..0.75.
    EXPECT_EQ(second.m_uv, math::Rect(0.25f, 0.5f, 0.75f, 0.75f));
    EXPECT_EQ(second.GetTexture(), first.GetTexture());
    EXPECT_EQ(second.m_color, math::Color(1, 1, 1, 1));

    const render::Tile& third = animation.GetFrames()[2].tile;
    EXPECT_EQ(third.m_uv, math::Rect(0, 0, 0, 0));
    EXPECT_EQ(third.GetTexture(), nullptr);
    // Both textured frames name the same file, and the texture is created only once.
    EXPECT_EQ(m_render.Count("CreateTexture"), 1);
}

TEST_F(FrameAnimation, HugeLengthsHoldTheTotalInsteadOfWrapping)
{
    const game::FrameAnimation animation = FromXml(R"(<animation>
            <frame length="4294967295"/><frame length="100"/>
        </animation>)");
    // 4294967295 + 100 would wrap to 99; the total stops at 0xFFFFFFFF instead. So frame 0 covers
    // times up to 0xFFFFFFFE, and frame 1 begins at 0xFFFFFFFF.
    EXPECT_EQ(animation.GetTotal(), 0xFFFFFFFFu);
    EXPECT_EQ(IndexAt(animation, 0), 0);
    EXPECT_EQ(IndexAt(animation, 0xFFFFFFFEu), 0);
    EXPECT_EQ(IndexAt(animation, 0xFFFFFFFFu), 1);
}

TEST_F(FrameAnimation, LoadReplacesWhatWasHeld)
{
    game::FrameAnimation animation =
        FromXml(std::string("<animation loop=\"yes\">") + kThreeFrames + "</animation>");
    EXPECT_EQ(animation.GetSpeed(), 1.0f);
    TiXmlDocument other;
    other.Parse(R"(<animation><frame length="40"/></animation>)");
    // Loading into an existing animation drops the looping flag and the three old frames.
    animation.Load(*other.RootElement());
    EXPECT_FALSE(animation.IsLooping());
    EXPECT_EQ(animation.GetFrames().size(), 1u);
    EXPECT_EQ(animation.GetTotal(), 40u);
}

TEST_F(FrameAnimation, ReadsTheRootOfAFile)
{
    // An XML declaration and CRLF line ends must read the same as the in-memory strings.
    m_dir.Write("data/anims/spin.xml", "<?xml version=\"1.0\"?>\r\n<animation loop=\"true\">\r\n"
                                       "<frame length=\"30\"/>\r\n<frame length=\"70\"/>\r\n"
                                       "</animation>\r\n");
    const game::FrameAnimation animation(std::string("data/anims/spin.xml"));
    EXPECT_TRUE(animation.IsLooping());
    EXPECT_EQ(animation.GetTotal(), 100u);
    // Frame 0 covers 0..29, so 30 is frame 1.
    EXPECT_EQ(IndexAt(animation, 30), 1);
    EXPECT_FALSE(Logged("Error loading"));
}

TEST_F(FrameAnimation, UnusableFilesGiveAnEmptyAnimation)
{
    m_dir.Write("broken.xml", "<animation><frame></animation>");
    m_dir.Write("other.xml", "<sprite><frame length=\"5\"/></sprite>");
    // A missing file and a file whose root is not "animation" give empty animations without
    // logging. Only the parse failure logs, with the path first.
    const game::FrameAnimation missing(std::string("none.xml"));
    EXPECT_FALSE(Logged("Error loading"));
    const game::FrameAnimation other(std::string("other.xml"));
    EXPECT_FALSE(Logged("Error loading"));
    const game::FrameAnimation broken(std::string("broken.xml"));
    EXPECT_TRUE(Logged("Error loading animation: broken.xml : "));
    for (const auto* animation : {&missing, &other, &broken})
    {
        EXPECT_THAT(animation->GetFrames(), IsEmpty());
        EXPECT_EQ(animation->FrameAt(0), nullptr);
    }
}
