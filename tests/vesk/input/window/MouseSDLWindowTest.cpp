/*
 * Checks MouseSDL against a real SDL window of 800x600 made through PlatformSDL. The fixture shows
 * the window and records its place on the screen. Warp moves the system pointer to a pixel given
 * relative to the window and pumps events so SDL's mouse state catches up. Read updates the mouse
 * and returns its whole-pixel position. The tests cover the origin before the pointer ever enters,
 * a last inside position kept while the pointer is outside, SetPosition taking effect at the next
 * Update, mapping through Letterbox when the window size differs from the view, and a click that
 * is not held back behind queued motion.
 */
#include "tests/support/TestApplication.h"
#include "tests/support/WindowTest.h"
#include "vesk/input/MouseSDL.h"
#include "vesk/platform/Letterbox.h"
#include "vesk/platform/PlatformSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Gives positions equality and, through operator<<, a printed "x,y" form in gtest failure
// messages.
struct Point
{
    int x, y;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << p.x << "," << p.y;
}

class Pointer : public test::WindowTest
{
protected:
    void SetUp() override
    {
        test::WindowTest::SetUp();
        // When the base fixture has skipped the test, no window is made.
        if (IsSkipped())
            return;
        // The 800x600 size is the view size that the expected positions below rely on.
        m_platform->CreateWindow(800, 600, 32, false);
        m_window = m_platform->GetWindow();
        ASSERT_NE(m_window, nullptr);
        SDL_ShowWindow(m_window); // as the first frame does: the pointer moves over a shown one
        SDL_GetWindowPosition(m_window, &m_left, &m_top);
        // A positive window position lets Warp(-m_left, -m_top) put the pointer at the screen
        // corner, outside the window.
        ASSERT_GT(m_left, 0) << "the window needs room around it";
    }

    // Puts the pointer on a window pixel, which may lie outside the window.
    void Warp(int x, int y)
    {
        // SDL_WarpMouseGlobal takes screen coordinates, so the window's offset is added to the
        // window pixel.
        SDL_WarpMouseGlobal(m_left + x, m_top + y);
        // Pumping updates SDL's view of the pointer before the next Read.
        SDL_PumpEvents();
    }

    Point Read(input::MouseSDL& mouse)
    {
        mouse.Update();
        return {mouse.GetX(), mouse.GetY()};
    }

    SDL_Window* m_window = nullptr;
    int m_left = 0;
    int m_top = 0;
};
} // namespace

TEST_F(Pointer, BeforeItWasEverInsideTheMouseIsAtTheOrigin)
{
    // This is screen pixel 0,0, outside the window, so the mouse has never seen the pointer
    // inside.
    Warp(-m_left, -m_top);
    input::MouseSDL mouse;
    EXPECT_EQ(Read(mouse), (Point{0, 0}));
}

TEST_F(Pointer, IsReadInsideTheWindowAndKeptWhileOutside)
{
    input::MouseSDL mouse;
    Warp(123, 456);
    EXPECT_EQ(Read(mouse), (Point{123, 456}));
    Warp(799, 599);
    EXPECT_EQ(Read(mouse), (Point{799, 599}));
    // Each point lies one pixel past an edge: right (x 800), bottom (y 600), left (x -1) and top
    // (y -1).
    for (Point outside : {Point{800, 300}, Point{300, 600}, Point{-1, 10}, Point{10, -1}})
    {
        Warp(outside.x, outside.y);
        EXPECT_EQ(Read(mouse), (Point{799, 599})) << "at " << outside;
    }
    // The float position matches the whole-pixel reading of 799,599.
    EXPECT_EQ(mouse.GetPosition().x, 799.0f);
    EXPECT_EQ(mouse.GetPosition().y, 599.0f);
}

