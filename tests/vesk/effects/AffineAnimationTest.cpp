/*
 * Checks effects::AffineAnimation, which reads timed keys of scale, move, angle, pivot and color
 * from XML and gives the matrix and color for an elapsed time. Expected matrices are built by hand
 * from a Pose, so each test states a pose and compares element by element within a tolerance. The
 * cases cover the start delay, holding the last pose, wrapping when looping, ties between keys,
 * and the identity-and-white result when no pair of keys covers a time. They also cover attribute
 * defaults, appending with Load, and streams that are empty, null or malformed.
 */
#include "vesk/effects/AffineAnimation.h"

#include "tests/support/LogCapture.h"
#include "tests/support/StreamOf.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cmath>

using ::testing::IsEmpty;

namespace
{
constexpr double kPi = 3.14159265358979;

// Hand-written input to Expected, with the angle in degrees; the animation's own keys hold it in
// radians.
struct Pose
{
    math::Vec2 scale;
    math::Vec2 move;
    double degrees;
    math::Vec2 pivot;
};

// The matrix worked out by hand: scale, then move, then turn about the pivot.
math::Matrix4 Expected(const Pose& pose)
{
    const double a = pose.degrees * kPi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The translation is R*(move - pivot) + pivot, the moved point turned about the pivot; it
    // reduces to R*move when the pivot is the origin.
    const double dx = pose.move.x - pose.pivot.x;
    const double dy = pose.move.y - pose.pivot.y;
    return math::Matrix4(
        static_cast<float>(c * pose.scale.x), static_cast<float>(-s * pose.scale.y), 0,
        static_cast<float>(c * dx - s * dy + pose.pivot.x), static_cast<float>(s * pose.scale.x),
        static_cast<float>(c * pose.scale.y), 0, static_cast<float>(s * dx + c * dy + pose.pivot.y),
        0, 0, 1, 0, 0, 0, 0, 1);
}

// Compares all 16 elements within 2e-4, so float rounding does not fail a test, and names the
// element that differs.
void ExpectMatrixNear(const math::Matrix4& actual, const math::Matrix4& expected)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual(row, column), expected(row, column), 2e-4f)
                << "element (" << row << ", " << column << ")";
}

void ExpectColorNear(const math::Color& actual, const math::Color& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// What evaluation gives when no pair of keys covers the time: the identity matrix and opaque
// white.
void ExpectNeutral(const effects::Transform& transform)
{
    EXPECT_EQ(transform.GetMatrix(), math::Matrix4::Identity);
    EXPECT_EQ(transform.GetColor(), math::Color(1, 1, 1, 1));
}

effects::AffineAnimation FromXml(const std::string& text)
{
    TiXmlDocument document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.Error()) << document.ErrorDesc();
    return effects::AffineAnimation(*document.RootElement());
}

effects::Transform At(const effects::AffineAnimation& animation, uint32_t elapsed)
{
    effects::Transform transform;
    animation.Evaluate(elapsed, transform);
    return transform;
}

// Two keys, 0 and 1000 ms, with a delay of 300 ms.
std::string TwoKeys(bool loop)
{
    return std::string("<animation delay=\"300\" loop=\"") + (loop ? "true" : "false") + R"(">
        <key tm="0">
            <scale x="1" y="1"/><move x="0" y="0"/><angle value="30"/>
            <pivot x="10" y="20"/><color value="ff0000ff"/>
        </key>
        <key tm="1000">
            <scale x="3" y="5"/><move x="100" y="-50"/><angle value="90"/>
            <pivot x="40" y="60"/><color value="0000ff80"/>
        </key>
    </animation>)";
}

// The pose between the two keys at fraction f; the pivot is always the later key's.
Pose TwoKeysPose(float f)
{
    return {math::Lerp({1, 1}, {3, 5}, f),
            math::Lerp({0, 0}, {100, -50}, f),
            30.0 + 60.0 * f,
            {40, 60}};
}

math::Color TwoKeysColor(float f)
{
    const float alpha = 128.0f / 255.0f;
    // Red falls from 1 to 0, blue rises from 0 to 1 and alpha falls from 1 to 128/255, matching
    // the key colors read as rrggbbaa.
    return {1 - f, 0, f, 1 + f * (alpha - 1)};
}
} // namespace

