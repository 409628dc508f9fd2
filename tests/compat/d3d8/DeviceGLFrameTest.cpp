#include "tests/compat/d3d8/GlFixture.h"
#include "tests/support/ScopedEnv.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace d3d8;
using test::GlDeviceTest;

// Frames presented with unchanged ones left out, against the same frames each drawn.
class DeviceGLFrames : public GlDeviceTest
{
protected:
    void SetUp() override
    {
        GlDeviceTest::SetUp();
        Prepare();
    }

    void Prepare()
    {
        device->SetBatching(true);
        texture = MakeTexture(2, 1, Format::A8R8G8B8, {0xFFFF0000, 0x8000FF00});
        Frame([] {}); // the window's size is taken at the first present
    }

    // A new device, made with the environment variable VESK_WINDOW_BACK_BUFFER set to the value.
    void Remake(const char* windowBackBuffer)
    {
        PresentParameters params;
        device->GetPresentParameters(params);
        test::ScopedEnv env;
        env.Set("VESK_WINDOW_BACK_BUFFER", windowBackBuffer);
        texture.reset();
        device.reset();
        device = DeviceGL::Create(params);
        ASSERT_TRUE(device);
        Setup2D();
        ASSERT_EQ(device->BeginScene(), Result::Ok);
        Prepare();
    }

    // The scene as one frame, presented; the back buffer afterwards.
    std::vector<uint32_t> Frame(const std::function<void()>& scene)
    {
        scene();
        EXPECT_EQ(device->EndScene(), Result::Ok);
        EXPECT_EQ(device->Present(), Result::Ok);
        std::vector<uint32_t> shown = device->ReadBackBuffer();
        EXPECT_EQ(device->BeginScene(), Result::Ok);
        return shown;
    }

    // Every screen's way: the whole picture painted, then sprites over it.
    void Picture(float x)
    {
        device->Clear(ClearFlags::Target, 0xFF203040, 1, 0);
        device->SetRenderState(RenderState::AlphaBlendEnable, 1u);
        device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
        device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
        device->SetTexture(0, texture.get());
        for (float y = 0; y < 100; y += 20)
            FillRect(x, y, x + 30, y + 10, 0xFFFFFFFF);
        device->SetTexture(0, nullptr);
        FillRect(x + 40, 0, x + 60, 50, 0x80FFFFFF);
    }

    // Two triangles of a list, not a quad, at x.
    void Triangles(float x)
    {
        const test::Vertex corners[6] = {
            {x, 180, 0, 0x9033CCFF, 0, 0},      {x + 20, 180, 0, 0x9033CCFF, 0, 0},
            {x + 20, 200, 0, 0x9033CCFF, 0, 0}, {x + 20, 200, 0, 0x9033CCFF, 0, 0},
            {x, 200, 0, 0x9033CCFF, 0, 0},      {x + 10, 170, 0, 0x9033CCFF, 0, 0}};
        ASSERT_EQ(
            device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, corners, sizeof(test::Vertex)),
            Result::Ok);
    }

    // A particle system's way: two triangles of one list for each particle, at the places given
    // along a row, in that order.
    void Particles(const std::vector<float>& places)
    {
        std::vector<test::Vertex> corners;
        for (float x : places)
            for (const auto& [cx, cy] : {std::pair{0, 0}, {8, 0}, {8, 8}, {8, 8}, {0, 8}, {0, 0}})
                corners.push_back({x + static_cast<float>(cx), 230.0f + static_cast<float>(cy), 0,
                                   0xA0FFD080, 0, 0});
        ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList,
                                          static_cast<uint32_t>(places.size() * 2), corners.data(),
                                          sizeof(test::Vertex)),
                  Result::Ok);
    }

    void Rewrite(uint32_t left)
    {
        const uint32_t row[2] = {left, 0x8000FF00};
        ASSERT_EQ(texture->Write(row, sizeof row), Result::Ok);
    }

    std::unique_ptr<ITexture> texture;
};

TEST_F(DeviceGLFrames, AFrameLikeThePreviousIsNeitherDrawnNorPresented)
{
    device->SetSkippingUnchangedFrames(true);
    const std::vector<uint32_t> first = Frame([&] { Picture(10); });
    const DeviceCounts before = device->Counts();

    const std::vector<uint32_t> second = Frame([&] { Picture(10); });

    const DeviceCounts after = device->Counts();
    EXPECT_EQ(after.drawCalls, before.drawCalls);
    EXPECT_EQ(after.presentedFrames, before.presentedFrames) << "not drawn";
    EXPECT_EQ(after.skippedFrames, 1u);
    EXPECT_TRUE(second == first);
}

