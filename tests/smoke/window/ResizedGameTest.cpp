#include "app/shell/OrlApp.h"
#include "compat/d3d8/IDevice.h"
#include "players/Users.h"
#include "tests/smoke/DesktopSetting.h"
#include "tests/support/DisplayTest.h"
#include "tests/support/ShownPixels.h"
#include "vesk/gui/RootWindow.h"
#include "vesk/platform/Letterbox.h"
#include "vesk/platform/Platform.h"
#include "vesk/platform/PlatformSDL.h"
#include "vesk/settings/Config.h"
#include "vodad/Game.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test
{
namespace
{

// The game driven by the platform's own loop; after every frame it runs the test's next step.
class SteppedGame final : public app::OrlApp
{
public:
    void Tick() override
    {
        app::OrlApp::Tick();
        ++m_frames;
        if (m_step)
            m_step();
        if (m_frames > 2000)
            Stop(); // a step that never ends fails the test, not the suite's time
    }

    std::function<void()> m_step;
    int m_frames = 0;
};

int Channel(uint32_t pixel, int shift)
{
    return static_cast<int>((pixel >> shift) & 0xFF);
}

void PushKey(SDL_Window* window, Uint32 type, SDL_Keycode key)
{
    SDL_Event event = {};
    event.type = type;
    event.key.windowID = SDL_GetWindowID(window);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void PushText(SDL_Window* window, const char* text)
{
    SDL_Event event = {};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = SDL_GetWindowID(window);
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

// Alike within what scaling with linear filtering changes on the flat face of a button.
bool Alike(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(Channel(a, shift) - Channel(b, shift)) > 24)
            return false;
    return true;
}

// The program as it runs on a desktop: the SDL platform on the X display with the graphics-layer
// renderer, the machine's mouse, keyboard, sound (dummy driver) and interpreter, data.pak and the
// icon in a fresh working folder, the player's files in a fresh home.
class ResizedGame : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        if (IsSkipped())
            return;
        m_platform = m_setting.emplace().Platform();
        m_game = std::make_unique<SteppedGame>();
    }

    void TearDown() override
    {
        if (!m_game)
            return;
        m_game->Finish();
        m_game.reset();
        platform::Platform::Destroy();
    }

    static bool Shows(const std::string& window)
    {
        return !!gui::RootWindow::Get().FindWindow(window);
    }

    std::optional<DesktopSetting> m_setting;
    platform::PlatformSDL* m_platform = nullptr;
    std::unique_ptr<SteppedGame> m_game;
};

TEST_F(ResizedGame, DrawsTheViewScaledWithBarsAndAClickLandsOnTheButtonDrawn)
{
    // Wider than the view's shape, whole on the display.
    constexpr int kWidth = 1000, kHeight = 700;
    const platform::Letterbox letterbox(800, 600, kWidth, kHeight);
    int startX = 0, startY = 0; // the Start button's middle, in the window
    letterbox.ToWindow(400, 445, startX, startY);
    int faceX = 0, faceY = 0; // a point of its face, away from its text
    letterbox.ToWindow(300, 445, faceX, faceY);
    std::vector<uint32_t> view, shown;
    int clickedAt = 0;
    m_game->m_step = [&]
    {
        SDL_Window* window = m_platform->GetWindow();
        const int frame = m_game->m_frames;
        if (frame == 1)
        {
            ASSERT_TRUE(Shows("start"));
            SDL_SetWindowPosition(window, 0, 0);
            SDL_SetWindowSize(window, kWidth, kHeight);
        }
        else if (frame == 5)
        {
            view = DesktopSetting::Renderer().GetDevice()->ReadBackBuffer();
            shown = ShownPixels(window, kWidth, kHeight);
            SDL_WarpMouseInWindow(window, startX, startY);
        }
        else if (frame == 8)
        {
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
            {
                SDL_Event click = {};
                click.type = type;
                click.button.button = SDL_BUTTON_LEFT;
                click.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                click.button.windowID = SDL_GetWindowID(window);
                click.button.x = startX;
                click.button.y = startY;
                SDL_PushEvent(&click);
            }
            clickedAt = frame;
        }
        else if (clickedAt && (Shows("name") || frame > clickedAt + 100))
            m_game->Stop();
    };
    m_platform->Run(m_game.get());

    ASSERT_EQ(view.size(), 800u * 600u);
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
    // Bars at both sides, the view between them; the button where the pointer finds it.
    int left = 0, top = 0;
    letterbox.ToWindow(0, 0, left, top);
    for (int y : {0, kHeight / 2, kHeight - 1})
    {
        EXPECT_EQ(shown[static_cast<size_t>(y * kWidth)], 0xFF000000u) << "left bar, row " << y;
        EXPECT_EQ(shown[static_cast<size_t>(y * kWidth + kWidth - 1)], 0xFF000000u)
            << "right bar, row " << y;
    }
    EXPECT_GT(left, 0);
    const uint32_t face = shown[static_cast<size_t>(faceY * kWidth + faceX)];
    EXPECT_TRUE(Alike(face, view[445 * 800 + 300]))
        << std::hex << face << " drawn, " << view[445 * 800 + 300] << " in the view";
    EXPECT_TRUE(Shows("name")) << "the click missed Start";
}

} // namespace
} // namespace test