TEST(AffineAnimation, EvaluatesBetweenTwoKeysAfterTheDelay)
{
    const struct
    {
        bool loop;
        uint32_t elapsed;
        float f;
    } cases[] = {
        // During the delay the animation shows its state at time 0.
        {false, 0, 0.0f},
        {false, 300, 0.0f},
        {false, 301, 0.001f},
        {false, 800, 0.5f},
        {false, 1300, 1.0f},
        {false, 5000, 1.0f},
        {false, 0xFFFFFFFFu, 1.0f},
        // Looping: the duration itself is reached exactly, then the time wraps.
        {true, 1300, 1.0f},
        {true, 1301, 0.001f},
        {true, 2300, 0.0f},
        {true, 2301, 0.001f},
        {true, 2550, 0.25f},
    };
    const effects::AffineAnimation once = FromXml(TwoKeys(false));
    // When looping, local time wraps only once it passes the duration. 1300 is local 1000 and
    // still gives f = 1; 2300 is local 2000 and wraps to 0; 2550 wraps to 250, so f = 0.25.
    const effects::AffineAnimation looping = FromXml(TwoKeys(true));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.loop ? "looping" : "once") << " at " << c.elapsed);
        const effects::Transform t = At(c.loop ? looping : once, c.elapsed);
        ExpectMatrixNear(t.GetMatrix(), Expected(TwoKeysPose(c.f)));
        ExpectColorNear(t.GetColor(), TwoKeysColor(c.f));
    }
}

TEST(AffineAnimation, NoPairOfKeysGivesIdentityAndWhite)
{
    const effects::AffineAnimation none;
    const effects::AffineAnimation one = FromXml(
        R"(<animation loop="yes"><key tm="100"><scale x="2" y="2"/><color value="102030"/></key></animation>)");
    const effects::AffineAnimation late = FromXml(R"(<animation>
            <key tm="200"><scale x="2" y="2"/></key>
            <key tm="400"><scale x="4" y="4"/></key>
        </animation>)");
    for (uint32_t elapsed : {0u, 1u, 100u, 199u, 5000u})
    {
        SCOPED_TRACE(elapsed);
        ExpectNeutral(At(none, elapsed));
        ExpectNeutral(At(one, elapsed));
        // Before the first key time of 200 no pair covers the time, so the transform is neutral.
        if (elapsed < 200)
            ExpectNeutral(At(late, elapsed));
    }
    // 300 lies halfway between the keys at 200 and 400, so the scale is 3.
    ExpectMatrixNear(At(late, 300).GetMatrix(), Expected({{3, 3}, {0, 0}, 0, {0, 0}}));
}

TEST(AffineAnimation, KeyTimeBelongsToThePairThatEndsWithIt)
{
    const effects::AffineAnimation animation = FromXml(R"(<animation>
            <key tm="0"><scale x="1" y="1"/><pivot x="1" y="1"/></key>
            <key tm="500"><scale x="2" y="2"/><angle value="90"/><pivot x="5" y="6"/></key>
            <key tm="1000"><scale x="4" y="4"/><pivot x="9" y="9"/></key>
        </animation>)");
    // At 500, the pair ending at 500 applies with f = 1, so the result is that key alone. At 750,
    // halfway through the next pair, the scale is 3 and the angle goes from 90 to the later key's
    // default 0, reaching 45. The pivot is the later key's.
    ExpectMatrixNear(At(animation, 500).GetMatrix(), Expected({{2, 2}, {0, 0}, 90, {5, 6}}));
    ExpectMatrixNear(At(animation, 750).GetMatrix(), Expected({{3, 3}, {0, 0}, 45, {9, 9}}));
}

TEST(AffineAnimation, KeysAtTheSameTimeGiveTheFirstWithTheSecondsPivot)
{
    const std::string keys = R"(
            <key tm="400"><scale x="2" y="3"/><move x="7" y="8"/><angle value="45"/>
                <pivot x="1" y="1"/><color value="00ff00"/></key>
            <key tm="400"><scale x="9" y="9"/><move x="-7" y="-8"/><angle value="180"/>
                <pivot x="50" y="70"/><color value="0000ff"/></key>)";
    const effects::AffineAnimation once = FromXml("<animation>" + keys + "</animation>");
    const Pose first{{2, 3}, {7, 8}, 45, {50, 70}};
    // Two keys at 400 give the earlier key's scale, move, angle and color, while the pivot, as
    // always, comes from the later key.
    ExpectMatrixNear(At(once, 400).GetMatrix(), Expected(first));
    ExpectColorNear(At(once, 400).GetColor(), {0, 1, 0, 1});

    // Looping with every key at 0: every time is local time 0.
    const effects::AffineAnimation zero = FromXml(R"(<animation loop="1">
            <key><scale x="2" y="3"/><pivot x="1" y="1"/></key>
            <key><scale x="9" y="9"/><pivot x="50" y="70"/></key>
        </animation>)");
    // Keys without tm sit at 0, so the duration is 0 and every elapsed time, looping, evaluates at
    // local time 0.
    EXPECT_EQ(zero.GetDuration(), 0u);
    for (uint32_t elapsed : {0u, 1u, 999u, 123456u})
        ExpectMatrixNear(At(zero, elapsed).GetMatrix(), Expected({{2, 3}, {0, 0}, 0, {50, 70}}));
}