// The window's own pixels, rows top first (the headless window keeps them after a swap).
std::vector<uint32_t> WindowPixels()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint32_t> pixels(size_t{GlDeviceTest::kWidth} * GlDeviceTest::kHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, GlDeviceTest::kWidth, GlDeviceTest::kHeight, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    std::vector<uint32_t> topFirst;
    for (uint32_t row = GlDeviceTest::kHeight; row-- > 0;)
        topFirst.insert(topFirst.end(), pixels.begin() + size_t{row} * GlDeviceTest::kWidth,
                        pixels.begin() + size_t{row + 1} * GlDeviceTest::kWidth);
    return topFirst;
}

// Something else painted over the window, as a window on top of it would.
void CoverWindow()
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

TEST_F(DeviceGLFrames, AnUnseenWindowHoldsTheBackBufferWhenItHasItsSize)
{
    for (const char* value : {"", "1", "0"})
    {
        Remake(value);
        EXPECT_EQ(device->BackBufferInWindow(), *value != '0') << value;
    }
    Remake("");
    const std::vector<uint32_t> shown = Frame([&] { Picture(10); });

    // Larger than the window, the back buffer leaves it; back at its size, it returns.
    PresentParameters params;
    device->GetPresentParameters(params);
    for (const uint32_t width : {kWidth * 2, kWidth})
    {
        params.backBufferWidth = width;
        ASSERT_EQ(device->Reset(params), Result::Ok);
        EXPECT_EQ(device->BackBufferInWindow(), width == kWidth) << width;
        Setup2D();
        ASSERT_EQ(device->BeginScene(), Result::Ok);
        device->SetBatching(true);
        const std::vector<uint32_t> drawn = Frame([&] { Picture(10); });
        ASSERT_EQ(drawn.size(), size_t{width} * kHeight);
        // Stretched to the width: column x of the picture is column x * width / kWidth.
        for (uint32_t row = 0; row < kHeight; row += 7)
            for (const uint32_t column : {5u, 20u, 55u, 300u})
                EXPECT_EQ(drawn.at(size_t{row} * width + column * width / kWidth),
                          shown.at(size_t{row} * kWidth + column))
                    << width << ": " << column << ", " << row;
    }
}

TEST_F(DeviceGLFrames, AStencilDrawTakesTheBackBufferOffTheWindowAsItWas)
{
    // A frame drawn over the last one, with a stencil mask in the middle of it.
    const auto masked = [&]
    {
        FillRect(0, 100, 50, 150, 0x80FF8000);
        device->Clear(ClearFlags::Stencil, 0, 1, 0);
        device->SetRenderState(RenderState::StencilEnable, 1u);
        device->SetRenderState(RenderState::StencilFunc, Cmp::Always);
        device->SetRenderState(RenderState::StencilRef, 1u);
        device->SetRenderState(RenderState::StencilPass, StencilOp::Replace);
        FillRect(20, 110, 40, 130, 0xFFFFFFFF);
        device->SetRenderState(RenderState::StencilFunc, Cmp::Equal);
        device->SetRenderState(RenderState::StencilPass, StencilOp::Keep);
        FillRect(0, 100, 320, 140, 0xFF00FF00);
        device->SetRenderState(RenderState::StencilEnable, 0u);
    };
    std::vector<uint32_t> shown[2];
    for (const char* value : {"0", ""})
    {
        Remake(value);
        const std::vector<uint32_t> first = Frame([&] { Picture(10); });
        EXPECT_EQ(device->BackBufferInWindow(), *value != '0') << value;
        shown[*value != '0'] = Frame(masked);
        EXPECT_FALSE(device->BackBufferInWindow()) << value;
        EXPECT_EQ(shown[*value != '0'].at(120 * kWidth + 30), 0xFF00FF00u) << value;
        EXPECT_EQ(shown[*value != '0'].at(5 * kWidth + 55), first.at(5 * kWidth + 55)) << value;
    }
    EXPECT_TRUE(shown[0] == shown[1]);
}

// A window on screen shows a copy of the back buffer, which exposure calls for again.
TEST_F(DeviceGLFrames, AnExposedWindowGetsTheUnchangedFrameAgainWithoutItBeingDrawn)
{
    Remake("0");
    device->SetSkippingUnchangedFrames(true);
    const std::vector<uint32_t> first = Frame([&] { Picture(10); });
    ASSERT_TRUE(WindowPixels() == first);

    // Covered and not exposed: the unchanged frame leaves the window alone.
    CoverWindow();
    Frame([&] { Picture(10); });
    const std::vector<uint32_t> covered = WindowPixels();
    EXPECT_TRUE(std::all_of(covered.begin(), covered.end(),
                            [](uint32_t pixel) { return pixel == 0xFFFF00FFu; }));

    const DeviceCounts before = device->Counts();
    device->Expose();
    EXPECT_TRUE(Frame([&] { Picture(10); }) == first);
    EXPECT_TRUE(WindowPixels() == first) << "shown again";
    EXPECT_EQ(device->Counts().drawCalls, before.drawCalls) << "not drawn";
    EXPECT_EQ(device->Counts().skippedFrames, before.skippedFrames + 1);

    // Once shown, the next unchanged frame leaves the window alone again.
    CoverWindow();
    Frame([&] { Picture(10); });
    EXPECT_FALSE(WindowPixels() == first);
}