TEST_F(Pointer, SetPositionMovesThePointerButTheMouseReadsItAtTheNextUpdate)
{
    input::MouseSDL mouse;
    Warp(400, 300);
    ASSERT_EQ(Read(mouse), (Point{400, 300}));
    mouse.SetPosition(10, 20);
    // Right after SetPosition the mouse still reports the old 400,300; the new place is read only
    // at the next Update.
    EXPECT_EQ((Point{mouse.GetX(), mouse.GetY()}), (Point{400, 300}));
    SDL_PumpEvents();
    EXPECT_EQ(Read(mouse), (Point{10, 20}));
}

TEST_F(Pointer, FullScreenAndResizedWindowsMapThroughTheLetterbox)
{
    // Desktop-sized, wider and narrower: bars wherever the desktop's shape puts them, at the
    // sides, above and below. The grown windows go near the corner, so that they stay on the
    // display the pointer moves on.
    const auto resize = [this](int width, int height)
    {
        return [=]
        {
            // Fullscreen is left before resizing, so that the size and position apply to a normal
            // window.
            m_platform->SetFullscreen(false);
            SDL_SetWindowPosition(m_window, 10, 10);
            SDL_SetWindowSize(m_window, width, height);
        };
    };
    // 1000x700 is wider than 800:600, so its bars are at the sides; 700x700 is narrower, so its
    // bars are above and below.
    const std::function<void()> modes[] = {[this] { m_platform->SetFullscreen(true); },
                                           resize(1000, 700), resize(700, 700)};
    for (const std::function<void()>& mode : modes)
    {
        mode();
        SDL_PumpEvents();
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        // The expected window pixel for each view pixel comes from a Letterbox built from the
        // 800x600 view and the window's actual size.
        const platform::Letterbox letterbox(800, 600, width, height);
        input::MouseSDL mouse;
        // The two corners, the centre and an off-centre point, so both axes of the mapping are
        // tested.
        for (Point view : {Point{0, 0}, Point{400, 300}, Point{799, 599}, Point{17, 583}})
        {
            mouse.SetPosition(view.x, view.y);
            SDL_PumpEvents();
            Point expected{};
            letterbox.ToWindow(view.x, view.y, expected.x, expected.y);
            Point warped{};
            // SDL_GetMouseState reports the pointer relative to the window, which is the same
            // frame ToWindow maps into.
            SDL_GetMouseState(&warped.x, &warped.y);
            EXPECT_EQ(warped, expected) << "window " << width << "x" << height;
            // Reading back maps the window pixel to the view, so each point comes back as the view
            // pixel that was set.
            EXPECT_EQ(Read(mouse), view) << "window " << width << "x" << height;
        }
    }
}

TEST_F(Pointer, MotionDoesNotHoldBackAClick)
{
    // Warps make the X server report motion, as a moving hand does.
    SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
    for (int i = 0; i < 20; ++i)
        Warp(100 + i, 100);
    SDL_Event queued[64];
    // SDL_PEEKEVENT counts the queued motion events without removing them.
    const int motions = SDL_PeepEvents(queued, 64, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    ASSERT_GT(motions, 0) << "this display reports no motion: the test would prove nothing";
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);

    input::MouseSDL mouse;
    // Because i stays below 300, i % 500 and i % 400 equal i, so the pointer steps diagonally from
    // 100,100 to 399,399.
    for (int i = 0; i < 300; ++i)
        Warp(100 + i % 500, 100 + i % 400);
    // The click is queued after all that motion and carries the test window's ID.
    SDL_Event click = {};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.windowID = SDL_GetWindowID(m_window);
    SDL_PushEvent(&click);

    // 1000 passes is only a ceiling; the tick stops the loop as soon as the left button reads
    // down.
    test::TestApplication app(1000);
    int passes = 0;
    app.m_onTick = [&]
    {
        ++passes;
        if (mouse.IsButtonDown(input::IMouse::Left))
            app.Stop();
    };
    m_platform->Run(&app);
    EXPECT_TRUE(mouse.IsButtonDown(input::IMouse::Left));
    // The click arrives within three passes despite the hundreds of warps queued ahead of it.
    EXPECT_LE(passes, 3);
}