TEST(AffineAnimation, KeyWithoutScaleGrowsThePictureFromNothing)
{
    const effects::AffineAnimation animation = FromXml(R"(<animation>
            <key tm="0"><move x="10" y="10"/></key>
            <key tm="100"><scale x="1" y="1"/><move x="10" y="10"/></key>
        </animation>)");
    const math::Matrix4 start = At(animation, 0).GetMatrix();
    // A missing scale reads as (0, 0), so at time 0 every point lands on the move point (10, 10).
    EXPECT_EQ(start.TransformPoint2({0, 0}), start.TransformPoint2({300, -20}));
    EXPECT_EQ(start.TransformPoint2({5, 5}), math::Vec2(10, 10));
    ExpectMatrixNear(At(animation, 50).GetMatrix(), Expected({{0.5f, 0.5f}, {10, 10}, 0, {0, 0}}));
}

TEST(AffineAnimation, ReadsKeysWithTheirDefaults)
{
    const effects::AffineAnimation animation = FromXml(R"(<animation loop="yes" delay="250">
            <key tm="700"><angle value="90"/><color value="11223344"/><junk/></key>
            <frame tm="9999"/>
            <key tm="300"><angle/><color/><move x="4"/><scale y="2"/><pivot y="-3"/></key>
            <key/>
        </animation>)");
    EXPECT_TRUE(animation.IsLooping());
    EXPECT_EQ(animation.GetDelay(), 250u);
    // The largest key time, from keys that stay in the order read.
    EXPECT_EQ(animation.GetDuration(), 700u);
    const auto& keys = animation.GetKeys();
    // Elements other than key, such as frame, and unknown children are skipped, and a key without
    // tm sits at 0.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].tm, 700u);
    EXPECT_EQ(keys[1].tm, 300u);
    EXPECT_EQ(keys[2].tm, 0u);

    // Angles are stored in radians, so 90 degrees reads as 1.5707964f; a key that lacks a scale
    // element gets (0, 0).
    EXPECT_EQ(keys[0].angle, 1.5707964f);
    EXPECT_EQ(keys[0].scale, math::Vec2(0, 0));
    ExpectColorNear(keys[0].color, {0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f});

    // An angle or color element without a value gives 0 and white, and a missing x or y attribute
    // gives 0.
    EXPECT_EQ(keys[1].angle, 0.0f);
    EXPECT_EQ(keys[1].color, math::Color(1, 1, 1, 1));
    EXPECT_EQ(keys[1].move, math::Vec2(4, 0));
    EXPECT_EQ(keys[1].scale, math::Vec2(0, 2));
    EXPECT_EQ(keys[1].pivot, math::Vec2(0, -3));

    EXPECT_EQ(keys[2].scale, math::Vec2(0, 0));
    EXPECT_EQ(keys[2].color, math::Color(1, 1, 1, 1));
}

TEST(AffineAnimation, LoopReadsAsABooleanText)
{
    for (const char* text : {"true", "yes", "1"})
        EXPECT_TRUE(FromXml(std::string("<animation loop=\"") + text + "\"/>").IsLooping()) << text;
    for (const char* text : {"false", "on", "TRUE", "2", ""})
        EXPECT_FALSE(FromXml(std::string("<animation loop=\"") + text + "\"/>").IsLooping())
            << text;
    EXPECT_FALSE(FromXml("<animation/>").IsLooping());
}