// How a frame reaches the back buffer: drawn whole, drawn only where it differs from the frame
// before (its draws match that frame's step for step, a batch at most gaining or losing shapes at
// its end), or left out.
enum class Drawn
{
    Whole,
    Partly,
    LeftOut
};

TEST_F(DeviceGLFrames, LeavingOutUnchangedFramesShowsWhatDrawingEachShows)
{
    const test::Vertex line[2] = {{0, 120, 0, 0xFFFFFFFF, 0, 0}, {100, 130, 0, 0xFFFFFFFF, 0, 0}};
    const struct
    {
        const char* frame;
        std::function<void()> scene;
        Drawn drawn;
    } frames[] = {
        {"the first", [&] { Picture(10); }, Drawn::Whole},
        {"the same", [&] { Picture(10); }, Drawn::LeftOut},
        {"moved", [&] { Picture(12); }, Drawn::Partly},
        {"the same after a texture was written", [&] { Rewrite(0xFF0000FF), Picture(12); },
         Drawn::Whole},
        {"the same again", [&] { Picture(12); }, Drawn::LeftOut},
        {"the texture written between its draws",
         [&]
         {
             Picture(12);
             Rewrite(0xFFFFFF00);
             Picture(100);
         },
         Drawn::Whole},
        {"a draw that is no batch",
         [&]
         {
             Picture(12);
             device->DrawPrimitiveUP(PrimitiveType::LineList, 1, line, sizeof(test::Vertex));
         },
         Drawn::Whole},
        {"the same as a frame that was not all batches",
         [&]
         {
             Picture(12);
             device->DrawPrimitiveUP(PrimitiveType::LineList, 1, line, sizeof(test::Vertex));
         },
         Drawn::Whole},
        {"a read-back in the middle",
         [&]
         {
             Picture(12);
             device->ReadBackBuffer();
         },
         Drawn::Whole},
        {"the same once more",
         [&]
         {
             Picture(12);
             device->ReadBackBuffer();
         },
         Drawn::Whole},
        {"the same without the read-back", [&] { Picture(12); }, Drawn::LeftOut},
        {"one sprite moved",
         [&]
         {
             Picture(12);
             FillRect(200, 150, 216, 166, 0xC0FFFFFF);
         },
         Drawn::Partly},
        {"that sprite moved again",
         [&]
         {
             Picture(12);
             FillRect(203, 151, 219, 167, 0xC0FFFFFF);
         },
         Drawn::Partly},
        {"that sprite's colour changed",
         [&]
         {
             Picture(12);
             FillRect(203, 151, 219, 167, 0x80FF0000);
         },
         Drawn::Partly},
        {"all moved",
         [&]
         {
             Picture(40);
             FillRect(203, 151, 219, 167, 0x80FF0000);
         },
         Drawn::Partly},
        {"two sprites apart",
         [&]
         {
             Picture(40);
             FillRect(203, 151, 219, 167, 0x80FF0000);
             FillRect(20, 200, 36, 216, 0xC000FF00);
         },
         Drawn::Partly},
        {"both moved",
         [&]
         {
             Picture(40);
             FillRect(204, 151, 220, 167, 0x80FF0000);
             FillRect(20, 202, 36, 218, 0xC000FF00);
         },
         Drawn::Partly},
        {"triangles", [&] { Picture(40), Triangles(150); }, Drawn::Whole},
        {"triangles moved", [&] { Picture(40), Triangles(153); }, Drawn::Partly},
        {"particles",
         [&] {
             Picture(40), Particles({10, 100, 200});
         },
         Drawn::Partly},
        {"a particle born",
         [&] {
             Picture(40), Particles({10, 100, 200, 300});
         },
         Drawn::Partly},
        {"a particle gone, the last taking its place in the list",
         [&] {
             Picture(40), Particles({300, 100, 200});
         },
         Drawn::Partly},
    };
    std::vector<std::vector<uint32_t>> drawn;
    device->SetSkippingUnchangedFrames(false);
    Rewrite(0xFFFF0000);
    for (const auto& f : frames)
        drawn.push_back(Frame(f.scene));

    device->SetSkippingUnchangedFrames(true);
    Rewrite(0xFFFF0000);
    for (size_t i = 0; i < std::size(frames); ++i)
    {
        const DeviceCounts before = device->Counts();
        EXPECT_TRUE(Frame(frames[i].scene) == drawn[i]) << frames[i].frame;
        const DeviceCounts after = device->Counts();
        EXPECT_EQ(after.skippedFrames - before.skippedFrames,
                  frames[i].drawn == Drawn::LeftOut ? 1u : 0u)
            << frames[i].frame;
        EXPECT_EQ(after.partlyDrawnFrames - before.partlyDrawnFrames,
                  frames[i].drawn == Drawn::Partly ? 1u : 0u)
            << frames[i].frame;
    }
}

} // namespace
