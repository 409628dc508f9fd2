#include "compat/d3d8/FrameHistory.h"

#include "compat/d3d8/DeviceBase.h"
#include "tests/compat/d3d8/Vertices.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace d3d8;
using test::Vertex;

// The back buffer's size, and the window's unless a case says otherwise.
constexpr uint32_t kWidth = 200;
constexpr uint32_t kHeight = 100;

// Pixels from left, top up to right, bottom.
struct Rect
{
    int left, top, right, bottom;
};

// One frame as a screen draws it: the picture cleared, then a quad over the rectangle of pixels.
void Record(FrameHistory& history, const Rect& quad)
{
    history.Frame().AddClear({ClearFlags::Target, 0xFF000000u, 1.0f, 0});
    DeviceState state;
    state.transforms[static_cast<size_t>(TransformType::Projection)] =
        MatrixOrthoOffCenterLH(0, kWidth, kHeight, 0, 0, 1);
    state.vertexFormat = test::kVertexFormat;
    const auto l = static_cast<float>(quad.left), t = static_cast<float>(quad.top);
    const auto r = static_cast<float>(quad.right), b = static_cast<float>(quad.bottom);
    const Vertex corners[4] = {{l, t, 0, 0xFFFFFFFFu, 0, 0},
                               {r, t, 0, 0xFFFFFFFFu, 1, 0},
                               {r, b, 0, 0xFFFFFFFFu, 1, 1},
                               {l, b, 0, 0xFFFFFFFFu, 0, 1}};
    DrawCall call;
    call.type = PrimitiveType::TriangleFan;
    call.primitiveCount = 2;
    call.userMemory = true;
    call.vertexCount = 4;
    call.stride = sizeof(Vertex);
    call.format = test::kVertexFormat;
    call.vertices = reinterpret_cast<const uint8_t*>(corners);
    call.verticesSize = sizeof corners;
    Batch batch;
    ASSERT_TRUE(batch.Add(call, state, 1));
    history.Frame().AddBatch(batch);
}

// Shown at the window's size and kept for the next frame's comparison, as the device presents.
void Present(FrameHistory& history, int windowWidth = kWidth)
{
    history.RecordShown(windowWidth, kHeight);
    history.Presented(false, true);
}

const Rect kSprite{20, 10, 30, 20};

// Two frames of the sprite presented: the second settles the window's size.
void Settle(FrameHistory& history)
{
    for (int i = 0; i < 2; ++i)
    {
        Record(history, kSprite);
        Present(history);
    }
}

TEST(FrameHistory, AFrameIsLeftOutOnlyWhenItAndAllItDrawsWithAreAsBefore)
{
    const auto nothing = [](FrameHistory&) {};
    struct Case
    {
        std::string name;
        // Happens while the frame before the one compared is made, then while that one is made.
        std::function<void(FrameHistory&)> before, during;
        Rect sprite;
        int windowWidth;
        bool unchanged;
    };
    const Case cases[] = {
        {"the same frame", nothing, nothing, kSprite, kWidth, true},
        {"the same frame in an exposed window", nothing, [](FrameHistory& h) { h.Expose(); },
         kSprite, kWidth, true},
        {"the sprite a pixel away", nothing, nothing, {21, 10, 31, 20}, kWidth, false},
        {"a texture written", nothing, [](FrameHistory& h) { h.TexturesChanged(); }, kSprite,
         kWidth, false},
        {"a draw the record misses", nothing, [](FrameHistory& h) { h.DrewUnrecorded(); }, kSprite,
         kWidth, false},
        {"a draw the previous record misses", [](FrameHistory& h) { h.DrewUnrecorded(); }, nothing,
         kSprite, kWidth, false},
        {"the back buffer changed otherwise", nothing, [](FrameHistory& h) { h.Forget(); }, kSprite,
         kWidth, false},
        {"part of the frame drawn already", nothing,
         [](FrameHistory& h)
         { h.Frame().CarryOut([](const FrameRecord::ClearStep&) {}, [](const Batch&) {}); },
         kSprite, kWidth, false},
        {"the window resized", nothing, nothing, kSprite, kWidth + 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameHistory history(true);
        Settle(history);
        Record(history, kSprite);
        c.before(history);
        Present(history);
        Record(history, c.sprite);
        c.during(history);
        EXPECT_EQ(history.Unchanged(c.windowWidth, kHeight), c.unchanged);
    }
}

TEST(FrameHistory, AFrameAtANewWindowSizeIsComparedOnlyOnceTheDriverTookTheSize)
{
    FrameHistory history(true);
    Settle(history);
    const int wider = kWidth + 40;
    // The first present at the new size: the window may still show the old one. Asking does
    // not make it so.
    Record(history, kSprite);
    EXPECT_FALSE(history.LastShownAt(wider, kHeight));
    EXPECT_FALSE(history.LastShownAt(wider, kHeight));
    EXPECT_TRUE(history.LastShownAt(kWidth, kHeight));
    history.RecordShown(wider, kHeight);
    EXPECT_TRUE(history.LastShownAt(wider, kHeight));
    history.Presented(false, true);
    Record(history, kSprite);
    EXPECT_FALSE(history.Unchanged(wider, kHeight));
    Present(history, wider);
    Record(history, kSprite);
    EXPECT_TRUE(history.Unchanged(wider, kHeight));
}

TEST(FrameHistory, OnlyAFrameChangedInLessThanHalfThePictureIsDrawnInPart)
{
    struct Case
    {
        std::string name;
        Rect before, now;
        bool partly;
    };
    const Case cases[] = {
        {"a sprite moved a pixel", kSprite, {21, 10, 31, 20}, true},
        {"a sprite moved along its row", kSprite, {120, 10, 130, 20}, true},
        {"a sprite as big as the picture moved", {0, 0, 190, 90}, {1, 0, 191, 90}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FrameHistory history(true);
        Settle(history);
        Record(history, c.before);
        Present(history);
        Record(history, c.now);
        ASSERT_EQ(history.FindChangedAreas(kWidth, kHeight, kWidth, kHeight), c.partly);
        if (!c.partly)
            continue;
        // Every pixel the sprite covered before or covers now lies in an area, and a sprite that
        // moved far leaves the pixels between its places out.
        size_t changed = 0;
        for (const FrameRecord::Area& area : history.ChangedAreas())
            changed += static_cast<size_t>(area.Size());
        EXPECT_LE(changed, 2u * 16 * 16);
        for (const Rect& quad : {c.before, c.now})
            for (int y = quad.top; y < quad.bottom; ++y)
                for (int x = quad.left; x < quad.right; ++x)
                {
                    bool covered = false;
                    for (const FrameRecord::Area& area : history.ChangedAreas())
                        covered |=
                            x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                    ASSERT_TRUE(covered) << x << ", " << y;
                }
    }
}

TEST(FrameHistory, FramesOfOtherStepsAreDrawnWhole)
{
    FrameHistory history(true);
    Settle(history);
    Record(history, kSprite);
    history.Frame().AddClear({ClearFlags::Target, 0xFF000000u, 1.0f, 0});
    EXPECT_FALSE(history.FindChangedAreas(kWidth, kHeight, kWidth, kHeight));
    EXPECT_FALSE(history.Unchanged(kWidth, kHeight));
}

} // namespace