TEST(AffineAnimation, LoadAppendsKeysAndResetsTheDelay)
{
    effects::AffineAnimation animation =
        FromXml(R"(<animation loop="yes" delay="40"><key tm="100"/><key tm="900"/></animation>)");
    TiXmlDocument more;
    more.Parse(R"(<animation><key tm="500"/></animation>)");
    // Load appends to the existing keys, and the duration stays the largest key time, 900. The
    // delay is set again from the new element and is 0 when absent.
    animation.Load(*more.RootElement());
    EXPECT_TRUE(animation.IsLooping()); // an absent "loop" keeps the flag
    EXPECT_EQ(animation.GetDelay(), 0u);
    EXPECT_EQ(animation.GetKeys().size(), 3u);
    EXPECT_EQ(animation.GetDuration(), 900u);

    effects::AffineAnimation::Key key;
    key.tm = 0xFFFFFFF0u;
    // AddKey raises the duration to the new key's time, even one near the top of uint32_t.
    animation.AddKey(key);
    EXPECT_EQ(animation.GetDuration(), 0xFFFFFFF0u);
}

TEST(AffineAnimation, EvaluateStartsFromIdentityAndMatchesEvaluateMatrix)
{
    const effects::AffineAnimation animation = FromXml(TwoKeys(false));
    effects::Transform transform(math::Matrix4::Zero, math::Color(0, 0, 0, 0));
    // Evaluate overwrites the whole transform, so a zero matrix and transparent black become
    // neutral when the animation has no keys.
    effects::AffineAnimation().Evaluate(10, transform);
    ExpectNeutral(transform);
    for (uint32_t elapsed : {0u, 555u, 1300u})
    {
        animation.Evaluate(elapsed, transform);
        EXPECT_EQ(animation.EvaluateMatrix(elapsed), transform.GetMatrix());
    }
}

TEST(AffineAnimation, ReadsFromAStreamUnchanged)
{
    const effects::AffineAnimation animation(
        test::StreamOf("<?xml version=\"1.0\"?>\r\n<animation delay=\"5\">\r\n"
                       "<key tm=\"0\"><scale x=\"1\" y=\"1\"/></key>\r\n"
                       "<key tm=\"10\"><scale x=\"2\" y=\"2\"/></key>\r\n</animation>\r\n",
                       "data/anims/pop.xml"));
    EXPECT_EQ(animation.GetDelay(), 5u);
    EXPECT_EQ(animation.GetDuration(), 10u);
    // At 10 ms with a delay of 5, local time is 5 of 10, so the scale is halfway from 1 to 2.
    ExpectMatrixNear(At(animation, 10).GetMatrix(), Expected({{1.5f, 1.5f}, {0, 0}, 0, {0, 0}}));
}

TEST(AffineAnimation, UnreadableStreamsGiveAnEmptyAnimation)
{
    test::LogCapture log;
    const effects::AffineAnimation none{core::ptr<io::IStream>()};
    const effects::AffineAnimation nullObject{
        core::ptr<io::IStream>(static_cast<io::IStream*>(nullptr))};
    // A root other than animation gives no keys and, like the null streams, no log line.
    const effects::AffineAnimation otherRoot(test::StreamOf("<anim><key tm=\"5\"/></anim>"));
    const effects::AffineAnimation nothing(test::StreamOf(""));
    for (const auto* animation : {&none, &nullObject, &otherRoot})
    {
        EXPECT_THAT(animation->GetKeys(), IsEmpty());
        ExpectNeutral(At(*animation, 100));
    }
    // Only the stream without a single byte is reported: an empty text is a parse error.
    EXPECT_THAT(nothing.GetKeys(), IsEmpty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].rfind("Error loading animation: animation : ", 0), 0u);
}

TEST(AffineAnimation, MalformedStreamLogsTheFixedDocumentName)
{
    // The second text ends inside a UTF-8 character: TinyXML once read past its end.
    for (const char* text :
         {"<animation><key tm=\"5\"></animation>", "\xEF\xBB\xBF<animation><key tm=\"5\">\xF0\x9F"})
    {
        SCOPED_TRACE(text);
        test::LogCapture log;
        // The logged name stays "animation" even though the stream carries a file path, and the
        // line goes on past the prefix with the parse error.
        const effects::AffineAnimation animation(test::StreamOf(text, "data/anims/broken.xml"));
        EXPECT_THAT(animation.GetKeys(), IsEmpty());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].rfind("Error loading animation: animation : ", 0), 0u)
            << log.Lines()[0];
        EXPECT_GT(log.Lines()[0].size(),
                  std::string("Error loading animation: animation : ").size());
    }
}