namespace test
{
namespace
{

// One step of a player at the keyboard: the keys pressed one after another, each held for a
// few frames as a hand holds it, then what the screen shows once they are all up.
struct KeyStep
{
    const char* what;
    std::vector<SDL_Keycode> keys;
    std::function<bool()> done;
};

TEST_F(ResizedGame, EveryKeyActsOnItsFirstPressThroughTheDisplaysOwnEvents)
{
    const auto board = []
    {
        const core::ptr<gui::Window> found = gui::RootWindow::Get().FindWindow("board");
        const auto* game = dynamic_cast<const vodad::Game*>(found.Get());
        return game && !game->IsPaused() && !Shows("confirm_yes");
    };
    const std::vector<KeyStep> steps = {
        {"Enter on the title", {SDLK_RETURN}, [] { return Shows("name"); }},
        {"a name and Enter", {SDLK_RETURN}, [] { return Shows("play"); }},
        {"Enter on the menu", {SDLK_RETURN}, board},
        {"Escape", {SDLK_ESCAPE}, [] { return Shows("resume"); }},
        {"Tab and Enter on Restart", {SDLK_TAB, SDLK_RETURN}, [] { return Shows("confirm_yes"); }},
        {"Tab to Yes and Enter on the question", {SDLK_TAB, SDLK_RETURN}, board},
    };
    size_t step = 0;
    int from = 0;
    std::vector<std::string> missed;
    m_game->m_step = [&]
    {
        SDL_Window* window = m_platform->GetWindow();
        const int frame = m_game->m_frames;
        if (step == steps.size())
        {
            m_game->Stop();
            return;
        }
        if (frame < 3)
            return;
        if (from == 0)
        {
            from = frame;
            if (step == 1)
                PushText(window, "Kai");
        }
        const std::vector<SDL_Keycode>& keys = steps[step].keys;
        const int at = frame - from; // each key: down, held four frames, up, four frames
        if (at < 10 * static_cast<int>(keys.size()))
        {
            const SDL_Keycode key = keys[static_cast<size_t>(at / 10)];
            if (at % 10 == 0)
                PushKey(window, SDL_KEYDOWN, key);
            else if (at % 10 == 5)
                PushKey(window, SDL_KEYUP, key);
            return;
        }
        if (steps[step].done())
        {
            ++step;
            from = 0;
        }
        else if (at > 10 * static_cast<int>(keys.size()) + 60)
        {
            missed.push_back(steps[step].what);
            m_game->Stop();
        }
    };
    m_platform->Run(m_game.get());
    EXPECT_EQ(step, steps.size());
    EXPECT_TRUE(missed.empty()) << "nothing came of " << missed.front();
}

} // namespace
} // namespace test
